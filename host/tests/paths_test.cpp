/*
 * Checks the lookup of the download folder in user-dirs text and the XDG base folders; the second
 * test changes process-wide environment variables.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/paths.hpp"

namespace {

// With home "/home/u", $HOME is substituted and a trailing slash dropped; a value equal to home,
// an unquoted relative value or a longer key name gives none.
TEST(Paths, UserDirsDownloadEntry) {
    struct Case {
        const char* text;
        std::optional<std::string> dir;
    } cases[] = {
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", "/home/u/Downloads"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n",
         "/home/u/Téléchargements"},
        {"XDG_DOWNLOAD_DIR=\"/data/dl/\"\n", "/data/dl"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/\"\n", std::nullopt},  // disabled: the home folder itself
        {"XDG_DOWNLOAD_DIR=relative\n", std::nullopt},
        {"XDG_DOWNLOAD_DIRX=\"$HOME/x\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rs::platform::parse_user_dir(c.text, "XDG_DOWNLOAD_DIR", "/home/u"), c.dir) << c.text;
    }
}

TEST(Paths, XdgBaseFolders) {
    setenv("HOME", "/home/u", 1);
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    // A relative XDG_CONFIG_HOME is ignored, so the config folder falls back to $HOME/.config;
    // with XDG_DATA_HOME unset, data falls back to $HOME/.local/share.
    setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(rs::platform::local_video_dir("app.id").value(), "/xdg/data/app.id/videos");
    EXPECT_EQ(rs::platform::app_config_dir("app.id").value(), "/home/u/.config/app.id");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(rs::platform::app_data_dir("app.id").value(), "/home/u/.local/share/app.id");
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace

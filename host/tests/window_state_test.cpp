/*
 * Checks that window state saved to a JSON file under one window's key loads back unchanged and
 * leaves other windows' entries in place. It also checks that no .tmp file is left after the save,
 * and that empty, non-object, zero-width or missing entries and an absent file give no state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/window_state/window_state.hpp"

namespace {

namespace fs = std::filesystem;
using rs::platform::WindowState;

TEST(WindowState, RoundTripsThroughTheFileAndKeepsOtherWindows) {
    // The process id keeps parallel runs apart; removing the folder first clears anything left by
    // an earlier run.
    const fs::path dir = fs::temp_directory_path() / ("rs-ws-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "nested" / ".window-state.json";
    {
        fs::create_directories(file.parent_path());
        // An existing "other" entry that the save of "main" must keep.
        std::ofstream(file) << R"({"other":{"width":10,"height":10}})";
    }
    WindowState s{.x = 12, .y = -3, .width = 1300, .height = 820, .maximized = true, .visible = true,
                  .decorated = true, .fullscreen = false};
    ASSERT_TRUE(rs::platform::save_window_state(file, "main", s).ok());
    auto loaded = rs::platform::load_window_state(file, "main");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->x, 12);
    EXPECT_EQ(loaded->y, -3);
    EXPECT_EQ(loaded->width, 1300);
    EXPECT_EQ(loaded->height, 820);
    EXPECT_TRUE(loaded->maximized);
    EXPECT_TRUE(loaded->visible);
    EXPECT_TRUE(rs::platform::load_window_state(file, "other").has_value());
    // No leftover .tmp file after a successful save.
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    fs::remove_all(dir);
}

TEST(WindowState, UnusableFilesGiveNoState) {
    for (const char* text : {"", "not json", "[]", R"({"main":5})", R"({"main":{"width":0,"height":600}})",
                             R"({"other":{"width":100,"height":100}})"}) {
        // A zero width, an entry that is not an object and a missing key each give no state.
        EXPECT_FALSE(rs::platform::window_state_from_json(text, "main").has_value()) << text;
    }
    EXPECT_FALSE(rs::platform::load_window_state("/nonexistent/.window-state.json", "main").has_value());
}

}  // namespace

/*
 * Resolves per-user folders from environment variables, with fallbacks below $HOME, and finds the
 * running executable. xdg_dir underlies the data and config folders. downloads_dir reads
 * user-dirs.dirs in the config folder through parse_user_dir and falls back to ~/Downloads when
 * the file, the key or a usable value is missing.
 */
#include "platform/paths.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace rs::platform {
namespace fs = std::filesystem;
namespace {

Result<fs::path> home_dir() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return fail("HOME is not set");
    return fs::path(home);
}

// An XDG base directory: the variable when it holds an absolute path, else the
// fallback below $HOME.
Result<fs::path> xdg_dir(const char* variable, const char* fallback) {
    // A relative value is ignored: XDG_DATA_HOME=data falls back to $HOME/.local/share.
    if (const char* v = std::getenv(variable); v != nullptr && v[0] == '/') return fs::path(v);
    auto home = home_dir();
    if (!home) return fail(home.error());
    return *home / fallback;
}

}  // namespace

Result<fs::path> app_data_dir(std::string_view identifier) {
    auto base = xdg_dir("XDG_DATA_HOME", ".local/share");
    if (!base) return base;
    return *base / std::string(identifier);
}

Result<fs::path> local_video_dir(std::string_view identifier) {
    auto dir = app_data_dir(identifier);
    if (!dir) return dir;
    return *dir / "videos";
}

Result<fs::path> app_config_dir(std::string_view identifier) {
    auto base = xdg_dir("XDG_CONFIG_HOME", ".config");
    if (!base) return base;
    return *base / std::string(identifier);
}

Result<fs::path> downloads_dir() {
    auto home = home_dir();
    if (!home) return home;
    auto config = xdg_dir("XDG_CONFIG_HOME", ".config");
    if (config) {
        std::ifstream in(*config / "user-dirs.dirs");
        if (in) {
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // With HOME known, the config folder always resolves, and an unreadable file just
            // leads to the default.
            if (auto dir = parse_user_dir(text, "XDG_DOWNLOAD_DIR", home->string())) return fs::path(*dir);
        }
    }
    return *home / "Downloads";
}

Result<fs::path> own_executable() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return fail("cannot find the program's own executable: " + error.message());
    // The kernel marks a path whose file was unlinked or replaced.
    constexpr std::string_view kGone = " (deleted)";
    // After an update has replaced the file, the stripped path names the new file at the original
    // location.
    if (std::string text = exe.string(); text.ends_with(kGone)) exe = text.substr(0, text.size() - kGone.size());
    return exe;
}

std::optional<std::string> parse_user_dir(std::string_view file_text, std::string_view key,
                                          std::string_view home) {
    // Every line is scanned, and a later matching entry replaces an earlier one.
    std::istringstream lines{std::string(file_text)};
    std::string line;
    std::optional<std::string> found;
    while (std::getline(lines, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::string_view rest(line);
        rest.remove_prefix(start);
        // The key must be followed directly by '=', so "XDG_DOWNLOAD_DIRX=" and "KEY =" do not
        // match.
        if (!rest.starts_with(key) || rest.size() <= key.size() || rest[key.size()] != '=') continue;
        rest.remove_prefix(key.size() + 1);
        if (rest.size() < 2 || rest.front() != '"') continue;
        const auto close = rest.find('"', 1);
        if (close == std::string_view::npos) continue;
        std::string value(rest.substr(1, close - 1));
        if (value.starts_with("$HOME")) {
            // With home /home/u, "$HOME/Downloads" becomes /home/u/Downloads.
            value = std::string(home) + value.substr(5);
        } else if (!value.starts_with("/")) {
            continue;  // the format allows only $HOME-relative or absolute paths
        }
        // "$HOME/" alone means the home folder itself, which XDG treats as disabled.
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        // "$HOME/" gives /home/u/, which is trimmed to /home/u. That equals home, so it is skipped
        // and any earlier match is kept.
        if (value == home) continue;
        found = value;
    }
    return found;
}

}  // namespace rs::platform

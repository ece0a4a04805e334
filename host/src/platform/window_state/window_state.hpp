#pragma once
// The saved geometry and flags of the main window (".window-state.json").
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "util/result.hpp"

namespace rs::platform {

struct WindowState {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
    bool visible = false;
    bool decorated = true;
    bool fullscreen = false;
};

nlohmann::json to_json(const WindowState& state, const std::string& label);

// Reads the entry for one window label from the file's JSON text; none when the
// text is unreadable or the entry is missing or implausible.
std::optional<WindowState> window_state_from_json(const std::string& text, const std::string& label);

std::optional<WindowState> load_window_state(const std::filesystem::path& file, const std::string& label);

// Writes atomically (temporary file and rename) so a crash never leaves half a file.
Result<void> save_window_state(const std::filesystem::path& file, const std::string& label,
                               const WindowState& state);

}  // namespace rs::platform

/*
 * Reads and writes a JSON file that holds window geometry and flags, one object per window label.
 * Saving merges this label's entry into whatever object the file already holds, then replaces the
 * file through a temporary copy. Loading parses without exceptions and turns a malformed, missing
 * or sizeless entry into no state.
 */
#include "platform/window_state/window_state.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

namespace rs::platform {
namespace fs = std::filesystem;
using nlohmann::json;

json to_json(const WindowState& s, const std::string& label) {
    // The entry nests under label, as in {"main": {"x": 10, ..., "fullscreen": false}}, so that
    // update() replaces only that window's entry.
    return json{{label,
                 {{"x", s.x},
                  {"y", s.y},
                  {"width", s.width},
                  {"height", s.height},
                  {"maximized", s.maximized},
                  {"visible", s.visible},
                  {"decorated", s.decorated},
                  {"fullscreen", s.fullscreen}}}};
}

std::optional<WindowState> window_state_from_json(const std::string& text, const std::string& label) {
    // With exceptions off, bad input is marked as discarded instead of throwing.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    const auto it = doc.find(label);
    if (it == doc.end() || !it->is_object()) return std::nullopt;
    const json& e = *it;
    auto int_of = [&](const char* key, int fallback) {
        const auto v = e.find(key);
        // A missing key, or one of the wrong type such as "width": 800.5 or "800", takes the
        // fallback.
        return v != e.end() && v->is_number_integer() ? v->get<int>() : fallback;
    };
    auto bool_of = [&](const char* key, bool fallback) {
        const auto v = e.find(key);
        return v != e.end() && v->is_boolean() ? v->get<bool>() : fallback;
    };
    WindowState s;
    s.x = int_of("x", 0);
    s.y = int_of("y", 0);
    s.width = int_of("width", 0);
    s.height = int_of("height", 0);
    s.maximized = bool_of("maximized", false);
    s.visible = bool_of("visible", false);
    s.decorated = bool_of("decorated", true);
    s.fullscreen = bool_of("fullscreen", false);
    // Without a positive size there is nothing to restore: {"main": {"width": 800}} gives height 0
    // and so no state.
    if (s.width <= 0 || s.height <= 0) return std::nullopt;
    return s;
}

std::optional<WindowState> load_window_state(const fs::path& file, const std::string& label) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return window_state_from_json(text, label);
}

Result<void> save_window_state(const fs::path& file, const std::string& label, const WindowState& state) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return fail("cannot create " + file.parent_path().string() + ": " + ec.message());
    // Keep other windows' entries that an older file may hold.
    json doc = json::object();
    {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            json old = json::parse(in, nullptr, false);
            // An unreadable or non-object file is replaced, not merged.
            if (!old.is_discarded() && old.is_object()) doc = std::move(old);
        }
    }
    doc.update(to_json(state, label));
    // Writing beside the file and renaming over it leaves the old file whole if writing stops
    // midway.
    const fs::path tmp = file.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot write " + tmp.string());
        out << doc.dump(2);
        if (!out.flush()) return fail("cannot write " + tmp.string());
    }
    fs::rename(tmp, file, ec);
    if (ec) return fail("cannot replace " + file.string() + ": " + ec.message());
    return {};
}

}  // namespace rs::platform

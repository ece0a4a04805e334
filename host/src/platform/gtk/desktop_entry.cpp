/*
 * Decides whether this executable may claim the program's URL scheme, and writes the user's
 * .desktop entry that claims it. A run registers only when its canonical path matches an allowed
 * one. The file is then rewritten only when its text differs, and xdg-mime is asked to make it the
 * scheme's default handler.
 */
#include "platform/gtk/desktop_entry.hpp"

#include <gio/gio.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace rs::platform::gtk {
namespace fs = std::filesystem;

bool may_register_desktop_entry(const fs::path& executable, const std::vector<std::string>& registering) {
    std::error_code ec;
    // If the own path cannot be resolved, nothing registers.
    const fs::path self = fs::weakly_canonical(executable, ec);
    if (ec) return false;
    for (const std::string& allowed : registering) {
        // Empty allowed entries are skipped and never match.
        if (allowed.empty()) continue;
        const fs::path path = fs::weakly_canonical(allowed, ec);
        if (!ec && path == self) return true;
    }
    return false;
}

void register_desktop_entry(const std::string& identifier, const std::string& product_name,
                            const fs::path& executable) {
    const std::string exec = executable.string();
    const fs::path dir = fs::path(g_get_user_data_dir()) / "applications";
    const fs::path file = dir / (identifier + ".desktop");
    // The Desktop Entry format wants the path in double quotes, with these four
    // characters escaped.
    std::string quoted;
    for (char c : exec) {
        // For /opt/a$b the Exec value becomes "/opt/a\$b".
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    const std::string entry = "[Desktop Entry]\nType=Application\nName=" + product_name + "\nExec=\"" + quoted +
                              "\" %u\nTerminal=false\nNoDisplay=true\nMimeType=x-scheme-handler/" + identifier +
                              ";\n";
    std::error_code ec;
    {
        std::ifstream in(file);
        const std::string current{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A missing or unreadable file reads as empty text, which differs from the entry, so it
        // gets written.
        if (current == entry) return;
    }
    fs::create_directories(dir, ec);
    {
        std::ofstream out(file, std::ios::trunc);
        out << entry;
        // A failed write returns before xdg-mime runs, so the default handler is not changed.
        if (!out) return;
    }
    const std::string desktop = identifier + ".desktop";
    const std::string mime = "x-scheme-handler/" + identifier;
    // The desktop's own tool records the default handler; its output says nothing
    // the program could act on.
    const gchar* argv[] = {"xdg-mime", "default", desktop.c_str(), mime.c_str(), nullptr};
    g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr,
                  static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                           G_SPAWN_STDERR_TO_DEV_NULL),
                  nullptr, nullptr, nullptr, nullptr);
}

}  // namespace rs::platform::gtk

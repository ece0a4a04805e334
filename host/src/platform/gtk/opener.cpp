/*
 * Hands addresses and folders to xdg-open in a child process that is not waited for. The only
 * thing reported is whether the process could be started.
 */
#include "platform/gtk/opener.hpp"

#include <gio/gio.h>

#include <filesystem>

namespace rs::platform::gtk {
namespace {

Result<void> spawn_detached(const std::string& program, const std::string& arg) {
    const gchar* argv[] = {program.c_str(), arg.c_str(), nullptr};
    GError* error = nullptr;
    // The address is one argument, never parsed by a shell.
    if (!g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                       nullptr, &error)) {
        // The message is copied before the GError is freed.
        std::string message = error->message;
        g_error_free(error);
        return fail(message);
    }
    return {};
}

}  // namespace

Result<void> XdgOpener::open_url(const std::string& url) { return spawn_detached("xdg-open", url); }

// Opens the folder that holds path, not the file itself. An empty path, or a parent that is not a
// directory, fails here.
Result<void> XdgOpener::reveal(const std::string& path) {
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!std::filesystem::is_directory(folder, ec)) return fail("No such folder: " + folder.string());
    return spawn_detached("xdg-open", folder.string());
}

}  // namespace rs::platform::gtk

#include "platform/gtk/drawing_mode.hpp"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace rs::platform::gtk {

DrawingMode choose_drawing_mode(bool render_node, bool software_forced) {
    return render_node && !software_forced ? DrawingMode::Composited : DrawingMode::CompositedWhenNeeded;
}

bool has_render_node(const std::filesystem::path& dri_dir) {
    std::error_code error;
    // A missing or unreadable folder means no GPU the program may use.
    for (std::filesystem::directory_iterator it(dri_dir, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().starts_with("renderD")) return true;
    }
    return false;
}

bool software_gl_forced(const char* libgl_always_software) {
    if (libgl_always_software == nullptr) return false;
    const std::string_view value(libgl_always_software);
    return !value.empty() && value != "0" && value != "false";
}

DrawingMode machine_drawing_mode() {
    // Read once per window; the environment is not written after start-up.
    return choose_drawing_mode(has_render_node("/dev/dri"), software_gl_forced(std::getenv("LIBGL_ALWAYS_SOFTWARE")));
}

}  // namespace rs::platform::gtk

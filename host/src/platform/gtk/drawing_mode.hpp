#pragma once
// How the web view puts pages on screen. With a GPU, WebKit composites the
// page's layers in GL. Without one (virtual machines, remote sessions, virtual
// displays), that GL is Mesa's software renderer, and every changed frame then
// takes tens of milliseconds to composite: a click that changes one word shows
// three frames late. There the view paints the page straight into the window
// instead, as browsers do on a software renderer.
#include <filesystem>

namespace rs::platform::gtk {

enum class DrawingMode {
    Composited,  // layers composited in GL on the GPU
    Painted,     // the page painted into the window, no compositing
};

// The mode for a machine: render_node, whether any GPU render node exists;
// software_forced, whether the user forced Mesa's software renderer.
DrawingMode choose_drawing_mode(bool render_node, bool software_forced);

// Whether dri_dir (/dev/dri) holds a render node ("renderD128"): WebKit draws
// on the GPU only through one.
bool has_render_node(const std::filesystem::path& dri_dir);

// Whether LIBGL_ALWAYS_SOFTWARE's value (null when unset) forces Mesa's
// software renderer: any value but empty, "0" or "false".
bool software_gl_forced(const char* libgl_always_software);

// The mode for this machine, from /dev/dri and the environment.
DrawingMode machine_drawing_mode();

}  // namespace rs::platform::gtk

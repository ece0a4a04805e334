#pragma once
// How the web view puts pages on screen. With a GPU, WebKit composites the
// page's layers in GL. Without one (virtual machines, remote sessions, virtual
// displays), that GL is Mesa's software renderer, and every changed frame then
// takes tens of milliseconds to composite: a click that changes one word shows
// three frames late. There the view paints pages straight into the window, as
// browsers do on a software renderer, and composites only while a page needs
// layers: a video, whose frames are then presented and reported to the page as
// with a GPU.
#include <filesystem>

namespace rs::platform::gtk {

enum class DrawingMode {
    Composited,            // layers always composited in GL, on the GPU
    CompositedWhenNeeded,  // painted into the window; composited only while a page needs layers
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

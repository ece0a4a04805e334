#pragma once
// The UI thread: the one running the GTK main loop, the only one that may touch
// widgets and web views.
#include <functional>

namespace rs::platform::gtk {

// Runs the task on the UI thread, soon; callable from any thread.
void post_to_ui(std::function<void()> task);

}  // namespace rs::platform::gtk

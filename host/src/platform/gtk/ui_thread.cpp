#include "platform/gtk/ui_thread.hpp"

#include <glib.h>

#include <memory>

namespace rs::platform::gtk {

void post_to_ui(std::function<void()> task) {
    auto owned = std::make_unique<std::function<void()>>(std::move(task));
    // The default main context is the one gtk_main runs; invoking on it from
    // another thread queues the call there. GLib frees the task after it ran.
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        +[](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        owned.release(), +[](gpointer data) { std::unique_ptr<std::function<void()>>(static_cast<std::function<void()>*>(data)); });
}

}  // namespace rs::platform::gtk

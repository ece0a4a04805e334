#include "platform/gtk/ui_thread.hpp"

#include <glib.h>

namespace rs::platform::gtk {
namespace {

struct Posted {
    std::shared_ptr<std::atomic<bool>> open;
    std::function<void()> task;
};

gboolean run_posted(gpointer data) {
    auto* posted = static_cast<Posted*>(data);
    if (posted->open->load()) posted->task();
    return G_SOURCE_REMOVE;
}

void free_posted(gpointer data) { delete static_cast<Posted*>(data); }

}  // namespace

UiQueue::UiQueue() : open_(std::make_shared<std::atomic<bool>>(true)) {}

void UiQueue::post(std::function<void()> task) const {
    if (!open_->load()) return;
    // An idle source on the default context (the one gtk_main runs) always waits
    // for the loop. g_main_context_invoke would instead run the task at once on
    // the calling thread whenever no thread owns the context, which is the case
    // after gtk_main has returned: a worker's late reply would reach WebKit from
    // the worker.
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, run_posted, new Posted{open_, std::move(task)}, free_posted);
    g_source_attach(source, nullptr);
    g_source_unref(source);
}

void UiQueue::close() const { open_->store(false); }

}  // namespace rs::platform::gtk

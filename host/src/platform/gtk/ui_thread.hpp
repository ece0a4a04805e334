#pragma once
// The UI thread: the one running the GTK main loop, the only one that may touch
// widgets and web views. Work from other threads reaches it through a UiQueue.
#include <atomic>
#include <functional>
#include <memory>

namespace rs::platform::gtk {

// Hands tasks to the UI thread for as long as the shell that owns it lives.
// Copies share one queue, so a worker may keep one after the shell is gone:
// once the queue is closed, tasks are dropped instead of run, both those posted
// later and those still waiting, and nothing touches a destroyed window.
class UiQueue {
public:
    UiQueue();

    // Runs the task on the UI thread, later, never on the calling thread (not
    // even on the UI thread itself, nor while no loop runs). Callable from any
    // thread. A dropped task is destroyed without running.
    void post(std::function<void()> task) const;

    // From now on every task is dropped. UI thread only, so no task can be
    // running at the same time.
    void close() const;

    bool is_open() const { return open_->load(); }

private:
    std::shared_ptr<std::atomic<bool>> open_;
};

}  // namespace rs::platform::gtk

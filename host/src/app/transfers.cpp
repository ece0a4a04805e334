/*
 * Counts transfer tasks so that a stop can wait for them. Each spawn raises a shared counter, and
 * a Live guard held by the task's closure lowers it on destruction, waking waiters at zero. stop
 * and resume switch downloads, part uploads and the export flag together.
 */
#include "app/transfers.hpp"

namespace rs::app {
namespace {

// Held by a task and its copies; the last copy to go ends the task's count.
class Live {
public:
    explicit Live(std::function<void()> on_end) : on_end_(std::move(on_end)) {}
    ~Live() { on_end_(); }
    Live(const Live&) = delete;
    Live& operator=(const Live&) = delete;

private:
    std::function<void()> on_end_;
};

}  // namespace

Transfers::Transfers(runtime::Spawn pool)
    : pool_(std::move(pool)),
      export_stop_flag_(std::make_shared<std::atomic<bool>>(false)),
      export_stop_(export_stop_flag_),
      count_(std::make_shared<Count>()) {}

runtime::Spawn Transfers::spawner() const {
    // The count is raised before the task reaches the pool, so a waiter cannot see zero between
    // spawn and start. The Live is shared by the closure and its copies, so the count drops only
    // when the last copy is destroyed, whether the task ran or not.
    return [pool = pool_, count = count_](runtime::Task task) {
        {
            std::lock_guard lock(count->mutex);
            ++count->live;
        }
        auto live = std::make_shared<Live>([count] {
            std::lock_guard lock(count->mutex);
            if (--count->live == 0) count->idle.notify_all();
        });
        pool([live = std::move(live), task = std::move(task)] { task(); });
    };
}

void Transfers::stop() {
    downloads_.stop_all();
    part_uploads_.stop_all();
    export_stop_flag_->store(true);
}

void Transfers::resume() {
    export_stop_flag_->store(false);
    downloads_.resume();
    part_uploads_.resume();
}

bool Transfers::wait_until_idle(std::chrono::milliseconds bound) const {
    std::unique_lock lock(count_->mutex);
    // The predicate covers spurious wakeups. A bound that passes with tasks still counted returns
    // false.
    return count_->idle.wait_for(lock, bound, [this] { return count_->live == 0; });
}

}  // namespace rs::app

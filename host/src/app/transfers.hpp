#pragma once
// The downloads, exports and part uploads in flight, as one thing that quitting
// and relaunching stop and wait for. Each transfer task is counted for as long as
// it exists; a stop cancels downloads through their registry, part uploads
// through theirs and exports through their shared flag; and the wait for them to
// end is bounded, so a transfer that ignores its cancel (a hung disk) cannot hold
// the program open.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "downloads/registry.hpp"
#include "export/export_clip.hpp"
#include "runtime/spawn.hpp"
#include "uploads/part_requests.hpp"

namespace rs::app {

class Transfers {
public:
    // Transfer tasks run through pool.
    explicit Transfers(runtime::Spawn pool);

    // Spawns on the pool and counts the task until it has run (or was dropped
    // unrun by a stopped pool).
    runtime::Spawn spawner() const;

    downloads::DownloadRegistry& downloads() { return downloads_; }
    const clip_export::StopFlag& export_stop() const { return export_stop_; }
    uploads::PartRequests& part_uploads() { return part_uploads_; }

    // Cancels every running download, export and part upload; downloads and
    // parts asked for meanwhile are refused with "cancelled" until resume.
    void stop();
    // After a stop that led nowhere (a relaunch that could not start the new
    // process): transfers may start again.
    void resume();

    // True once no transfer task is left, false when bound passed first.
    bool wait_until_idle(std::chrono::milliseconds bound) const;

private:
    struct Count {
        std::mutex mutex;
        std::condition_variable idle;
        unsigned live = 0;
    };

    runtime::Spawn pool_;
    downloads::DownloadRegistry downloads_;
    uploads::PartRequests part_uploads_;
    std::shared_ptr<std::atomic<bool>> export_stop_flag_;
    clip_export::StopFlag export_stop_;
    std::shared_ptr<Count> count_;
};

}  // namespace rs::app

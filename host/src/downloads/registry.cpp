/*
 * Keeps the running-download table: a map from key to cancel flag, behind one mutex and shared
 * between the registry and every ticket it issued. begin inserts an entry and returns a ticket.
 * cancel and stop_all only set flags. A ticket's destructor erases its entry.
 */
#include "downloads/registry.hpp"

#include <map>
#include <mutex>

namespace rs::downloads {

struct DownloadTicket::Entries {
    std::mutex mutex;
    // std::less<> allows lookups with other string-like types.
    std::map<std::string, CancelFlag, std::less<>> flags;
    bool stopped = false;
};

// For example, ("42", "7") gives "42:7".
std::string download_key(const std::string& match_id, const std::string& video_id) {
    return match_id + ":" + video_id;
}

DownloadTicket::~DownloadTicket() {
    // A moved-from ticket has no entries and owns no key.
    if (!entries_) return;  // moved from
    std::lock_guard lock(entries_->mutex);
    entries_->flags.erase(key_);
}

DownloadRegistry::DownloadRegistry() : entries_(std::make_shared<DownloadTicket::Entries>()) {}

// The flag is made before the lock is taken. The stopped check comes first, so after stop_all even
// a duplicate key is refused as "cancelled".
Result<DownloadTicket> DownloadRegistry::begin(const std::string& key) {
    auto flag = std::make_shared<std::atomic<bool>>(false);
    {
        std::lock_guard lock(entries_->mutex);
        if (entries_->stopped) return fail("cancelled");
        // try_emplace leaves an existing entry, and its flag, untouched.
        if (!entries_->flags.try_emplace(key, flag).second) return fail("already downloading");
    }
    return DownloadTicket(entries_, key, std::move(flag));
}

void DownloadRegistry::cancel(const std::string& key) {
    std::lock_guard lock(entries_->mutex);
    if (auto it = entries_->flags.find(key); it != entries_->flags.end()) it->second->store(true);
}

void DownloadRegistry::stop_all() {
    std::lock_guard lock(entries_->mutex);
    entries_->stopped = true;
    for (auto& [key, flag] : entries_->flags) flag->store(true);
}

// Only lets new downloads in; flags already set stay set.
void DownloadRegistry::resume() {
    std::lock_guard lock(entries_->mutex);
    entries_->stopped = false;
}

bool DownloadRegistry::running(const std::string& key) const {
    std::lock_guard lock(entries_->mutex);
    return entries_->flags.contains(key);
}

}  // namespace rs::downloads

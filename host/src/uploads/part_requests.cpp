#include "uploads/part_requests.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

namespace rs::uploads {
namespace {

// Cancels of ids not in flight kept at once. A cancel overtakes its part only by
// the few moments the part takes to reach a worker, so the last few suffice, and
// a page that cancels ids it never sends cannot make the list grow.
constexpr std::size_t kEarlyCancels = 64;

}  // namespace

struct PartTicket::Entries {
    std::mutex mutex;
    std::map<std::string, CancelFlag, std::less<>> flags;
    std::deque<std::string> cancelled_early;
    bool stopped = false;
};

PartTicket::~PartTicket() {
    if (!entries_) return;  // moved from
    std::lock_guard lock(entries_->mutex);
    entries_->flags.erase(id_);
}

PartRequests::PartRequests() : entries_(std::make_shared<PartTicket::Entries>()) {}

Result<PartTicket> PartRequests::begin(const std::string& request_id) {
    auto flag = std::make_shared<std::atomic<bool>>(false);
    {
        std::lock_guard lock(entries_->mutex);
        if (entries_->stopped) return fail("cancelled");
        auto& early = entries_->cancelled_early;
        if (auto it = std::find(early.begin(), early.end(), request_id); it != early.end()) {
            early.erase(it);
            return fail("cancelled");
        }
        if (!entries_->flags.try_emplace(request_id, flag).second) return fail("already uploading");
    }
    return PartTicket(entries_, request_id, std::move(flag));
}

void PartRequests::cancel(const std::string& request_id) {
    std::lock_guard lock(entries_->mutex);
    if (auto it = entries_->flags.find(request_id); it != entries_->flags.end()) {
        it->second->store(true);
        return;
    }
    auto& early = entries_->cancelled_early;
    if (std::find(early.begin(), early.end(), request_id) != early.end()) return;
    if (early.size() == kEarlyCancels) early.pop_front();
    early.push_back(request_id);
}

void PartRequests::stop_all() {
    std::lock_guard lock(entries_->mutex);
    entries_->stopped = true;
    for (auto& [id, flag] : entries_->flags) flag->store(true);
}

void PartRequests::resume() {
    std::lock_guard lock(entries_->mutex);
    entries_->stopped = false;
}

bool PartRequests::running(const std::string& request_id) const {
    std::lock_guard lock(entries_->mutex);
    return entries_->flags.contains(request_id);
}

}  // namespace rs::uploads

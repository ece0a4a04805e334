#pragma once
// The part uploads in flight, by the page's request id, each with the flag that
// cancels it. The page cancels a part by its id the moment the user stops an
// upload, which can reach the host before the part itself has started: such a
// cancel is remembered, and the part it names is refused when it arrives.
#include <atomic>
#include <memory>
#include <string>

#include "util/result.hpp"

namespace rs::uploads {

using CancelFlag = std::shared_ptr<std::atomic<bool>>;

class PartRequests;

// Proof that one part upload owns its request id; gives the id up when destroyed.
class PartTicket {
public:
    PartTicket(PartTicket&&) noexcept = default;
    PartTicket& operator=(PartTicket&&) = delete;
    PartTicket(const PartTicket&) = delete;
    ~PartTicket();

    const CancelFlag& flag() const { return flag_; }

private:
    friend class PartRequests;
    struct Entries;
    PartTicket(std::shared_ptr<Entries> entries, std::string id, CancelFlag flag)
        : entries_(std::move(entries)), id_(std::move(id)), flag_(std::move(flag)) {}

    std::shared_ptr<Entries> entries_;
    std::string id_;
    CancelFlag flag_;
};

// A handle: copies share one set of entries, which lives as long as any copy or
// ticket does, so a part still uploading on a worker outlives whoever made it.
// One mutex guards the entries and is held only to look up, insert, flag or
// remove one; the upload itself reads its flag without it.
class PartRequests {
public:
    PartRequests();

    // "cancelled" when the id was cancelled before it arrived, or while every
    // upload is stopped; "already uploading" when the id is in flight.
    Result<PartTicket> begin(const std::string& request_id);

    // Sets the id's cancel flag; an id not in flight is remembered as cancelled.
    void cancel(const std::string& request_id);

    // Sets every flag and refuses new parts with "cancelled" until resume, so
    // nothing starts sending while the program is on its way out.
    void stop_all();
    void resume();

    bool running(const std::string& request_id) const;

private:
    std::shared_ptr<PartTicket::Entries> entries_;
};

}  // namespace rs::uploads

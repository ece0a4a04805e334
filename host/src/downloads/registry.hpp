#pragma once
// The downloads that are running, by key, each with the flag that cancels it. An
// entry exists exactly while its download runs: a ticket holds it and gives it up
// when destroyed. Quitting or relaunching the program stops them all at once.
#include <atomic>
#include <memory>
#include <string>

#include "util/result.hpp"

namespace rs::downloads {

using CancelFlag = std::shared_ptr<std::atomic<bool>>;

// "matchId:videoId".
std::string download_key(const std::string& match_id, const std::string& video_id);

class DownloadRegistry;

// Proof that one download owns its key; removes the entry when destroyed.
class DownloadTicket {
public:
    DownloadTicket(DownloadTicket&&) noexcept = default;
    DownloadTicket& operator=(DownloadTicket&&) = delete;
    DownloadTicket(const DownloadTicket&) = delete;
    ~DownloadTicket();

    const std::string& key() const { return key_; }
    bool cancelled() const { return flag_->load(); }
    const CancelFlag& flag() const { return flag_; }

private:
    friend class DownloadRegistry;
    struct Entries;
    DownloadTicket(std::shared_ptr<Entries> entries, std::string key, CancelFlag flag)
        : entries_(std::move(entries)), key_(std::move(key)), flag_(std::move(flag)) {}

    std::shared_ptr<Entries> entries_;
    std::string key_;
    CancelFlag flag_;
};

// A handle: copies share one set of entries, which lives as long as any copy or
// ticket does, so a download still running on a worker outlives whoever made it.
// The lock is held only to look up, insert, flag or remove an entry.
class DownloadRegistry {
public:
    DownloadRegistry();

    // "already downloading" when the key is taken; the running download is left as is.
    Result<DownloadTicket> begin(const std::string& key);

    // Sets the key's cancel flag; nothing happens when it is not running.
    void cancel(const std::string& key);

    // Sets every running download's cancel flag, and refuses new downloads with
    // "cancelled" until resume: between the two, nothing may start writing a .part
    // file that the program is about to let go of.
    void stop_all();
    void resume();

    bool running(const std::string& key) const;

private:
    std::shared_ptr<DownloadTicket::Entries> entries_;
};

}  // namespace rs::downloads

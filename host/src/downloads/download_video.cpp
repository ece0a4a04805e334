/*
 * Streams a match video into the local video folder through net::perform, with two handlers that
 * share state held on run_download's stack. The head handler checks the status and opens the .part
 * file, and the chunk handler writes, counts and throttles progress events. Afterwards the result
 * is sorted into cancelled, failed or finished. start_download and download_video both take the
 * registry key before calling run_download; they differ only in running it on a spawned task or
 * inline.
 */
#include "downloads/download_video.hpp"

#include <cstdint>
#include <memory>
#include <optional>

#include "net/http_client.hpp"
#include "net/status_text.hpp"
#include "storage/local_videos.hpp"
#include "storage/part_file.hpp"

namespace rs::downloads {
namespace {

using Clock = std::chrono::steady_clock;

// Does nothing without an emitter. Keys keep this order, and total is null when the server sent no
// length.
void emit_progress(const platform::EmitEvent& emit, const VideoDownload& job, std::uint64_t downloaded,
                   std::optional<std::uint64_t> total) {
    if (!emit) return;
    nlohmann::ordered_json payload;
    payload["match_id"] = job.match_id;
    payload["video_id"] = job.video_id;
    payload["downloaded"] = downloaded;
    payload["total"] = total ? nlohmann::ordered_json(*total) : nlohmann::ordered_json(nullptr);
    emit(kProgressEvent, payload);
}

}  // namespace

Result<void> run_download(const DownloadTicket& ticket, const VideoDownload& job,
                          const storage::FolderResolver& folder, const platform::EmitEvent& emit,
                          std::chrono::milliseconds progress_interval) {
    // Cancelled while it waited for a worker.
    if (ticket.cancelled()) return fail("cancelled");

    // Filled in by the head handler and then read by the chunk handler and by the checks after
    // perform.
    std::optional<storage::PartFile> part;
    std::optional<std::uint64_t> total;
    std::uint64_t downloaded = 0;
    Clock::time_point last_progress = Clock::now();
    bool cancelled = false;

    net::HttpRequest request;
    request.url = job.url;
    // The request shares the ticket's flag, so perform itself can see a cancel while no bytes
    // arrive.
    request.cancel = ticket.flag();

    net::ResponseHandlers handlers;
    // A status outside 200–299 ends the transfer before any file is touched; a 404 fails as
    // "Download failed with status " plus the status text.
    handlers.on_head = [&](const net::ResponseHead& head) -> Result<void> {
        if (head.status < 200 || head.status > 299) {
            return fail("Download failed with status " + net::status_text(head.status));
        }
        total = head.content_length;
        auto dir = folder();
        if (!dir) return fail("Failed to resolve app data dir: " + dir.error());
        auto path = storage::local_video_path(*dir, job.filename);
        // An unusable filename is refused here, before the folder is created.
        if (!path) return fail("Invalid filename");
        if (auto made = storage::create_folder(*dir); !made) return made;
        auto file = storage::PartFile::create(*path);
        if (!file) return fail(file.error());
        part.emplace(std::move(file).value());
        // The clock and count restart here, so the first progress event waits a full interval
        // after the response began.
        last_progress = Clock::now();
        downloaded = 0;
        return {};
    };
    handlers.on_chunk = [&](std::string_view chunk) -> Result<void> {
        // Checked before every write. The local flag records that it was this handler that stopped
        // the transfer.
        if (ticket.cancelled()) {
            cancelled = true;
            return fail("cancelled");
        }
        if (auto written = part->write(chunk); !written) return written;
        downloaded += chunk.size();
        // With the default 200 ms, chunks arriving 50, 120 and 190 ms after the last report emit
        // nothing, while one at 210 ms emits and restarts the clock.
        if (const auto now = Clock::now(); now - last_progress >= progress_interval) {
            emit_progress(emit, job, downloaded, total);
            last_progress = now;
        }
        return {};
    };

    const auto failure = net::perform(request, handlers);
    using Kind = net::TransferFailure::Kind;
    // A cancel can show up in three ways: the chunk handler stopped it, perform reports Cancelled,
    // or the body completed while the flag was set. Each removes the .part file.
    if (cancelled || (failure && failure->kind == Kind::Cancelled) || (!failure && ticket.cancelled())) {
        if (part) part->discard();
        return fail("cancelled");
    }
    // Other failures keep the .part file and prefix the message by the stage that failed.
    if (failure) {
        switch (failure->kind) {
            case Kind::NotSent: return fail("Failed to start download: " + failure->message);
            case Kind::Body: return fail("Download error: " + failure->message);
            case Kind::Stopped:
            case Kind::Cancelled: return fail(failure->message);
        }
    }
    // finish puts the file under its final name; a failure here is returned unchanged.
    if (auto finished = part->finish(); !finished) return finished;
    // Sent even when the interval has not passed, so the page always hears the final count.
    emit_progress(emit, job, downloaded, total);
    return {};
}

// Runs the download on a spawned task and reports the result through done.
void start_download(DownloadRegistry& registry, VideoDownload job, storage::FolderResolver folder,
                    platform::EmitEvent emit, const runtime::Spawn& spawn, std::function<void(Result<void>)> done) {
    auto ticket = registry.begin(download_key(job.match_id, job.video_id));
    // A refused key, such as "already downloading", reaches done at once, and nothing is spawned.
    if (!ticket) return done(fail(ticket.error()));
    // A task must be copyable, and a ticket is not; the task shares it instead.
    auto held = std::make_shared<std::optional<DownloadTicket>>(std::move(ticket).value());
    spawn([held, job = std::move(job), folder = std::move(folder), emit = std::move(emit), done = std::move(done)] {
        auto result = run_download(**held, job, folder, emit);
        // The ticket is destroyed here, before done runs, so the key is already free when the page
        // hears back.
        held->reset();
        done(std::move(result));
    });
}

// The synchronous form: the ticket is a local, so the key is freed when it returns.
Result<void> download_video(DownloadRegistry& registry, const VideoDownload& job,
                            const storage::FolderResolver& folder, const platform::EmitEvent& emit) {
    auto ticket = registry.begin(download_key(job.match_id, job.video_id));
    if (!ticket) return fail(ticket.error());
    return run_download(*ticket, job, folder, emit);
}

}  // namespace rs::downloads

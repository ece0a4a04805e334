#pragma once
// Downloading a match video into the local video folder for offline viewing:
// streamed to a .part file, reported as it goes, renamed into place at the end.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "downloads/registry.hpp"
#include "platform/events.hpp"
#include "runtime/spawn.hpp"
#include "storage/folder.hpp"
#include "util/result.hpp"

namespace rs::downloads {

inline constexpr std::string_view kProgressEvent = "video-download-progress";
inline constexpr std::chrono::milliseconds kProgressInterval{200};

struct VideoDownload {
    std::string match_id;
    std::string video_id;
    std::string url;
    std::string filename;
};

// Runs the download whose key the ticket holds. Blocks until the body has been
// written or the download failed or was cancelled ("cancelled"). A failed download
// leaves its .part file; a cancelled one removes it.
Result<void> run_download(const DownloadTicket& ticket, const VideoDownload& job,
                          const storage::FolderResolver& folder, const platform::EmitEvent& emit,
                          std::chrono::milliseconds progress_interval = kProgressInterval);

// The page's download_video: takes the key at once, so a cancel or a second call
// sees it before the work waits for a thread, then runs the download through
// spawn. done hears the result after the key is free again, so the page may start
// the same download as soon as it hears back; "already downloading" comes at once.
void start_download(DownloadRegistry& registry, VideoDownload job, storage::FolderResolver folder,
                    platform::EmitEvent emit, const runtime::Spawn& spawn, std::function<void(Result<void>)> done);

// Takes the key in the registry, runs the download, and gives the key up again
// before returning.
Result<void> download_video(DownloadRegistry& registry, const VideoDownload& job,
                            const storage::FolderResolver& folder, const platform::EmitEvent& emit);

}  // namespace rs::downloads

#pragma once
// Downloading a match video into the local video folder for offline viewing:
// streamed to a .part file, reported as it goes, renamed into place at the end.
#include <chrono>
#include <string>
#include <string_view>

#include "downloads/registry.hpp"
#include "platform/events.hpp"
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

// Takes the key in the registry, runs the download, and gives the key up again
// before returning.
Result<void> download_video(DownloadRegistry& registry, const VideoDownload& job,
                            const storage::FolderResolver& folder, const platform::EmitEvent& emit);

}  // namespace rs::downloads

#pragma once
// An open video file as the server streams it: a descriptor and the size it had
// when opened. POSIX descriptors, so the copy can hand them to sendfile.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

namespace rs::video {

class VideoFile {
public:
    VideoFile() = default;
    // Takes ownership of an open descriptor.
    VideoFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~VideoFile();
    VideoFile(VideoFile&& other) noexcept;
    VideoFile& operator=(VideoFile&& other) noexcept;
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    int fd() const { return fd_; }
    std::uint64_t size() const { return size_; }
    // Gives up ownership of the descriptor.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

enum class OpenStatus {
    Opened,
    NotFound,      // missing, unreadable, or not a regular file
    SizeUnknown,   // opened, but its size could not be read
};

struct OpenedVideo {
    OpenStatus status = OpenStatus::NotFound;
    VideoFile file;
};

// Blocking: call it on the blocking pool.
OpenedVideo open_video(const std::filesystem::path& path);

// The same open, made only when it cannot block, so that it may run on an io
// thread: every component of the path must already be in the kernel's lookup
// cache (openat2 with RESOLVE_CACHED, Linux 5.12). None when the lookup would
// have to wait for the disk, or the system has no such call; then open_video on
// the blocking pool.
std::optional<OpenedVideo> open_cached_video(const std::filesystem::path& path);

}  // namespace rs::video

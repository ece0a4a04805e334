#include "video/video_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__) && __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#include <sys/syscall.h>
#endif

#include <atomic>
#include <cerrno>
#include <string>
#include <utility>

namespace rs::video {

VideoFile::~VideoFile() {
    if (fd_ >= 0) ::close(fd_);
}

VideoFile::VideoFile(VideoFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)) {}

VideoFile& VideoFile::operator=(VideoFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

namespace {

// Flags of every open: O_NONBLOCK keeps a FIFO under a video's name from holding
// the thread until some writer appears; it changes nothing for a regular file.
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// A name with a NUL byte would be cut short by the system call and open some
// other file.
bool has_nul(const std::filesystem::path& path) { return path.native().find('\0') != std::string::npos; }

// An open descriptor as a video: its size, if it is a regular file at all.
OpenedVideo as_video(int fd) {
    if (fd < 0) return {};
    VideoFile file(fd, 0);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return {OpenStatus::SizeUnknown, std::move(file)};
    // A folder, FIFO or device under a video's name is not a video.
    if (!S_ISREG(info.st_mode)) return {};
    return {OpenStatus::Opened, VideoFile(file.release(), static_cast<std::uint64_t>(info.st_size))};
}

#if defined(__linux__) && defined(SYS_openat2) && defined(RESOLVE_CACHED)
// Cleared for good the first time the system turns the call down as such (a
// kernel before 5.12, a sandbox that filters it), so later opens go straight to
// the pool instead of asking again.
std::atomic<bool> cached_opens_work{true};
#endif

}  // namespace

OpenedVideo open_video(const std::filesystem::path& path) {
    if (has_nul(path)) return {};
    return as_video(::open(path.c_str(), kOpenFlags));
}

std::optional<OpenedVideo> open_cached_video(const std::filesystem::path& path) {
#if defined(__linux__) && defined(SYS_openat2) && defined(RESOLVE_CACHED)
    if (has_nul(path)) return OpenedVideo{};
    if (!cached_opens_work.load(std::memory_order_relaxed)) return std::nullopt;
    open_how how{};
    how.flags = static_cast<std::uint64_t>(kOpenFlags);
    how.resolve = RESOLVE_CACHED;
    const auto fd = static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how));
    if (fd >= 0) return as_video(fd);
    switch (errno) {
        case EAGAIN:  // not all in the cache: the lookup would wait for the disk
            return std::nullopt;
        case ENOSYS:
        case EINVAL:  // a kernel with openat2 but without RESOLVE_CACHED
        case EPERM:
            cached_opens_work.store(false, std::memory_order_relaxed);
            return std::nullopt;
        default:  // missing, unreadable, not a folder on the way: as open would say
            return OpenedVideo{};
    }
#else
    (void)path;
    return std::nullopt;
#endif
}

}  // namespace rs::video

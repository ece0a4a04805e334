#include "video/video_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

OpenedVideo open_video(const std::filesystem::path& path) {
    // A name with a NUL byte would be cut short by the system call and open some
    // other file.
    if (path.native().find('\0') != std::string::npos) return {};
    // O_NONBLOCK keeps a FIFO under a video's name from holding a pool thread
    // until some writer appears; it changes nothing for a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return {};
    VideoFile file(fd, 0);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return {OpenStatus::SizeUnknown, std::move(file)};
    // A folder, FIFO or device under a video's name is not a video.
    if (!S_ISREG(info.st_mode)) return {};
    return {OpenStatus::Opened, VideoFile(file.release(), static_cast<std::uint64_t>(info.st_size))};
}

}  // namespace rs::video

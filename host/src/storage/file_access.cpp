#include "storage/file_access.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "storage/os_error.hpp"
#include "util/base64.hpp"

namespace rs::storage {
namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads until the buffer is full or the file ends; returns bytes read or -errno.
long long read_fully(int fd, char* buf, std::size_t len) {
    std::size_t got = 0;
    while (got < len) {
        const ssize_t n = ::read(fd, buf + got, len - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -errno;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(got);
}

}  // namespace

Result<std::uint64_t> file_size(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return fail("Failed to stat '" + path + "': " + os_error(errno));
    return static_cast<std::uint64_t>(st.st_size);
}

Result<std::string> read_chunk(const std::string& path, std::uint64_t offset, std::uint64_t length) {
    if (length == 0 || length > kMaxChunkLength) {
        return fail("chunk length " + std::to_string(length) + " out of range");
    }
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return fail("Failed to open '" + path + "': " + os_error(errno));
    if (offset > static_cast<std::uint64_t>(INT64_MAX) ||
        ::lseek(fd.get(), static_cast<off_t>(offset), SEEK_SET) < 0) {
        const int err = offset > static_cast<std::uint64_t>(INT64_MAX) ? EINVAL : errno;
        return fail("Failed to seek '" + path + "' to " + std::to_string(offset) + ": " + os_error(err));
    }
    // A slice near the end of a regular file holds only what is left; without
    // this, the last few bytes of an upload would still cost a whole slice.
    struct stat st{};
    if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode)) {
        const auto size = static_cast<std::uint64_t>(st.st_size);
        length = offset >= size ? 0 : std::min(length, size - offset);
        if (length == 0) return std::string{};
    }
    // The answer's own buffer: the bytes are read once, into what the page gets.
    std::string buf(static_cast<std::size_t>(length), '\0');
    const long long n = read_fully(fd.get(), buf.data(), buf.size());
    if (n < 0) return fail("Failed to read '" + path + "': " + os_error(static_cast<int>(-n)));
    buf.resize(static_cast<std::size_t>(n));
    return buf;
}

Result<std::string> read_as_base64(const std::string& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return fail("Failed to read '" + path + "': " + os_error(errno));
    std::string data;
    char buf[64 * 1024];
    for (;;) {
        const long long n = read_fully(fd.get(), buf, sizeof buf);
        if (n < 0) return fail("Failed to read '" + path + "': " + os_error(static_cast<int>(-n)));
        data.append(buf, static_cast<std::size_t>(n));
        if (static_cast<std::size_t>(n) < sizeof buf) break;
    }
    return util::base64_encode(data);
}

}  // namespace rs::storage

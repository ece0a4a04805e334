#include "storage/part_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "storage/os_error.hpp"

namespace rs::storage {
namespace fs = std::filesystem;

Result<PartFile> PartFile::create(fs::path destination) {
    fs::path path = destination;
    path += ".part";
    // A .part left by an earlier failed attempt starts afresh; CLOEXEC keeps the
    // descriptor out of programs the host launches (xdg-open) meanwhile.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return fail("Failed to create file: " + os_error(errno));
    return PartFile(std::move(destination), std::move(path), fd);
}

PartFile::PartFile(PartFile&& other) noexcept
    : destination_(std::move(other.destination_)), path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

PartFile::~PartFile() { close_file(); }

int PartFile::close_file() {
    if (fd_ < 0) return 0;
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 ? 0 : errno;
}

// Chunks go straight to the file: they are already large, and a copy into a
// buffer of our own would only cost time.
Result<void> PartFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return fail("Failed to write file: " + os_error(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

Result<void> PartFile::finish() {
    // Nothing waits in memory; closing is where a file system may still report a
    // write that failed.
    if (const int err = close_file(); err != 0) return fail("Failed to flush file: " + os_error(err));
    std::error_code error;
    fs::rename(path_, destination_, error);
    if (error) return fail("Failed to finalize file: " + os_error(error));
    return {};
}

void PartFile::discard() {
    close_file();
    std::error_code ignored;
    fs::remove(path_, ignored);
}

}  // namespace rs::storage

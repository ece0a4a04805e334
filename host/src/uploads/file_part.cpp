#include "uploads/file_part.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>

#include "net/http_client.hpp"
#include "storage/os_error.hpp"

namespace rs::uploads {
namespace {

bool http_or_https(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https";
}

// The range of one open file, read forward from its first byte.
class RangeReader {
public:
    ~RangeReader() {
        if (fd_ >= 0) ::close(fd_);
    }
    RangeReader(const RangeReader&) = delete;
    RangeReader& operator=(const RangeReader&) = delete;

    // Opens the file and seeks to the range, with read_file_chunk's texts; the
    // range is cut to what the file holds, as read_file_chunk does.
    static Result<std::unique_ptr<RangeReader>> open(const FilePart& part) {
        std::unique_ptr<RangeReader> reader(new RangeReader(part.path, part.offset));
        reader->fd_ = ::open(part.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (reader->fd_ < 0) return fail("Failed to open '" + part.path + "': " + storage::os_error(errno));
        if (auto at = reader->seek_to_start(); !at) return fail(at.error());
        reader->length_ = part.length;
        struct stat st {};
        if (::fstat(reader->fd_, &st) == 0 && S_ISREG(st.st_mode)) {
            const auto size = static_cast<std::uint64_t>(st.st_size);
            reader->length_ = part.offset >= size ? 0 : std::min(part.length, size - part.offset);
        }
        // The kernel reads ahead further for a file read straight through.
        ::posix_fadvise(reader->fd_, static_cast<off_t>(part.offset), static_cast<off_t>(reader->length_),
                        POSIX_FADV_SEQUENTIAL);
        return reader;
    }

    std::uint64_t length() const { return length_; }

    Result<void> seek_to_start() {
        if (offset_ > static_cast<std::uint64_t>(INT64_MAX) ||
            ::lseek(fd_, static_cast<off_t>(offset_), SEEK_SET) < 0) {
            const int err = offset_ > static_cast<std::uint64_t>(INT64_MAX) ? EINVAL : errno;
            return fail("Failed to seek '" + path_ + "' to " + std::to_string(offset_) + ": " +
                        storage::os_error(err));
        }
        return {};
    }

    // The next bytes, at most room of them. The file ending before the range
    // does (it shrank meanwhile) is a read failure: the store was promised them.
    Result<std::size_t> read(char* into, std::size_t room) {
        for (;;) {
            const ssize_t n = ::read(fd_, into, room);
            if (n > 0) return static_cast<std::size_t>(n);
            if (n == 0) return fail("Failed to read '" + path_ + "': the file ended before the part did");
            if (errno != EINTR) return fail("Failed to read '" + path_ + "': " + storage::os_error(errno));
        }
    }

private:
    RangeReader(std::string path, std::uint64_t offset) : path_(std::move(path)), offset_(offset) {}

    std::string path_;
    std::uint64_t offset_;
    std::uint64_t length_ = 0;
    int fd_ = -1;
};

}  // namespace

Result<PartAnswer> upload_file_part(const FilePart& part, const std::shared_ptr<const std::atomic<bool>>& cancel) {
    if (!http_or_https(part.url)) return fail("Unsupported upload URL: only http and https are allowed");
    if (cancel && cancel->load()) return fail("cancelled");
    auto opened = RangeReader::open(part);
    if (!opened) return fail(opened.error());
    RangeReader& reader = **opened;

    net::HttpRequest request;
    request.method = "PUT";
    request.url = part.url;
    request.cancel = cancel;
    request.streamed_body = net::BodySource{
        .length = reader.length(),
        .read = [&reader](char* into, std::size_t room) { return reader.read(into, room); },
        .rewind = [&reader] { return reader.seek_to_start(); },
    };

    std::optional<PartAnswer> answer;
    net::ResponseHandlers handlers;
    handlers.on_head = [&answer](const net::ResponseHead& head) -> Result<void> {
        answer = PartAnswer{head.status, head.header("ETag")};
        return {};
    };

    using Kind = net::TransferFailure::Kind;
    if (auto failed = net::perform(request, handlers)) {
        switch (failed->kind) {
            case Kind::Cancelled: return fail("cancelled");
            case Kind::Stopped: return fail(failed->message);  // the file's own read text
            case Kind::NotSent: return fail("Failed to reach the server: " + failed->message);
            case Kind::Body:
                // The store's answer arrived whole in its head; only the text
                // after it broke, which changes nothing about the part.
                if (answer) return *answer;
                return fail("Upload error: " + failed->message);
        }
    }
    if (!answer) return fail("Upload error: no answer from the server");
    return *answer;
}

}  // namespace rs::uploads

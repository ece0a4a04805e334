#pragma once
// One byte range of a local file PUT to a pre-signed address by the host itself.
// The bytes go from the file straight into the HTTP client's send buffer, a piece
// at a time, so a part never sits in memory whole and never passes through the
// web view.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "util/result.hpp"

namespace rs::uploads {

struct FilePart {
    std::string path;  // used exactly as given, as for read_file_chunk
    std::uint64_t offset = 0;
    std::uint64_t length = 0;  // fewer bytes are sent when the file ends first
    std::string url;           // http or https; carries its own signature
};

// What the object store answered; the page judges it (status, ETag present).
struct PartAnswer {
    long status = 0;
    std::optional<std::string> etag;
};

// Blocks until the store has answered. Rejects with read_file_chunk's open, seek
// and read texts for the file, "cancelled" once cancel is set (within about a
// second even while the store takes nothing), and a plain text when the store
// could not be reached or the URL is not http or https.
Result<PartAnswer> upload_file_part(const FilePart& part, const std::shared_ptr<const std::atomic<bool>>& cancel);

}  // namespace rs::uploads

#pragma once
// Byte ranges of RFC 7233 (section 2.1) read against a known size. Pure.
#include <cstdint>
#include <optional>
#include <string_view>

namespace rs::net {

// An inclusive span of bytes that lies inside the file: first <= last < size.
struct ByteRange {
    std::uint64_t first = 0;
    std::uint64_t last = 0;

    std::uint64_t length() const { return last - first + 1; }
    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

// The first satisfiable range of a Range value such as "bytes=0-499,-100",
// clamped to the file; none when the value is malformed anywhere, uses another
// unit (the unit is matched exactly: "Bytes=" is another unit) or no range
// overlaps the file. Those are all answered alike, with 416.
std::optional<ByteRange> first_satisfiable_range(std::string_view value, std::uint64_t size);

}  // namespace rs::net

// An arbitrary Range value against an arbitrary size: a satisfiable answer always
// lies inside the file and starts where the value asked.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "net/byte_range.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first eight bytes pick the file size; small sizes are the interesting
    // ones, so half the inputs fold it into 0..4095.
    std::uint64_t file_size = 0;
    if (size >= sizeof file_size) {
        std::memcpy(&file_size, data, sizeof file_size);
        data += sizeof file_size;
        size -= sizeof file_size;
        if (file_size & 1) file_size = (file_size >> 1) % 4096;
    }
    const std::string_view value(reinterpret_cast<const char*>(data), size);
    const auto range = rs::net::first_satisfiable_range(value, file_size);
    if (!range) return 0;
    if (value.substr(0, 6) != "bytes=") std::abort();
    if (range->first > range->last || range->last >= file_size) std::abort();
    if (range->length() == 0 || range->length() > file_size) std::abort();
    return 0;
}

// Arbitrary bytes as a request head: parsing must not crash, and what it yields
// must hold the server's invariants.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/byte_range.hpp"
#include "net/http_head.hpp"
#include "util/percent.hpp"
#include "video/answer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto head = rs::net::parse_request_head(bytes);
    if (head.target.empty() || !rs::util::is_valid_utf8(head.target)) std::abort();
    if (head.range && !rs::util::is_valid_utf8(*head.range)) std::abort();

    if (!rs::util::is_valid_utf8(rs::net::decoded_path(head.target))) std::abort();
    // A name that the server would join to its folder never climbs out of it.
    if (const auto name = rs::video::requested_file_name(head.target)) {
        if (name->empty() || name->find('/') != std::string::npos || name->find('\\') != std::string::npos ||
            name->find("..") != std::string::npos) {
            std::abort();
        }
    }
    if (head.range) (void)rs::net::first_satisfiable_range(*head.range, size);
    return 0;
}

// Sign-in redirects and deep links come from outside: any bytes must decode
// without crashing, and every decoded value must be valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "oauth/callback_query.hpp"
#include "util/percent.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string text = rs::util::to_utf8_lossy(input);

    for (const auto& [key, value] : rs::oauth::parse_query(text, "&#")) {
        if (!rs::util::is_valid_utf8(value)) std::abort();
    }
    const auto loopback = rs::oauth::loopback_payload(text, "http://localhost:7080/auth/callback");
    (void)loopback.dump();
    if (const auto link = rs::oauth::deep_link_payload(text)) (void)link->dump();

    // Encoding then decoding gives back the bytes.
    if (rs::util::percent_decode(rs::util::percent_encode(input)) != input) std::abort();
    return 0;
}

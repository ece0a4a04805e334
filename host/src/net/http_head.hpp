#pragma once
// Reading of an HTTP request head as the host's loopback servers (the local video
// server, the sign-in listener) need it. Pure: a server hands over whatever bytes
// arrived and acts on the answer.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace rs::net {

// How long a client of one of the host's loopback servers may take to send its
// whole request head. A peer that connects and then says nothing, or stops half
// way, would otherwise hold its connection (and whatever waits on it) forever.
inline constexpr std::chrono::seconds kHeadTimeout{15};

struct RequestHead {
    std::string target;                // "/" when the first line has no second word
    std::optional<std::string> range;  // the first Range line's value, trimmed
};

// Decodes the bytes as UTF-8 (invalid sequences become U+FFFD) and reads the
// request target and the Range value. The method and version are not examined.
RequestHead parse_request_head(std::string_view bytes);

// The second whitespace-separated word of the first line, or "/".
std::string request_target(std::string_view head_text);

// The value of the first line after the first that starts with "range:" (any
// case): the text after its first ":" without surrounding whitespace.
std::optional<std::string> range_value(std::string_view head_text);

// The target without query, fragment and leading "/" characters, percent-decoded;
// empty when the decoded bytes are not UTF-8.
std::string decoded_path(std::string_view target);

}  // namespace rs::net

#pragma once
// Percent-encoding and UTF-8 checks for addresses and request paths. Pure.
#include <optional>
#include <string>
#include <string_view>

namespace rs::util {

// Encodes every byte except ASCII letters, digits and "-", "." , "_", "~" as
// "%XX" with upper-case hex digits.
std::string percent_encode(std::string_view text);

// Decodes "%XX" escapes; a malformed escape is kept as it stands and "+" stays
// "+". The result is raw bytes, which may not be valid UTF-8.
std::string percent_decode(std::string_view text);

// As percent_decode, but a result that is not valid UTF-8 becomes empty.
std::string percent_decode_utf8(std::string_view text);

bool is_valid_utf8(std::string_view bytes);

// Replaces invalid UTF-8 sequences with U+FFFD.
std::string to_utf8_lossy(std::string_view bytes);

}  // namespace rs::util

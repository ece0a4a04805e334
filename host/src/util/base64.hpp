#pragma once
// Base64 encoding. Pure.
#include <string>
#include <string_view>

namespace rs::util {

// Standard alphabet with "=" padding.
std::string base64_encode(std::string_view bytes);

}  // namespace rs::util

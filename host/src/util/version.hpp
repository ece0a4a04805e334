#pragma once
// Reading a release version ("1.45.0") as its three numbers, for interfaces that
// want them apart. Pure.
#include <array>
#include <optional>
#include <string_view>

namespace rs::util {

// "1.45.0" -> {1, 45, 0}. None unless the text is exactly three dot-separated
// decimal numbers, each of at most nine digits.
std::optional<std::array<unsigned, 3>> version_numbers(std::string_view text);

}  // namespace rs::util

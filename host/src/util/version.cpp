/*
 * Splits a version string at its dots into three numbers, and rejects anything but three runs of
 * one to nine decimal digits.
 */
#include "util/version.hpp"

namespace rs::util {

std::optional<std::array<unsigned, 3>> version_numbers(std::string_view text) {
    constexpr std::size_t kMaxDigits = 9;  // fits an unsigned on every platform
    std::array<unsigned, 3> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::size_t end = i + 1 < numbers.size() ? text.find('.') : text.size();
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view digits = text.substr(0, end);
        if (digits.empty() || digits.size() > kMaxDigits) return std::nullopt;
        unsigned value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        numbers[i] = value;
        text.remove_prefix(end == text.size() ? end : end + 1);
    }
    return numbers;
}

}  // namespace rs::util

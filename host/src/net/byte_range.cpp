#include "net/byte_range.hpp"

#include <limits>

namespace rs::net {
namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// 1*DIGIT. A number too large for 64 bits saturates: as a first position it lies
// past any file, as a last position or suffix length it reaches the end, which is
// what the digits mean.
std::optional<std::uint64_t> parse_digits(std::string_view s) {
    if (s.empty()) return std::nullopt;
    std::uint64_t n = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto d = static_cast<std::uint64_t>(c - '0');
        n = (n > (kMax - d) / 10) ? kMax : n * 10 + d;
    }
    return n;
}

std::string_view trim_ows(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

struct Element {
    bool valid = false;
    std::optional<ByteRange> satisfiable;
};

Element read_element(std::string_view element, std::uint64_t size) {
    const std::size_t dash = element.find('-');
    if (dash == std::string_view::npos) return {};
    const std::string_view first_text = element.substr(0, dash);
    const std::string_view last_text = element.substr(dash + 1);

    if (first_text.empty()) {  // the suffix form: the last N bytes
        const auto suffix = parse_digits(last_text);
        if (!suffix) return {};
        if (*suffix == 0 || size == 0) return {true, std::nullopt};
        return {true, ByteRange{size - std::min(*suffix, size), size - 1}};
    }

    const auto first = parse_digits(first_text);
    if (!first) return {};
    std::uint64_t last = kMax;
    if (!last_text.empty()) {
        const auto parsed = parse_digits(last_text);
        if (!parsed || *parsed < *first) return {};
        last = *parsed;
    }
    if (*first >= size) return {true, std::nullopt};
    return {true, ByteRange{*first, std::min(last, size - 1)}};
}

}  // namespace

std::optional<ByteRange> first_satisfiable_range(std::string_view value, std::uint64_t size) {
    static constexpr std::string_view kUnit = "bytes=";
    if (value.substr(0, kUnit.size()) != kUnit) return std::nullopt;
    value.remove_prefix(kUnit.size());

    // The list rule allows empty elements and whitespace around commas, but needs
    // at least one element. Every element must be well formed, even after the one
    // that gets served.
    std::optional<ByteRange> chosen;
    bool any = false;
    for (;;) {
        const std::size_t comma = value.find(',');
        const std::string_view element = trim_ows(value.substr(0, comma));
        if (!element.empty()) {
            any = true;
            const Element read = read_element(element, size);
            if (!read.valid) return std::nullopt;
            if (!chosen) chosen = read.satisfiable;
        }
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    return any ? chosen : std::nullopt;
}

}  // namespace rs::net

/*
 * Reads the request target and the first Range value out of a request head once its bytes are
 * valid UTF-8. Lines split at LF with a trailing CR dropped, and word breaks and trimming use the
 * whitespace test below. The target's path can then be cut from its query and fragment and
 * percent-decoded. Each function is pure and stands alone.
 */
#include "net/http_head.hpp"

#include <algorithm>
#include <cstdint>

#include "util/percent.hpp"

namespace rs::net {
namespace {

// The head is read as text, so "whitespace" is Unicode White_Space, as a text
// splitter sees it; the input is valid UTF-8 by the time it gets here.
std::size_t whitespace_length(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return (b0 == ' ' || (b0 >= 0x09 && b0 <= 0x0D)) ? 1 : 0;
    auto cont = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]) & 0x3Fu; };
    std::uint32_t cp;
    std::size_t len;
    // Only two- and three-byte sequences whose continuation bytes lie inside s are decoded;
    // four-byte sequences and a cut-off tail answer 0. For bytes C2 A0, cp = (0x02 << 6) | 0x20 =
    // 0xA0, which the list holds, so the answer is 2.
    if (b0 >= 0xC2 && b0 <= 0xDF && i + 1 < s.size()) {
        cp = ((b0 & 0x1Fu) << 6) | cont(1);
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF && i + 2 < s.size()) {
        cp = ((b0 & 0x0Fu) << 12) | (cont(1) << 6) | cont(2);
        len = 3;
    } else {
        return 0;
    }
    const bool space = cp == 0x85 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) ||
                       cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
    return space ? len : 0;
}

std::string_view trim(std::string_view s) {
    std::size_t begin = 0;
    while (begin < s.size()) {
        const std::size_t n = whitespace_length(s, begin);
        if (n == 0) break;
        begin += n;
    }
    s.remove_prefix(begin);
    // Walk forward so multi-byte spaces at the end are recognised as a whole.
    std::size_t end = 0;
    // end ends up one past the last byte that is not part of a space, so "ab" followed by two
    // spaces gives 2.
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = whitespace_length(s, i);
        if (n == 0) {
            ++i;
            end = i;
        } else {
            i += n;
        }
    }
    return s.substr(0, end);
}

// Lines end at "\n"; a "\r" before it belongs to the line ending.
template <typename Visit>
void for_each_line(std::string_view text, Visit visit) {
    // An empty text visits nothing, a last line without LF is still visited, and visit returning
    // false stops the walk.
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // A CR is dropped only when an LF follows it; a CR at the very end of the text stays in
        // the line.
        if (nl != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!visit(line)) return;
        if (nl == std::string_view::npos) return;
        text.remove_prefix(nl + 1);
    }
}

// Only ASCII letters are folded, and the colon must follow the name at once, so "Range :" does not
// match.
bool starts_with_range_name(std::string_view line) {
    static constexpr std::string_view kName = "range:";
    if (line.size() < kName.size()) return false;
    for (std::size_t i = 0; i < kName.size(); ++i) {
        char c = line[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kName[i]) return false;
    }
    return true;
}

}  // namespace

std::string request_target(std::string_view head_text) {
    std::string_view first;
    for_each_line(head_text, [&](std::string_view line) {
        first = line;
        return false;
    });
    // For "GET /a?b HTTP/1.1" the second word is "/a?b"; a one-word or empty first line falls
    // through to "/".
    int word = 0;
    for (std::size_t i = 0; i < first.size();) {
        if (const std::size_t n = whitespace_length(first, i); n != 0) {
            i += n;
            continue;
        }
        const std::size_t start = i;
        while (i < first.size() && whitespace_length(first, i) == 0) ++i;
        if (++word == 2) return std::string(first.substr(start, i - start));
    }
    return "/";
}

std::optional<std::string> range_value(std::string_view head_text) {
    std::optional<std::string> value;
    bool first_line = true;
    for_each_line(head_text, [&](std::string_view line) {
        if (first_line) {
            first_line = false;
            return true;
        }
        if (!starts_with_range_name(line)) return true;
        // The prefix check put a colon at index 5, so find never answers npos here.
        value = std::string(trim(line.substr(line.find(':') + 1)));
        return false;
    });
    return value;
}

std::string decoded_path(std::string_view target) {
    // For "//a%20b?x#y" this leaves "a%20b", which decodes to "a b"; an all-slash target makes
    // find_first_not_of answer npos, which min clamps to an empty path.
    target = target.substr(0, target.find('?'));
    target = target.substr(0, target.find('#'));
    target.remove_prefix(std::min(target.find_first_not_of('/'), target.size()));
    return util::percent_decode_utf8(target);
}

RequestHead parse_request_head(std::string_view bytes) {
    // The lossy conversion comes first because whitespace_length expects valid UTF-8.
    const std::string text = util::to_utf8_lossy(bytes);
    return RequestHead{request_target(text), range_value(text)};
}

}  // namespace rs::net

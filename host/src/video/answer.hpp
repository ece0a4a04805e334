#pragma once
// What the local video server answers, decided without touching a socket or a
// file, so the exact bytes can be checked on their own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rs::video {

inline constexpr std::string_view kBadRequest = "HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n";
inline constexpr std::string_view kNotFound = "HTTP/1.1 404 Not Found\r\nConnection: close\r\n\r\n";

// The file name a request target asks for: the final component of its decoded
// path. None (answered with 400) when the decoded path contains ".." anywhere or
// has no final component. Directories in the target are ignored: the folder is
// flat, and only a bare name can never point outside it.
std::optional<std::string> requested_file_name(std::string_view target);

// The answer head and the part of the file that follows it.
struct Answer {
    std::string head;
    std::uint64_t first = 0;
    std::uint64_t length = 0;
};

// 200 for the whole file without a Range value, 206 for its first satisfiable
// range, 416 (no body) otherwise.
Answer answer_for(const std::optional<std::string>& range, std::uint64_t size);

}  // namespace rs::video

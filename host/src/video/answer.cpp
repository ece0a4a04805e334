/*
 * Turns a request target into a bare file name, and a file size plus optional Range value into the
 * HTTP head and the byte span to send after it: 200 for the whole file, 206 for one range, 416
 * when none fits.
 */
#include "video/answer.hpp"

#include "net/byte_range.hpp"
#include "net/http_head.hpp"
#include "util/file_names.hpp"

namespace rs::video {
namespace {

// Content-Length is the length of the span sent, not the file size, and every answer asks to close
// the connection.
std::string body_head(std::string status_lines, std::uint64_t length) {
    status_lines += "Content-Type: video/mp4\r\nAccept-Ranges: bytes\r\nContent-Length: ";
    status_lines += std::to_string(length);
    status_lines += "\r\nConnection: close\r\n\r\n";
    return status_lines;
}

}  // namespace

std::optional<std::string> requested_file_name(std::string_view target) {
    const std::string path = net::decoded_path(target);
    if (path.find("..") != std::string::npos) return std::nullopt;
    return util::final_component(path);
}

Answer answer_for(const std::optional<std::string>& range, std::uint64_t size) {
    if (!range) return {body_head("HTTP/1.1 200 OK\r\n", size), 0, size};
    const auto chosen = net::first_satisfiable_range(*range, size);
    if (!chosen) {
        // No Content-Length and a zero span, so nothing follows the head.
        return {"HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */" + std::to_string(size) +
                    "\r\nConnection: close\r\n\r\n",
                0, 0};
    }
    // A chosen range with first 0 and last 99 of a 1000-byte file reads "bytes 0-99/1000", and the
    // body starts at first for the range's length.
    return {body_head("HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + std::to_string(chosen->first) +
                          "-" + std::to_string(chosen->last) + "/" + std::to_string(size) + "\r\n",
                      chosen->length()),
            chosen->first, chosen->length()};
}

}  // namespace rs::video

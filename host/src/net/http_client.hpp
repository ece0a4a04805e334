#pragma once
// The host's HTTP client: one blocking request whose response body is handed over
// chunk by chunk as it arrives, and whose request body may be read piece by piece
// as it leaves, so a body of any size either way passes through a fixed amount of
// memory. Call it from a thread that may block (the runtime's blocking pool).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/result.hpp"

namespace rs::net {

// A request body of a known length that is read as it is sent, straight into
// the client's own send buffer.
struct BodySource {
    std::uint64_t length = 0;
    // Fills up to room bytes at into with the next bytes of the body and answers
    // how many; 0 before length bytes were given ends the request with an error.
    std::function<Result<std::size_t>(char* into, std::size_t room)> read;
    // Back to the body's first byte, for a redirect that has it sent again.
    std::function<Result<void>()> rewind;
};

struct HttpRequest {
    std::string method = "GET";  // GET, POST, or PUT with a streamed body
    std::string url;
    std::vector<std::string> headers;  // "Name: value" lines, sent as given
    std::optional<std::string> body;   // sent as is when present
    std::optional<BodySource> streamed_body;  // sent as it is read; PUT only
    // Once set, the transfer ends with Failure::Kind::Cancelled, within about a
    // second even while no bytes arrive.
    std::shared_ptr<const std::atomic<bool>> cancel;
};

// The final response's head, after any redirects.
struct ResponseHead {
    long status = 0;
    std::optional<std::uint64_t> content_length;  // none when absent or chunked
    std::vector<std::pair<std::string, std::string>> headers;  // name and trimmed value, in order

    // The first header of that name, compared without case.
    std::optional<std::string> header(std::string_view name) const;
};

struct TransferFailure {
    enum class Kind {
        NotSent,    // no response arrived: bad URL, connection or TLS failure
        Body,       // the response started, then the transfer broke
        Stopped,    // a handler or the body source returned an error; message is its text
        Cancelled,  // the cancel flag was set
    };
    Kind kind;
    std::string message;
};

struct ResponseHandlers {
    // Called once, before the first body chunk (or at the end for an empty body).
    std::function<Result<void>(const ResponseHead&)> on_head;
    // Called for each piece of the body, in order.
    std::function<Result<void>(std::string_view chunk)> on_chunk;
};

// Runs the request to the end of the body; none on success. A handler's error
// ends the transfer at once and comes back as Kind::Stopped.
std::optional<TransferFailure> perform(const HttpRequest& request, const ResponseHandlers& handlers);

}  // namespace rs::net

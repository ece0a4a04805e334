/*
 * Turns HTTP requests into command names and command outcomes into HTTP replies. called_command
 * decides whether a request is a bridge call or an asset request. to_http consumes the outcome so
 * its payload can move into the reply.
 */
#include "bridge/wire.hpp"

#include <utility>

#include "util/percent.hpp"

namespace rs::bridge {

std::optional<std::string> called_command(std::string_view method, std::string_view path) {
    // For example, POST /__rs_ipc__/plugin%3Aapp%7Cversion yields "plugin:app|version". A GET to
    // the same path counts as an asset request.
    if (method != "POST" || !path.starts_with(kCallPathPrefix)) return std::nullopt;
    return util::percent_decode(path.substr(kCallPathPrefix.size()));
}

platform::HttpReply to_http(Outcome&& outcome) {
    // Any rejection becomes a 400 whose body is the rejection text as plain UTF-8.
    if (!outcome) return {400, "text/plain; charset=utf-8", outcome.error()};
    if (auto* bytes = std::get_if<Bytes>(&outcome.value())) {
        // The byte string is moved into the reply body, not copied.
        return {200, "application/octet-stream", std::move(bytes->data)};
    }
    // Replace rather than throw on invalid UTF-8 in a string value.
    return {200, "application/json",
            std::get<nlohmann::json>(outcome.value()).dump(-1, ' ', false,
                                                           nlohmann::json::error_handler_t::replace)};
}

}  // namespace rs::bridge

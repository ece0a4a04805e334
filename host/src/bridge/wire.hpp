#pragma once
// The bridge's wire format: a call is a POST of the JSON arguments to
// <origin>/__rs_ipc__/<percent-encoded command>; the answer is 200 with JSON or raw
// bytes, or any other status with the rejection text.
#include <optional>
#include <string>
#include <string_view>

#include "bridge/reply.hpp"
#include "platform/shell.hpp"

namespace rs::bridge {

inline constexpr std::string_view kCallPathPrefix = "/__rs_ipc__/";

// The command a request calls: the percent-decoded rest of a POST path below
// kCallPathPrefix. None for any other request, which is an asset request.
std::optional<std::string> called_command(std::string_view method, std::string_view path);

// Raw bytes move into the answer's body: an upload slice of 64 MiB is never
// copied on its way to the web view.
platform::HttpReply to_http(Outcome&& outcome);

}  // namespace rs::bridge

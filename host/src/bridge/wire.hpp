#pragma once
// The bridge's wire format: a call is a POST of the JSON arguments to
// <origin>/__rs_ipc__/<percent-encoded command>; the answer is 200 with JSON or raw
// bytes, or any other status with the rejection text.
#include <string_view>

#include "bridge/reply.hpp"
#include "platform/shell.hpp"

namespace rs::bridge {

inline constexpr std::string_view kCallPathPrefix = "/__rs_ipc__/";

platform::HttpReply to_http(const Outcome& outcome);

}  // namespace rs::bridge

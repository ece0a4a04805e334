#pragma once
// Sign-in through the system browser: the loopback listener that receives the
// provider's redirect, and the deep-link variant that only opens the browser.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <asio/io_context.hpp>
#include <nlohmann/json.hpp>

#include "net/http_head.hpp"
#include "platform/events.hpp"
#include "util/result.hpp"

namespace rs::oauth {

inline constexpr std::array<std::uint16_t, 2> kCallbackPorts{7080, 7081};
inline constexpr std::chrono::seconds kSignInDeadline{300};
inline constexpr std::size_t kRequestBufferSize = 4096;
inline constexpr std::string_view kCallbackEvent = "oauth-callback";

struct LoopbackOptions {
    std::array<std::uint16_t, 2> ports = kCallbackPorts;
    std::chrono::steady_clock::duration deadline = kSignInDeadline;
    // A connection that sends nothing for this long is closed; the listener goes
    // on waiting for the redirect.
    std::chrono::steady_clock::duration head_timeout = net::kHeadTimeout;
};

using OpenBrowser = std::function<Result<void>(const std::string& address)>;

// No redirect address, or an http(s) one, means the loopback path; any other
// scheme is a deep link back into the program.
bool takes_loopback_path(const std::optional<std::string>& redirect_uri);

// The address the browser opens on the deep-link path.
std::string deep_link_start_address(std::string_view base_url, std::string_view redirect_uri);

// The address the browser opens on the loopback path for the bound port.
std::string loopback_start_address(std::string_view base_url, std::uint16_t port);
std::string loopback_redirect(std::uint16_t port);

// Starts a sign-in: with no redirect address or an http(s) one, the loopback
// listener below; with any other, the deep-link path, which only opens the
// browser and is done at once (the result comes back later as a link of the
// program's scheme). done is called once.
void start_sign_in(asio::io_context& io, std::string base_url, const std::optional<std::string>& redirect_uri,
                   OpenBrowser open, platform::EmitEvent emit, LoopbackOptions options,
                   std::function<void(Result<void>)> done);

// Binds the listener, opens the browser and waits for the redirect, emitting
// "oauth-callback" when it arrives. Connections are served side by side; the
// first redirect answered ends the sign-in. done is called once, on an io thread.
void run_loopback_sign_in(asio::io_context& io, std::string base_url, OpenBrowser open, platform::EmitEvent emit,
                          LoopbackOptions options, std::function<void(Result<void>)> done);

// The listener's failure texts, which name the ports and the deadline it had:
// "Failed to start OAuth callback server on port 7080/7081: <cause>" and
// "OAuth login timed out after 5 minutes".
std::string bind_failure(const LoopbackOptions& options, const std::string& cause);
std::string timeout_failure(const LoopbackOptions& options);

// The answers the listener writes.
std::string success_answer();
inline constexpr std::string_view kNoContentAnswer = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";

}  // namespace rs::oauth

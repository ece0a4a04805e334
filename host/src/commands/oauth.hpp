#pragma once
// The page's start_oauth command: arguments in, oauth::start_sign_in, null or
// the rejection text out.
#include <asio/io_context.hpp>

#include "bridge/dispatcher.hpp"
#include "oauth/loopback_listener.hpp"
#include "platform/events.hpp"

namespace rs::commands {

// start_oauth: the loopback listener for http(s) redirects (or none), the
// deep-link path for the program's own scheme.
void register_oauth_command(bridge::Dispatcher& dispatcher, asio::io_context& io, oauth::OpenBrowser open,
                            platform::EmitEvent emit, oauth::LoopbackOptions options = {});

}  // namespace rs::commands

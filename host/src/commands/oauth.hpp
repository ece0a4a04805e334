#pragma once
#include <asio/io_context.hpp>

#include "bridge/dispatcher.hpp"
#include "bridge/events.hpp"
#include "oauth/loopback_listener.hpp"

namespace rs::commands {

// start_oauth: the loopback listener for http(s) redirects (or none), the
// deep-link path for the program's own scheme.
void register_oauth_command(bridge::Dispatcher& dispatcher, asio::io_context& io, oauth::OpenBrowser open,
                            bridge::EmitEvent emit, oauth::LoopbackOptions options = {});

}  // namespace rs::commands

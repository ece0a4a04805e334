#include "commands/oauth.hpp"

namespace rs::commands {

using bridge::ArgType;

void register_oauth_command(bridge::Dispatcher& dispatcher, asio::io_context& io, oauth::OpenBrowser open,
                            platform::EmitEvent emit, oauth::LoopbackOptions options) {
    dispatcher.add({"start_oauth",
                    {{"baseUrl", ArgType::String}, {"redirectUri", ArgType::OptionalString}},
                    bridge::Runs::Async,
                    [&io, open, emit, options](const bridge::Args& args, bridge::Respond respond) {
                        const auto redirect_uri = args.opt_str("redirectUri");
                        if (!oauth::takes_loopback_path(redirect_uri)) {
                            // The answer comes back later as a deep link.
                            auto opened = open(oauth::deep_link_start_address(args.str("baseUrl"), *redirect_uri));
                            if (!opened) return respond(fail("Failed to open browser: " + opened.error()));
                            return respond(bridge::Value{nullptr});
                        }
                        oauth::run_loopback_sign_in(io, args.str("baseUrl"), open, emit, options,
                                                    [respond](Result<void> result) {
                                                        if (!result) return respond(fail(result.error()));
                                                        respond(bridge::Value{nullptr});
                                                    });
                    }});
}

}  // namespace rs::commands

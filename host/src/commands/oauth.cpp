/*
 * Registers start_oauth, which starts a sign-in through oauth::start_sign_in on the given
 * io_context. The io_context, browser opener, event emitter and loopback options are bound into
 * the command. The page is answered through the completion callback: null on success, or the error
 * text.
 */
#include "commands/oauth.hpp"

namespace rs::commands {

using bridge::ArgType;

void register_oauth_command(bridge::Dispatcher& dispatcher, asio::io_context& io, oauth::OpenBrowser open,
                            platform::EmitEvent emit, oauth::LoopbackOptions options) {
    dispatcher.add({"start_oauth",
                    {{"baseUrl", ArgType::String}, {"redirectUri", ArgType::OptionalString}},
                    bridge::Runs::Async,
                    [&io, open, emit, options](const bridge::Args& args, bridge::Respond respond) {
                        // redirectUri is an empty optional when the page omitted it or sent null.
                        oauth::start_sign_in(io, args.str("baseUrl"), args.opt_str("redirectUri"), open, emit,
                                             options, [respond](Result<void> result) {
                                                 // Failure answers with the sign-in's error text, and
                                                 // success answers JSON null.
                                                 if (!result) return respond(fail(result.error()));
                                                 respond(bridge::Value{nullptr});
                                             });
                    }});
}

}  // namespace rs::commands

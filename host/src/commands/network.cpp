/*
 * Registers answers for download_video, cancel_download, ensure_video_server and export_clip that
 * reject with an "is not available in this build" text. cancel_download is the exception and
 * answers null. The same argument specs are declared for each command, so a malformed call still
 * gets the decode error first. These names can also be registered elsewhere, and Dispatcher::add
 * keeps whichever registration comes last.
 */
#include "commands/network.hpp"

namespace rs::commands {

using bridge::ArgType;

void register_network_commands(bridge::Dispatcher& dispatcher) {
    // Builds a run function that always rejects. For example, unavailable("Clip export") answers
    // "Clip export is not available in this build".
    auto unavailable = [](std::string what) {
        return [what](const bridge::Args&, bridge::Respond respond) {
            respond(fail(what + " is not available in this build"));
        };
    };
    dispatcher.add({"download_video",
                    {{"matchId", ArgType::String},
                     {"videoId", ArgType::String},
                     {"url", ArgType::String},
                     {"filename", ArgType::String}},
                    bridge::Runs::Async, unavailable("Offline download")});
    // With no downloads in this build there is nothing to cancel, so the call answers null.
    dispatcher.add({"cancel_download",
                    {{"matchId", ArgType::String}, {"videoId", ArgType::String}},
                    bridge::Runs::OnUiThread,
                    [](const bridge::Args&, bridge::Respond respond) { respond(bridge::Value{nullptr}); }});
    // Takes no arguments, so any body that parses to an object reaches the rejection.
    dispatcher.add({"ensure_video_server", {}, bridge::Runs::Async, unavailable("The local video server")});
    dispatcher.add({"export_clip",
                    {{"method", ArgType::String},
                     {"url", ArgType::String},
                     {"body", ArgType::OptionalJson},
                     {"token", ArgType::String},
                     {"filename", ArgType::String}},
                    bridge::Runs::Async, unavailable("Clip export")});
}

}  // namespace rs::commands

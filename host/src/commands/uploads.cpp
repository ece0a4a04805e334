/*
 * Registers the page's two part-upload commands over one shared set of dependencies.
 * upload_file_part reserves its request id synchronously, then sends the part on the transfer
 * pool, answering the status and etag or the failure text. cancel_file_part_upload flags a request
 * id through the same PartRequests, so it reaches a part that is queued or travelling.
 */
#include "commands/uploads.hpp"

#include <memory>
#include <optional>

#include "uploads/file_part.hpp"

namespace rs::commands {

using bridge::ArgType;
using bridge::Args;
using bridge::Respond;
using bridge::Value;
using nlohmann::json;

void register_upload_commands(bridge::Dispatcher& dispatcher, UploadCommandDeps deps) {
    // Both handlers hold this one copy, so a cancel reaches the same request table that the
    // uploads registered in.
    auto shared = std::make_shared<UploadCommandDeps>(std::move(deps));

    dispatcher.add({"upload_file_part",
                    {{"path", ArgType::String},
                     {"offset", ArgType::U64},
                     {"length", ArgType::U64},
                     {"url", ArgType::String},
                     {"requestId", ArgType::String}},
                    bridge::Runs::Async, [shared](const Args& args, Respond respond) {
                        // The id is taken before the part waits for a worker, so
                        // a cancel from then on finds it running.
                        auto ticket = shared->requests.begin(args.str("requestId"));
                        // A refused id ends the call at once, before anything is spawned.
                        if (!ticket) return respond(fail(ticket.error()));
                        // The ticket lives in a shared optional so the copied task can carry it
                        // and still release it early with reset.
                        auto held = std::make_shared<std::optional<uploads::PartTicket>>(std::move(ticket).value());
                        shared->spawn_transfer([args, held, respond = std::move(respond)] {
                            auto answer = uploads::upload_file_part(
                                {args.str("path"), args.u64("offset"), args.u64("length"), args.str("url")},
                                (*held)->flag());
                            // The id is free again by the time the page hears the answer.
                            held->reset();
                            // With an error, the rejection is sent only after the id has been
                            // released.
                            if (!answer) return respond(fail(answer.error()));
                            // A store that sent no etag yields null; for example, the answer may
                            // be {"status":200,"etag":null}.
                            json etag = answer->etag ? json(*answer->etag) : json(nullptr);
                            respond(Value{json{{"status", answer->status}, {"etag", std::move(etag)}}});
                        });
                    }});

    dispatcher.add({"cancel_file_part_upload", {{"requestId", ArgType::String}}, bridge::Runs::OnUiThread,
                    [shared](const Args& args, Respond respond) {
                        // Answered with null whatever cancel found under the id.
                        shared->requests.cancel(args.str("requestId"));
                        respond(Value{json(nullptr)});
                    }});
}

}  // namespace rs::commands

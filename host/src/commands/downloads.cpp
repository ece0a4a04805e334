#include "commands/downloads.hpp"

#include <memory>
#include <optional>

#include "downloads/download_video.hpp"

namespace rs::commands {

using bridge::ArgType;
using bridge::Args;
using bridge::Respond;
using bridge::Value;
using nlohmann::json;

void register_download_commands(bridge::Dispatcher& dispatcher, DownloadCommandDeps deps) {
    auto shared = std::make_shared<DownloadCommandDeps>(std::move(deps));

    dispatcher.add({"download_video",
                    {{"matchId", ArgType::String},
                     {"videoId", ArgType::String},
                     {"url", ArgType::String},
                     {"filename", ArgType::String}},
                    bridge::Runs::Async, [shared](const Args& args, Respond respond) {
                        downloads::VideoDownload job{args.str("matchId"), args.str("videoId"), args.str("url"),
                                                     args.str("filename")};
                        // The key is taken before the work waits for a worker, so a
                        // cancel or a second call sees it straight away.
                        auto ticket = shared->registry.begin(downloads::download_key(job.match_id, job.video_id));
                        if (!ticket) return respond(fail(ticket.error()));
                        auto held = std::make_shared<std::optional<downloads::DownloadTicket>>(
                            std::move(ticket).value());
                        shared->spawn_transfer([shared, held, job = std::move(job), respond = std::move(respond)] {
                            auto done = downloads::run_download(**held, job, shared->folder, shared->emit);
                            // Free the key before answering: the page may start the
                            // same download again as soon as it hears back.
                            held->reset();
                            if (!done) return respond(fail(done.error()));
                            respond(Value{json(nullptr)});
                        });
                    }});

    dispatcher.add({"cancel_download",
                    {{"matchId", ArgType::String}, {"videoId", ArgType::String}},
                    bridge::Runs::OnUiThread, [shared](const Args& args, Respond respond) {
                        shared->registry.cancel(downloads::download_key(args.str("matchId"), args.str("videoId")));
                        respond(Value{json(nullptr)});
                    }});
}

}  // namespace rs::commands

/*
 * Registers download_video and cancel_download over one shared set of dependencies. download_video
 * starts a transfer through downloads::start_download, which reports through the emit callback and
 * a completion callback. cancel_download cancels through the same registry by the key of matchId
 * and videoId.
 */
#include "commands/downloads.hpp"

#include <memory>

#include "downloads/download_video.hpp"

namespace rs::commands {

using bridge::ArgType;
using bridge::Args;
using bridge::Respond;
using bridge::Value;
using nlohmann::json;

void register_download_commands(bridge::Dispatcher& dispatcher, DownloadCommandDeps deps) {
    // Both command lambdas hold this one shared_ptr, so they work on the same registry. That is
    // how cancel_download can reach downloads that download_video started. It also keeps the
    // dependencies alive as long as either command exists.
    auto shared = std::make_shared<DownloadCommandDeps>(std::move(deps));

    dispatcher.add({"download_video",
                    {{"matchId", ArgType::String},
                     {"videoId", ArgType::String},
                     {"url", ArgType::String},
                     {"filename", ArgType::String}},
                    bridge::Runs::Async, [shared](const Args& args, Respond respond) {
                        // The call passes the transfer spawner and the completion callback. The
                        // page's answer comes from that callback, not from this lambda returning.
                        downloads::start_download(shared->registry,
                                                  {args.str("matchId"), args.str("videoId"), args.str("url"),
                                                   args.str("filename")},
                                                  shared->folder, shared->emit, shared->spawn_transfer,
                                                  [respond](Result<void> done) {
                                                      // Failure answers with the download's error text,
                                                      // and success answers JSON null.
                                                      if (!done) return respond(fail(done.error()));
                                                      respond(Value{json(nullptr)});
                                                  });
                    }});

    dispatcher.add({"cancel_download",
                    {{"matchId", ArgType::String}, {"videoId", ArgType::String}},
                    bridge::Runs::OnUiThread, [shared](const Args& args, Respond respond) {
                        // The answer is null whether or not a download under that key was running.
                        shared->registry.cancel(downloads::download_key(args.str("matchId"), args.str("videoId")));
                        respond(Value{json(nullptr)});
                    }});
}

}  // namespace rs::commands

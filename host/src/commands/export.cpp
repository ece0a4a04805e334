/*
 * Registers export_clip. The decoded arguments are gathered into a clip_export::ClipExport
 * request, and the export runs on the transfer pool. The answer is the saved file's path or the
 * export's error text. The shared dependencies supply the folder and the stop flag.
 */
#include "commands/export.hpp"

#include <memory>

namespace rs::commands {

using bridge::ArgType;
using bridge::Args;
using bridge::Respond;
using bridge::Value;
using nlohmann::json;

void register_export_command(bridge::Dispatcher& dispatcher, ExportCommandDeps deps) {
    auto shared = std::make_shared<ExportCommandDeps>(std::move(deps));
    dispatcher.add({"export_clip",
                    {{"method", ArgType::String},
                     {"url", ArgType::String},
                     {"body", ArgType::OptionalJson},
                     {"token", ArgType::String},
                     {"filename", ArgType::String}},
                    bridge::Runs::Async, [shared](const Args& args, Respond respond) {
                        // The arguments are copied into the request here because the Args
                        // reference is only valid during this call. The transfer task runs after
                        // this call has returned.
                        clip_export::ClipExport request{args.str("method"), args.str("url"), args.json("body"),
                                                        args.str("token"), args.str("filename")};
                        // The task captures shared, which keeps the folder resolver and stop flag
                        // alive until the export finishes. The stop flag is passed to export_clip
                        // on each run.
                        shared->spawn_transfer([shared, request = std::move(request), respond = std::move(respond)] {
                            auto saved = clip_export::export_clip(request, shared->downloads_folder, shared->stop);
                            if (!saved) return respond(fail(saved.error()));
                            // The saved path is sent back to the page as a JSON string.
                            respond(Value{json(saved->string())});
                        });
                    }});
}

}  // namespace rs::commands

#include "commands/video_server.hpp"

#include "video/video_server.hpp"

namespace rs::commands {

void register_video_server_command(bridge::Dispatcher& dispatcher, runtime::Runtime& runtime,
                                   storage::FolderResolver folder, video::PortCell& cell) {
    // On the blocking pool: resolving the folder may touch the disk, and callers
    // that arrive during a start wait there rather than on a network thread.
    dispatcher.add({"ensure_video_server", {}, bridge::Runs::Async,
                    [&runtime, &cell, folder = std::move(folder)](const bridge::Args&, bridge::Respond respond) {
                        runtime.spawn_blocking([&runtime, &cell, folder, respond = std::move(respond)] {
                            auto port = video::ensure_video_server(cell, runtime, folder);
                            if (!port) return respond(fail(port.error()));
                            respond(bridge::Value{nlohmann::json(*port)});
                        });
                    }});
}

}  // namespace rs::commands

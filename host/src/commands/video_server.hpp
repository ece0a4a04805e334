#pragma once
// The page's ensure_video_server command: video::ensure_video_server on the
// blocking pool, the port or rejection text out.
#include "bridge/dispatcher.hpp"
#include "runtime/runtime.hpp"
#include "storage/folder.hpp"
#include "video/port_cell.hpp"

namespace rs::commands {

// ensure_video_server: the port of the local video server, started on the
// runtime on first use. The program passes video::process_port_cell().
void register_video_server_command(bridge::Dispatcher& dispatcher, runtime::Runtime& runtime,
                                   storage::FolderResolver folder, video::PortCell& cell);

}  // namespace rs::commands

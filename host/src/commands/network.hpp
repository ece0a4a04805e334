#pragma once
#include "bridge/dispatcher.hpp"

namespace rs::commands {

// download_video, cancel_download, ensure_video_server and
// export_clip: their arguments are decoded here; the services behind them are
// not part of this build yet and answer so.
void register_network_commands(bridge::Dispatcher& dispatcher);

}  // namespace rs::commands

#pragma once
// The page's download commands: arguments in, downloads::start_download, the
// result or rejection text out.
#include "bridge/dispatcher.hpp"
#include "downloads/registry.hpp"
#include "platform/events.hpp"
#include "runtime/spawn.hpp"
#include "storage/folder.hpp"

namespace rs::commands {

struct DownloadCommandDeps {
    downloads::DownloadRegistry registry;
    storage::FolderResolver folder;
    platform::EmitEvent emit;
    runtime::Spawn spawn_transfer;  // each download holds one of its threads while it runs
};

// download_video and cancel_download.
void register_download_commands(bridge::Dispatcher& dispatcher, DownloadCommandDeps deps);

}  // namespace rs::commands

#pragma once
// The page's export_clip command: arguments in, clip_export::export_clip on the
// transfer pool, the saved path or rejection text out.
#include "bridge/dispatcher.hpp"
#include "export/export_clip.hpp"
#include "runtime/spawn.hpp"
#include "storage/folder.hpp"

namespace rs::commands {

struct ExportCommandDeps {
    storage::FolderResolver downloads_folder;
    runtime::Spawn spawn_transfer;  // each export holds one of its threads while it runs
    clip_export::StopFlag stop;     // set when the program quits or relaunches
};

// export_clip.
void register_export_command(bridge::Dispatcher& dispatcher, ExportCommandDeps deps);

}  // namespace rs::commands

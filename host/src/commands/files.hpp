#pragma once
// The page's file commands: arguments in, the storage functions on the blocking
// pool, their values or rejection texts out.
#include "bridge/dispatcher.hpp"
#include "runtime/spawn.hpp"
#include "storage/folder.hpp"

namespace rs::commands {

// file_size, read_file_chunk, read_file_as_base64, local_video_exists and
// delete_local_video. File work runs through spawn_blocking (the blocking pool).
void register_file_commands(bridge::Dispatcher& dispatcher, storage::FolderResolver folder,
                            runtime::Spawn spawn_blocking);

}  // namespace rs::commands

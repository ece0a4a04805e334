#pragma once
#include <functional>

#include "bridge/dispatcher.hpp"
#include "storage/folder.hpp"

namespace rs::commands {

using SpawnBlocking = std::function<void(std::function<void()>)>;

// file_size, read_file_chunk, read_file_as_base64, local_video_exists and
// delete_local_video. File work runs on the blocking pool.
void register_file_commands(bridge::Dispatcher& dispatcher, storage::FolderResolver folder,
                            SpawnBlocking spawn_blocking);

}  // namespace rs::commands

#pragma once
// The page's part-upload commands: arguments in, uploads::upload_file_part on the
// transfer pool, the store's answer or the rejection text out.
#include "bridge/dispatcher.hpp"
#include "runtime/spawn.hpp"
#include "uploads/part_requests.hpp"

namespace rs::commands {

struct UploadCommandDeps {
    uploads::PartRequests requests;  // stopped with the other transfers on quit
    runtime::Spawn spawn_transfer;   // each part holds one of its threads while it travels
};

// upload_file_part and cancel_file_part_upload.
void register_upload_commands(bridge::Dispatcher& dispatcher, UploadCommandDeps deps);

}  // namespace rs::commands

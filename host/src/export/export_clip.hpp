#pragma once
// Exporting a clip: the server renders it and the answer's body is saved in the
// user's Downloads folder under a name that overwrites nothing.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "storage/folder.hpp"
#include "util/result.hpp"

namespace rs::clip_export {

struct ClipExport {
    std::string method;  // GET or POST, any case
    std::string url;
    nlohmann::json body;  // sent as JSON unless null
    std::string token;    // bearer token; never logged
    std::string filename;
};

// Set when the program quits or relaunches: every running export ends.
using StopFlag = std::shared_ptr<const std::atomic<bool>>;

// Blocks until the clip is saved in the folder downloads resolves to (the user's
// Downloads); answers the full path it was saved under. A failure while the body
// arrives leaves the .part file. Once stop is set the export ends within about a
// second, even while no bytes arrive, with "cancelled", and leaves nothing
// behind: neither the .part file nor the name it had taken.
Result<std::filesystem::path> export_clip(const ClipExport& request, const storage::FolderResolver& downloads,
                                          const StopFlag& stop = nullptr);

}  // namespace rs::clip_export

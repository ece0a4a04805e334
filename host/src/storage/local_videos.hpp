#pragma once
// The local video folder: offline copies of match videos, addressed by file name.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "util/result.hpp"

namespace rs::storage {

// The folder joined with the final component of filename; none when the name has
// no final component.
std::optional<std::filesystem::path> local_video_path(const std::filesystem::path& folder,
                                                      std::string_view filename);

bool local_video_exists(const std::filesystem::path& folder, std::string_view filename);

Result<void> delete_local_video(const std::filesystem::path& folder, const std::string& filename);

}  // namespace rs::storage

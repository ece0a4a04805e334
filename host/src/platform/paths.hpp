#pragma once
// Per-user folders. The Linux implementation follows the XDG base-directory and
// user-dirs conventions; a Windows one uses the known folders.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "util/result.hpp"

namespace rs::platform {

// Per-user application data folder for the application identifier (the
// counterpart of roaming app data).
Result<std::filesystem::path> app_data_dir(std::string_view identifier);

// The local video folder: app data / "videos". Not created here.
Result<std::filesystem::path> local_video_dir(std::string_view identifier);

// Per-user configuration folder for the identifier (holds the window state).
Result<std::filesystem::path> app_config_dir(std::string_view identifier);

// The user's Downloads folder.
Result<std::filesystem::path> downloads_dir();

// The path this process's executable was started from. When the file has since
// been replaced (an update installed over it), the path is still the one given,
// so a restart starts the new file.
Result<std::filesystem::path> own_executable();

// The value of one entry of an XDG user-dirs.dirs file, with $HOME expanded.
std::optional<std::string> parse_user_dir(std::string_view file_text, std::string_view key,
                                          std::string_view home);

}  // namespace rs::platform

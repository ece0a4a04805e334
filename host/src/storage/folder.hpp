#pragma once
// A folder the host writes into (the local video folder, the user's Downloads),
// resolved when a command needs it and created on first use.
#include <filesystem>
#include <functional>

#include "util/result.hpp"

namespace rs::storage {

// Resolves the folder: the platform's folder for this user, or a test folder.
// Resolving never creates it.
using FolderResolver = std::function<Result<std::filesystem::path>()>;

// Creates the folder and any missing parents ("Failed to create directory: ...").
Result<void> create_folder(const std::filesystem::path& folder);

}  // namespace rs::storage

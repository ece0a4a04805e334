#pragma once
#include <filesystem>
#include <functional>

#include "util/result.hpp"

namespace rs::storage {

// Resolves the local video folder when a command needs it (the platform's folder
// for this application, or a test folder).
using LocalVideoFolder = std::function<Result<std::filesystem::path>()>;

}  // namespace rs::storage

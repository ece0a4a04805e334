#pragma once
// The system's words for a failed call, in the form every file message of the
// host ends with: "No such file or directory (os error 2)".
#include <string>
#include <system_error>

namespace rs::storage {

std::string os_error(int err);
std::string os_error(const std::error_code& error);

}  // namespace rs::storage

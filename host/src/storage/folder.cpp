/*
 * Creates the folder through the error_code overload, so a failure becomes a failed Result, not an
 * exception.
 */
#include "storage/folder.hpp"

#include <system_error>

#include "storage/os_error.hpp"

namespace rs::storage {

Result<void> create_folder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return fail("Failed to create directory: " + os_error(error));
    return {};
}

}  // namespace rs::storage

/*
 * Joins only final_component of an outside name to the folder, so no path leaves it. Existence is
 * tested with stat, and deletion uses unlink.
 */
#include "storage/local_videos.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "storage/os_error.hpp"
#include "util/file_names.hpp"

namespace rs::storage {

std::optional<std::filesystem::path> local_video_path(const std::filesystem::path& folder,
                                                      std::string_view filename) {
    auto name = util::final_component(filename);
    if (!name) return std::nullopt;
    return folder / *name;
}

bool local_video_exists(const std::filesystem::path& folder, std::string_view filename) {
    const auto path = local_video_path(folder, filename);
    struct stat st {};
    // A rejected name and any stat failure, not only a missing file, both count as absent.
    return path && ::stat(path->c_str(), &st) == 0;
}

Result<void> delete_local_video(const std::filesystem::path& folder, const std::string& filename) {
    const auto path = local_video_path(folder, filename);
    // A name with no final component, such as "/" or "a/..", is refused before any system call.
    if (!path) return fail("Invalid filename");
    if (::unlink(path->c_str()) != 0) {
        const int err = errno;  // before building the message can touch it
        return fail("Failed to delete '" + filename + "': " + os_error(err));
    }
    return {};
}

}  // namespace rs::storage

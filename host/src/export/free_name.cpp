/*
 * Chooses and claims a file name that overwrites nothing. reserve_free_name walks the base name
 * and then numbered_name candidates. It claims the first one by exclusive creation and returns it
 * wrapped in a ReservedName, which removes that placeholder on destruction unless keep was called.
 */
#include "export/free_name.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "storage/os_error.hpp"

namespace rs::clip_export {
namespace fs = std::filesystem;

// The extension starts at the last dot, so ("a.b.mp4", 3) gives "a.b (3).mp4".
std::string numbered_name(std::string_view base, unsigned n) {
    const auto dot = base.rfind('.');
    std::string_view stem = dot == std::string_view::npos ? base : base.substr(0, dot);
    if (stem.empty()) stem = "clip";
    std::string name = std::string(stem) + " (" + std::to_string(n) + ")";
    if (dot != std::string_view::npos) name += std::string(base.substr(dot));
    return name;
}

// The moved-from object is marked kept, so only the new owner can remove the file.
ReservedName::ReservedName(ReservedName&& other) noexcept : path_(std::move(other.path_)), kept_(other.kept_) {
    other.kept_ = true;
}

// Removal errors are ignored; a destructor has no way to report them.
ReservedName::~ReservedName() {
    if (kept_) return;
    std::error_code ignored;
    fs::remove(path_, ignored);
}

Result<ReservedName> reserve_free_name(const fs::path& folder, const std::string& base) {
    // n = 0 tries the base name itself, then 1 to 999: 1000 candidates in all.
    for (unsigned n = 0; n <= kMaxNameNumber; ++n) {
        fs::path candidate = folder / (n == 0 ? base : numbered_name(base, n));
        struct stat st {};
        // A name that stat finds is skipped without an attempt to open it.
        if (::stat(candidate.c_str(), &st) == 0) continue;
        // The check above keeps to names that look free; this creation is what
        // actually claims one, and loses cleanly to anyone who got there first.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return ReservedName(std::move(candidate));
        }
        // Another creator won the race for this name, so the loop moves on to the next one.
        if (errno == EEXIST) continue;
        // Any other error ends the search, since later names would likely fail the same way.
        return fail("Failed to create file: " + storage::os_error(errno));
    }
    return fail("No free file name for '" + base + "' in " + folder.string());
}

}  // namespace rs::clip_export

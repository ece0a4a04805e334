#pragma once
// A file being written under its final name + ".part", in the folder it will end
// up in, so a half-written file never carries the final name and the last step
// is a rename on the same file system.
#include <filesystem>
#include <string_view>

#include "util/result.hpp"

namespace rs::storage {

class PartFile {
public:
    // Creates or truncates destination + ".part" ("Failed to create file: ...").
    static Result<PartFile> create(std::filesystem::path destination);

    // Appends the bytes ("Failed to write file: ...").
    Result<void> write(std::string_view bytes);

    // Flushes and closes the file, then renames it over the destination, replacing
    // whatever is there ("Failed to flush file: ...", "Failed to finalize file: ...").
    // On failure the .part file stays.
    Result<void> finish();

    // Closes and deletes the .part file; a failure to delete is ignored.
    void discard();

    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& destination() const { return destination_; }

    PartFile(PartFile&& other) noexcept;
    PartFile& operator=(PartFile&&) = delete;
    PartFile(const PartFile&) = delete;
    ~PartFile();  // closes the file and leaves it

private:
    PartFile(std::filesystem::path destination, std::filesystem::path path, int fd)
        : destination_(std::move(destination)), path_(std::move(path)), fd_(fd) {}
    int close_file();

    std::filesystem::path destination_;
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace rs::storage

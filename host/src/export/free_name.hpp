#pragma once
// Picking a name in the Downloads folder that overwrites nothing: the base name if
// it is free, else "stem (n).ext" for the first free n from 1 to 999. The chosen
// name is taken at once by creating an empty file of that name exclusively, so two
// exports running at the same time (in this process or another) never pick the
// same one.
#include <filesystem>
#include <string>
#include <string_view>

#include "util/result.hpp"

namespace rs::clip_export {

inline constexpr unsigned kMaxNameNumber = 999;

// "Action_12 (2).mp4" for ("Action_12.mp4", 2); "name (1)" for ("name", 1);
// "clip (1).mp4" for (".mp4", 1).
std::string numbered_name(std::string_view base, unsigned n);

// The empty placeholder holding a chosen name. Removed when destroyed unless kept,
// so a failed export leaves no misleading empty file behind.
class ReservedName {
public:
    explicit ReservedName(std::filesystem::path path) : path_(std::move(path)) {}
    ReservedName(ReservedName&& other) noexcept;
    ReservedName& operator=(ReservedName&&) = delete;
    ReservedName(const ReservedName&) = delete;
    ~ReservedName();

    const std::filesystem::path& path() const { return path_; }
    // The real file now has the name; leave it alone.
    void keep() { kept_ = true; }

private:
    std::filesystem::path path_;
    bool kept_ = false;
};

// Takes the first free name for base in folder. Fails with "No free file name for
// '<base>' in <folder>" when the base name and all numbered ones are taken.
Result<ReservedName> reserve_free_name(const std::filesystem::path& folder, const std::string& base);

}  // namespace rs::clip_export

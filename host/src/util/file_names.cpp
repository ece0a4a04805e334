/*
 * Takes the last path component after stripping trailing separators and lone "." components, and
 * refuses empty or ".." results.
 */
#include "util/file_names.hpp"

namespace rs::util {

std::optional<std::string> final_component(std::string_view name) {
    // Drop trailing separators and "." components ("a/b/." and "a/b/" name b).
    while (!name.empty()) {
        const char last = name.back();
        if (last == '/' || last == '\\') {
            name.remove_suffix(1);
        } else if (last == '.' && (name.size() == 1 || name[name.size() - 2] == '/' ||
                                   name[name.size() - 2] == '\\')) {
            name.remove_suffix(1);
        } else {
            break;
        }
    }
    const auto sep = name.find_last_of("/\\");
    const std::string_view last = sep == std::string_view::npos ? name : name.substr(sep + 1);
    // For "a/b/./", the loop leaves "a/b", giving "b". "/" strips to empty and "x/.." ends in
    // "..", so both give none, while "..." is kept.
    if (last.empty() || last == "..") return std::nullopt;
    return std::string(last);
}

}  // namespace rs::util

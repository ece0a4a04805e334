#pragma once
// File names from outside the host, reduced to one safe component. Pure.
#include <optional>
#include <string>
#include <string_view>

namespace rs::util {

// The final component of a name read as a path: the text after the last "\" or
// "/", ignoring a trailing "." component. None for an empty name, a bare root or a
// name ending in "..", so no name can reach outside the folder it is joined to.
std::optional<std::string> final_component(std::string_view name);

}  // namespace rs::util

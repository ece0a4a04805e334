#pragma once
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rs::bridge {

// Broadcasts a host event to every listener in the page. Callable from any
// thread; a failure to deliver is not reported (the page may be reloading).
using EmitEvent = std::function<void(std::string_view event, const nlohmann::json& payload)>;

}  // namespace rs::bridge

#pragma once
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rs::bridge {

// Broadcasts a host event to every listener in the page. Callable from any
// thread; a failure to deliver is not reported (the page may be reloading).
// Payloads keep their fields in the order they were written.
using EmitEvent = std::function<void(std::string_view event, const nlohmann::ordered_json& payload)>;

}  // namespace rs::bridge

#pragma once
// Host events: how the host tells the page that something happened (a download
// made progress, a sign-in came back). The platform delivers them to the page's
// listeners; services only hold the function.
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rs::platform {

// Broadcasts a host event to every listener in the page. Callable from any
// thread; a failure to deliver is not reported (the page may be reloading).
// Payloads keep their fields in the order they were written.
using EmitEvent = std::function<void(std::string_view event, const nlohmann::ordered_json& payload)>;

// The windowing layer's own event for links of the program's scheme, whether the
// program started with them or a second process handed them over. Its payload is
// a JSON array of URL strings.
inline constexpr std::string_view kDeepLinkEvent = "deep-link://new-url";

// Files dragged onto the window from elsewhere, sent by the platform to the page
// as they go: {"type": "enter"|"over"|"leave"|"drop", "paths": [...],
// "position": {"x", "y"}}, the position in physical pixels of the web view.
inline constexpr std::string_view kDragDropEvent = "drag-drop";

}  // namespace rs::platform

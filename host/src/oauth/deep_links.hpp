#pragma once
#include <nlohmann/json.hpp>

#include "platform/events.hpp"

namespace rs::oauth {

// Handles the windowing layer's "deep-link://new-url" event: every sign-in link
// among the URLs becomes an "oauth-callback" event, in order. Anything that is
// not a JSON array of URLs is ignored.
void deliver_sign_in_links(const nlohmann::json& urls, const platform::EmitEvent& emit);

}  // namespace rs::oauth

#pragma once
// Sign-in results that come back as links of the program's own scheme (the
// deep-link path of sign-in), turned into the events the page waits for.
#include <nlohmann/json.hpp>

#include "platform/events.hpp"

namespace rs::oauth {

// Handles the windowing layer's deep-link event (platform::kDeepLinkEvent):
// every sign-in link among the URLs becomes an "oauth-callback" event, in order.
// Anything that is not a JSON array of URLs is ignored.
void deliver_sign_in_links(const nlohmann::json& urls, const platform::EmitEvent& emit);

}  // namespace rs::oauth

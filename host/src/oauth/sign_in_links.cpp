/*
 * Emits an oauth-callback event for each URL in a deep-link array that deep_link_payload accepts.
 */
#include "oauth/sign_in_links.hpp"

#include "oauth/callback_query.hpp"
#include "oauth/loopback_listener.hpp"

namespace rs::oauth {

void deliver_sign_in_links(const nlohmann::json& urls, const platform::EmitEvent& emit) {
    if (!urls.is_array()) return;
    for (const auto& url : urls) {
        // Any non-string entry drops the whole batch, so nothing is emitted.
        if (!url.is_string()) return;
    }
    for (const auto& url : urls) {
        if (auto payload = deep_link_payload(url.get_ref<const std::string&>())) emit(kCallbackEvent, *payload);
    }
}

}  // namespace rs::oauth

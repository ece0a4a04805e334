/*
 * Decides for each navigation whether the web view loads it, hands it to the system or refuses it.
 * guard_navigation connects on_decide_policy to the view's decide-policy signal with the Opener as
 * data. The handler extracts the address and whether a link was clicked, and judge_navigation,
 * which makes no GTK calls, picks the outcome.
 */
#include "platform/gtk/navigation_guard.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <iostream>
#include <string>

#include "platform/gtk/scheme_handler.hpp"

namespace rs::platform::gtk {
namespace {

constexpr std::array<std::string_view, 4> kOutsideSchemes = {"http:", "https:", "mailto:", "tel:"};

std::string lower_prefix(std::string_view text, std::size_t n) {
    std::string out(text.substr(0, n));
    // Only the first n bytes are lowercased, so "HTTPS:" matches "https:". An address shorter than
    // the scheme gives a shorter string, which fails to match.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        return FALSE;  // responses: what to do with what an allowed navigation got
    }
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string address = uri != nullptr ? uri : "";
    const bool followed_link =
        webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
    switch (judge_navigation(address, followed_link, type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)) {
        case Navigation::Allow:
            webkit_policy_decision_use(decision);
            break;
        case Navigation::OpenOutside:
            // The decision is ignored first, so the view stays where it is. The opener, passed as
            // data by guard_navigation, then gets the address, and a failure is only logged.
            webkit_policy_decision_ignore(decision);
            if (auto opened = static_cast<Opener*>(data)->open_url(address); !opened) {
                std::cerr << "rallyscope: could not open a link outside the program: " << opened.error() << "\n";
            }
            break;
        case Navigation::Refuse:
            webkit_policy_decision_ignore(decision);
            break;
    }
    // TRUE tells WebKit that this handler has made the decision.
    return TRUE;
}

}  // namespace

Navigation judge_navigation(std::string_view address, bool followed_link, bool new_window) {
    // A start-page address asked for in a new window is refused, not loaded.
    if (address.starts_with(kStartAddress)) return new_window ? Navigation::Refuse : Navigation::Allow;
    // Scripts, forms, reloads and drops never leave the origin, whatever the scheme.
    if (!followed_link) return Navigation::Refuse;
    const bool outside = std::any_of(kOutsideSchemes.begin(), kOutsideSchemes.end(), [&](std::string_view scheme) {
        return lower_prefix(address, scheme.size()) == scheme;
    });
    return outside ? Navigation::OpenOutside : Navigation::Refuse;
}

void guard_navigation(WebKitWebView* view, Opener& opener) {
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), &opener);
}

}  // namespace rs::platform::gtk

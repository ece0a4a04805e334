/*
 * Turns on WebDriver automation for a web context when the build supports it and
 * WEBKIT_INSPECTOR_SERVER is set. Each session that starts is told the program's name and version.
 * When it asks for a view, it receives the main one instead of a new window.
 */
#include "platform/gtk/automation.hpp"

#include <cstdlib>

#include "util/version.hpp"

namespace rs::platform::gtk {

bool automation_requested(bool supported) {
    return supported && std::getenv("WEBKIT_INSPECTOR_SERVER") != nullptr;
}

Automation::Automation(WebKitWebContext* context, std::string product_name, const std::string& version,
                       MainView main_view)
    : context_(context),
      product_name_(std::move(product_name)),
      version_(util::version_numbers(version).value_or(std::array<unsigned, 3>{0, 0, 0})),
      main_view_(std::move(main_view)) {
    webkit_web_context_set_automation_allowed(context_, TRUE);
    g_signal_connect(context_, "automation-started", G_CALLBACK(on_started), this);
}

// Disconnects this object's context handlers, so none reaches it after destruction.
Automation::~Automation() { g_signal_handlers_disconnect_by_data(context_, this); }

void Automation::on_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    auto* self = static_cast<Automation*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, self->product_name_.c_str());
    webkit_application_info_set_version(info, self->version_[0], self->version_[1], self->version_[2]);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), self);
}

WebKitWebView* Automation::on_create_web_view(WebKitAutomationSession*, gpointer data) {
    return static_cast<Automation*>(data)->main_view_();
}

}  // namespace rs::platform::gtk

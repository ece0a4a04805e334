#pragma once
// Being driven by WebKitWebDriver, as the desktop end-to-end suite does: when the
// build allows it and the driver started the program with WEBKIT_INSPECTOR_SERVER
// set, the web context accepts automation and every session drives the main web
// view instead of opening a window of its own.
#include <webkit2/webkit2.h>

#include <array>
#include <functional>
#include <string>

namespace rs::platform::gtk {

// True when this run is to be driven: the build supports it and the variable is set.
bool automation_requested(bool supported);

class Automation {
public:
    using MainView = std::function<WebKitWebView*()>;

    // Allows automation on the context, which must outlive this object. Sessions
    // learn the program's name and version ("1.45.0") and get the view main_view
    // answers.
    Automation(WebKitWebContext* context, std::string product_name, const std::string& version, MainView main_view);
    ~Automation();
    Automation(const Automation&) = delete;
    Automation& operator=(const Automation&) = delete;

private:
    static void on_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self);
    static WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer self);

    WebKitWebContext* context_;
    std::string product_name_;
    std::array<unsigned, 3> version_;
    MainView main_view_;
};

}  // namespace rs::platform::gtk

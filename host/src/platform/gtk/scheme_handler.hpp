#pragma once
// The program's private origin, rs-app://localhost, answered inside the process:
// each request of the web view goes to the Delegate, which says whether it is a
// bridge call (answered by call) or a page asset (answered by serve_asset). The
// scheme is registered as secure, so the pages get a secure context.
#include <webkit2/webkit2.h>

#include <string_view>

#include "platform/gtk/ui_thread.hpp"
#include "platform/shell.hpp"

namespace rs::platform::gtk {

// The address of the program's start page.
inline constexpr std::string_view kStartAddress = "rs-app://localhost/";

// Serves the scheme for every web view of the context. The delegate must outlive
// the context. Answers that come from other threads are written through ui, so
// none reaches WebKit from a worker, and none once ui is closed.
void register_app_scheme(WebKitWebContext* context, Delegate& delegate, UiQueue ui);

}  // namespace rs::platform::gtk

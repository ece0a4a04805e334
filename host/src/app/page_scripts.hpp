#pragma once
// Scripts injected into the program's pages before any page script runs.
#include <string>
#include <string_view>

namespace rs::app {

// Sets window.__RS_PLATFORM__ to the platform name as a JSON string literal.
std::string platform_global_script(std::string_view platform_name);

// Defines window.__RS_HOST__ with invoke(command, args) and listen(event, handler).
std::string host_bridge_script();

// The opener's link policy: links meant for a new window open in the system's
// default handler instead of the web view.
std::string link_click_script();

}  // namespace rs::app

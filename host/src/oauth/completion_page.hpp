#pragma once
// What the browser shows at the end of a loopback sign-in.
#include <string>

namespace rs::oauth {

// The page the browser shows after the sign-in redirect reached the program; it
// tries to close its own tab.
std::string completion_page();

}  // namespace rs::oauth

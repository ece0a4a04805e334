#pragma once
// Registration with the desktop as the handler of the program's own scheme, so a
// link of that scheme (a sign-in coming back from the browser) starts this
// executable with the link as its argument.
#include <string>

namespace rs::platform::gtk {

// Writes the user's desktop entry for this executable and makes it the scheme's
// default handler. Does nothing when the entry is already current.
void register_desktop_entry(const std::string& identifier, const std::string& product_name);

}  // namespace rs::platform::gtk

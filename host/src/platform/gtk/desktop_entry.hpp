#pragma once
// Registration with the desktop as the handler of the program's own scheme, so a
// link of that scheme (a sign-in coming back from the browser) starts this
// executable with the link as its argument.
//
// The registration is the user's one .desktop file for the identifier, and
// whichever program writes it last receives every sign-in link. So only the
// executables the build names may write it (see registering_executables in
// shell.hpp): the installed program and the one `make run` starts. Test programs,
// copies of the program and stray build folders never touch it.
#include <filesystem>
#include <string>
#include <vector>

namespace rs::platform::gtk {

// True when executable is one of registering (compared as canonical paths).
bool may_register_desktop_entry(const std::filesystem::path& executable,
                                const std::vector<std::string>& registering);

// Writes the user's desktop entry for executable and makes it the scheme's
// default handler. Does nothing when the entry is already current.
void register_desktop_entry(const std::string& identifier, const std::string& product_name,
                            const std::filesystem::path& executable);

}  // namespace rs::platform::gtk

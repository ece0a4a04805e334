#pragma once
#include <string>

namespace rs::oauth {

// The page the browser shows after the sign-in redirect reached the program.
std::string completion_page();

}  // namespace rs::oauth

#pragma once
// How a status code reads in the host's messages ("Download failed with status
// 404 Not Found"): the code and its registered reason phrase. Pure.
#include <string>

namespace rs::net {

// "404 Not Found"; "599 <unknown status code>" for a code without a registered
// reason phrase.
std::string status_text(long code);

}  // namespace rs::net

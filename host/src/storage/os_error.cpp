/*
 * Both overloads give the same text, the message and then the number, for a raw errno or a
 * std::error_code.
 */
#include "storage/os_error.hpp"

#include <cstring>

namespace rs::storage {

std::string os_error(int err) { return std::string(std::strerror(err)) + " (os error " + std::to_string(err) + ")"; }

std::string os_error(const std::error_code& error) {
    return error.message() + " (os error " + std::to_string(error.value()) + ")";
}

}  // namespace rs::storage

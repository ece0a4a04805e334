/*
 * Holds the server port once a start succeeds; the mutex lets only one start run at a time, and a
 * failed start leaves the cell empty.
 */
#include "video/port_cell.hpp"

namespace rs::video {

Result<std::uint16_t> PortCell::get_or_start(const Start& start) {
    const std::lock_guard lock(mutex_);
    if (port_) return *port_;
    auto started = start();
    if (started) port_ = *started;
    return started;
}

std::optional<std::uint16_t> PortCell::port() const {
    const std::lock_guard lock(mutex_);
    return port_;
}

PortCell& process_port_cell() {
    static PortCell cell;
    return cell;
}

}  // namespace rs::video

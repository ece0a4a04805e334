#pragma once
// The video server's port: empty until the first successful start, then fixed for
// the rest of the run.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "util/result.hpp"

namespace rs::video {

class PortCell {
public:
    using Start = std::function<Result<std::uint16_t>()>;

    // The port, after running start when none is set yet. Callers that arrive
    // during a start wait for it and share its port; a failed start leaves the
    // cell empty, so a later call starts afresh.
    Result<std::uint16_t> get_or_start(const Start& start);

    std::optional<std::uint16_t> port() const;

private:
    // Held for the whole start: a start is a bind and a post, short enough that
    // waiting on it beats any hand-off between threads.
    mutable std::mutex mutex_;
    std::optional<std::uint16_t> port_;
};

// The program's one cell; tests make their own.
PortCell& process_port_cell();

}  // namespace rs::video

#pragma once
// The local video server: plain HTTP on a loopback port that the OS picks,
// serving the files of one folder by name, with byte ranges, so the web view's
// player can stream offline copies. One request per connection.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>

#include <asio/io_context.hpp>
#include <asio/thread_pool.hpp>

#include "net/http_head.hpp"
#include "runtime/runtime.hpp"
#include "storage/folder.hpp"
#include "util/result.hpp"
#include "video/port_cell.hpp"

namespace rs::video {

struct ServerOptions {
    // sendfile(2) where the system has it. Off, every step goes through a buffer,
    // which is also what happens when a file system refuses sendfile.
    bool zero_copy = true;
    // A connection without a complete request head after this long is closed
    // without an answer.
    std::chrono::steady_clock::duration head_timeout = net::kHeadTimeout;
};

// Binds 127.0.0.1:0 and starts an accept loop on each of loops, all on that one
// port; a connection is served on the loop that accepted it. Each accept loop
// owns its listener and shares the folder, and runs until its io_context stops.
// Files are opened on the loop when that cannot block, else on blocking. The
// error is the system's text.
Result<std::uint16_t> start_video_server(std::span<asio::io_context* const> loops, asio::thread_pool& blocking,
                                         std::filesystem::path folder, ServerOptions options = {});
// The same on one io_context, which may have any number of threads.
Result<std::uint16_t> start_video_server(asio::io_context& io, asio::thread_pool& blocking,
                                         std::filesystem::path folder, ServerOptions options = {});

// The port of the server in cell, starting it on the runtime's serving loops
// (serving the resolved folder, which is not created here) when none runs yet.
// Errors are the texts the page sees.
Result<std::uint16_t> ensure_video_server(PortCell& cell, runtime::Runtime& runtime,
                                          const storage::FolderResolver& folder);

}  // namespace rs::video

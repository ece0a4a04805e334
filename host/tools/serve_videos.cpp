// Serves one folder with the program's local video server on a loopback port,
// with the program's runtime sizes, until SIGINT or SIGTERM. Prints the port.
// Used by the benchmark, which compares it with other servers.
//
//   serve_videos FOLDER [--buffered]
#include <csignal>
#include <cstring>
#include <iostream>

#include "runtime/runtime.hpp"
#include "video/video_server.hpp"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--buffered") != 0)) {
        std::cerr << "usage: serve_videos FOLDER [--buffered]\n";
        return 2;
    }
    // Blocked before the runtime's threads exist, so they inherit the mask and
    // only sigwait below sees the signals.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    rs::runtime::Runtime runtime(2, 4, 1);
    const rs::video::ServerOptions options{.zero_copy = argc == 2};
    // Where the program runs it: ensure_video_server starts it on the serving loops.
    auto port = rs::video::start_video_server(runtime.serving_loops(), runtime.blocking_pool(), argv[1], options);
    if (!port) {
        std::cerr << "serve_videos: " << port.error() << "\n";
        return 1;
    }
    std::cout << *port << std::endl;
    int signal = 0;
    sigwait(&stop, &signal);
    runtime.shutdown();
    return 0;
}

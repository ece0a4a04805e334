// Runs one video download with the host's own code, for bench/downloads:
//   download_once URL FOLDER FILENAME
// Prints the byte count, the seconds taken and the number of progress events.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "downloads/download_video.hpp"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: download_once URL FOLDER FILENAME\n");
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    rs::downloads::DownloadRegistry registry;
    std::atomic<std::uint64_t> events{0};
    std::atomic<std::uint64_t> last{0};
    const auto began = std::chrono::steady_clock::now();
    const auto done = rs::downloads::download_video(
        registry, {"bench", "video", argv[1], argv[3]}, [&folder] { return rs::Result<std::filesystem::path>(folder); },
        [&](std::string_view, const nlohmann::ordered_json& payload) {
            ++events;
            last = payload["downloaded"].get<std::uint64_t>();
        });
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    if (!done) {
        std::fprintf(stderr, "download_once: %s\n", done.error().c_str());
        return 1;
    }
    std::printf("bytes=%llu seconds=%.3f events=%llu\n", static_cast<unsigned long long>(last.load()), took.count(),
                static_cast<unsigned long long>(events.load()));
    return 0;
}

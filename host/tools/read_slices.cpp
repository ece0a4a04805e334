// Reads one file in slices the way an upload does, through the program's own
// bridge: the real dispatcher and file commands on the program's runtime sizes,
// each answer framed for the web view as the scheme handler receives it. Prints
// how far the peak resident memory rose above where it stood before the first
// slice, for bench/slices.
//
//   read_slices FILE [SLICE_BYTES]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "bridge/dispatcher.hpp"
#include "bridge/wire.hpp"
#include "commands/files.hpp"
#include "runtime/runtime.hpp"

namespace {

using nlohmann::json;

// A figure of /proc/self/status in KiB ("VmRSS", "VmHWM").
long long status_kib(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::atoll(line.c_str() + field.size() + 1);
    }
    return -1;
}

// Starts the high-water mark afresh from the present resident size.
bool reset_peak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

rs::platform::HttpReply call(const rs::bridge::Dispatcher& dispatcher, const std::string& command, const json& args) {
    std::promise<rs::bridge::Outcome> answered;
    dispatcher.dispatch(command, args.dump(), [&](rs::bridge::Outcome outcome) { answered.set_value(std::move(outcome)); });
    return rs::bridge::to_http(answered.get_future().get());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: read_slices FILE [SLICE_BYTES]\n");
        return 2;
    }
    const std::string path = argv[1];
    const std::uint64_t slice = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 64ull << 20;

    rs::runtime::Runtime runtime(2, 4, 1);
    rs::bridge::Dispatcher dispatcher({}, runtime.io_spawner());
    rs::commands::register_file_commands(
        dispatcher, [] { return rs::Result<std::filesystem::path>(rs::fail("no video folder here")); },
        runtime.blocking_spawner());

    const auto sized = call(dispatcher, "file_size", {{"path", path}});
    if (sized.status != 200) {
        std::fprintf(stderr, "read_slices: %s\n", sized.body.c_str());
        return 1;
    }
    const std::uint64_t size = json::parse(sized.body).get<std::uint64_t>();
    // One small read first, so the threads and the allocator's first arenas are
    // there before the measurement starts.
    call(dispatcher, "read_file_chunk", {{"path", path}, {"offset", 0}, {"length", 1}});
    if (!reset_peak()) {
        std::fprintf(stderr, "read_slices: cannot reset the peak resident size\n");
        return 1;
    }
    const long long before = status_kib("VmRSS");

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::uint64_t read = 0;
    for (std::uint64_t offset = 0; offset < size; offset += slice) {
        const auto reply = call(dispatcher, "read_file_chunk", {{"path", path}, {"offset", offset}, {"length", slice}});
        const std::uint64_t want = std::min(slice, size - offset);
        // The last byte of each slice, checked against the file, shows the bytes
        // came from the right place.
        char last = 0;
        if (reply.status != 200 || reply.body.size() != want ||
            ::pread(fd, &last, 1, static_cast<off_t>(offset + want - 1)) != 1 || reply.body.back() != last) {
            std::fprintf(stderr, "read_slices: wrong answer for the slice at %llu: %d, %zu bytes\n",
                         static_cast<unsigned long long>(offset), reply.status, reply.body.size());
            return 1;
        }
        read += reply.body.size();
    }
    ::close(fd);
    const long long peak = status_kib("VmHWM");
    const double growth_mib = static_cast<double>(peak - before) / 1024.0;
    std::printf("slices=%llu bytes=%llu growth_mib=%.1f slice_multiple=%.2f\n",
                static_cast<unsigned long long>((size + slice - 1) / slice), static_cast<unsigned long long>(read),
                growth_mib, growth_mib * 1024.0 * 1024.0 / static_cast<double>(slice));
    return 0;
}

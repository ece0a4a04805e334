/*
 * Runs the video server on a real runtime against a temporary folder and checks it over loopback
 * TCP with raw request bytes, comparing each reply head and body byte for byte. Site lays out the
 * files, Server starts the server and keeps its port, and ask opens one connection, sends the
 * request, reads until the server closes and splits the reply at the blank line. The fixture tests
 * run twice through a bool parameter that sets zero_copy, so both copy modes meet the same cases.
 * Further tests cover the name taken from a target, the cached open, PortCell's single start and
 * the ensure_video_server command reached through the dispatcher.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <utility>
#include <vector>

#include "bridge/dispatcher.hpp"
#include "commands/video_server.hpp"
#include "runtime/runtime.hpp"
#include "video/answer.hpp"
#include "video/port_cell.hpp"
#include "video/video_file.hpp"
#include "video/video_server.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using rs::video::PortCell;
using rs::video::ServerOptions;

// Bound on each single poll in read_to_end: a server that sends nothing for 10 s fails the test
// instead of hanging it.
constexpr int kWaitMs = 10000;

// Byte i of a test video: varies, so a body from the wrong offset shows.
char video_byte(std::uint64_t i) { return static_cast<char>((i * 7 + 3) % 251); }

// Builds the bytes at offsets first to first+count-1, so video_bytes(900, 100) is exactly what a
// request for bytes 900-999 must return; byte 0 is 3 and byte 1 is 10.
std::string video_bytes(std::uint64_t first, std::uint64_t count) {
    std::string out;
    for (std::uint64_t i = first; i < first + count; ++i) out += video_byte(i);
    return out;
}

// Binary mode keeps the bytes unchanged; the temporary stream is closed at the end of the
// statement, so the file is complete before any server reads it.
void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct TempFolder {
    fs::path root;
    // mkdtemp fills in the XXXXXX in place and creates the folder, which is why a mutable copy of
    // the pattern is handed to it.
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "rs-video-XXXXXX").string();
        root = mkdtemp(pattern.data());
    }
    // The error_code overload keeps the destructor from throwing when removal fails.
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

// Owns one descriptor and closes it on destruction; a move leaves the source at -1, so only one
// owner ever closes it, and copying is deleted for the same reason.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(Fd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

Fd connect_to(std::uint16_t port) {
    Fd s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(s.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return s;
}

// Loops because send may take only part of the bytes; MSG_NOSIGNAL turns a write to a closed peer
// into an error return instead of a SIGPIPE that would end the test process.
void send_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return;  // the server may answer and close before reading it all
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Reads until the server closes; a reset after the answer counts as closed.
// Fails the test instead of hanging when the server goes quiet.
std::string read_to_end(int fd, std::size_t limit = SIZE_MAX) {
    std::string out;
    char buffer[65536];
    // With a limit the loop stops after exactly that many bytes, because each recv asks for at
    // most what is still missing; a caller can read just a head and leave the body waiting in the
    // socket.
    while (out.size() < limit) {
        pollfd p{fd, POLLIN, 0};
        // poll gives 0 on timeout and -1 on error, so anything but 1 ends the read with a failure.
        if (::poll(&p, 1, kWaitMs) != 1) {
            ADD_FAILURE() << "no answer within " << kWaitMs << " ms";
            break;
        }
        const ssize_t n = ::recv(fd, buffer, std::min(sizeof buffer, limit - out.size()), 0);
        // Zero is an orderly close and a negative result covers a reset; both end the read,
        // keeping what already arrived.
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

struct Reply {
    std::string head;  // up to and including the blank line
    std::string body;
};

// The head keeps its terminating CRLFCRLF (end + 4). Without a blank line the whole input becomes
// the head, so an empty reply gives two empty strings.
Reply split(const std::string& raw) {
    const auto end = raw.find("\r\n\r\n");
    if (end == std::string::npos) return {raw, ""};
    return {raw.substr(0, end + 4), raw.substr(end + 4)};
}

// One connection per request, since every expected head carries Connection: close and the read
// runs until the server closes.
Reply ask(std::uint16_t port, std::string_view request) {
    Fd s = connect_to(port);
    send_all(s.fd, request);
    return split(read_to_end(s.fd));
}

// Each extra line must end in CRLF itself; the final CRLF added here forms the blank line that
// ends the head.
std::string get(std::string_view target, std::string_view extra_lines = "") {
    return "GET " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + std::string(extra_lines) + "\r\n";
}

// Heads are compared as whole strings, so the header order and spelling here must match the
// server's exactly.
std::string ok_head(std::uint64_t length) {
    return "HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nAccept-Ranges: bytes\r\nContent-Length: " +
           std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

// Content-Length counts the inclusive range: first 900 and last 999 give 100.
std::string partial_head(std::uint64_t first, std::uint64_t last, std::uint64_t size) {
    return "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + std::to_string(first) + "-" +
           std::to_string(last) + "/" + std::to_string(size) +
           "\r\nContent-Type: video/mp4\r\nAccept-Ranges: bytes\r\nContent-Length: " +
           std::to_string(last - first + 1) + "\r\nConnection: close\r\n\r\n";
}

// No Content-Length line, and the expected body is empty; the total size follows the star.
std::string unsatisfiable_head(std::uint64_t size) {
    return "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */" + std::to_string(size) +
           "\r\nConnection: close\r\n\r\n";
}

// The byte lengths of these two heads are pinned at the end of AnswersWithExactHeadsAndBodies (47
// and 45).
const std::string kBadRequest = "HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n";
const std::string kNotFound = "HTTP/1.1 404 Not Found\r\nConnection: close\r\n\r\n";

// A served folder beside a file that must never be reachable from it:
//   <root>/secret, <root>/videos/{video.mp4 (1000 bytes), empty.mp4, sub/inner.mp4}
struct Site {
    TempFolder temp;
    fs::path folder = temp.root / "videos";
    const std::string secret = "top secret bytes";

    // secret sits one level above the served folder. video.mp4.part shows that a suffixed name is
    // served like any other file.
    Site() {
        fs::create_directories(folder / "sub");
        write_file(temp.root / "secret", secret);
        write_file(folder / "video.mp4", video_bytes(0, 1000));
        write_file(folder / "empty.mp4", "");
        write_file(folder / "sub" / "inner.mp4", "inner");
        write_file(folder / "video.mp4.part", "partial");
    }

    // A sparse file: sendfile and pread both see zeros.
    void make_large(const std::string& name, std::uint64_t size) const {
        // ftruncate extends the new, empty file to the full size without writing any data.
        Fd f(::open((folder / name).c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600));
        ASSERT_EQ(::ftruncate(f.fd, static_cast<off_t>(size)), 0);
    }
};

struct Server {
    rs::runtime::Runtime runtime;
    std::uint16_t port = 0;

    // port stays 0 when the start fails, which tests check before using it.
    Server(const fs::path& folder, ServerOptions options = {}, unsigned io_threads = 2) : runtime(io_threads, 2, 1) {
        auto started = rs::video::start_video_server(runtime.io(), runtime.blocking_pool(), folder, options);
        EXPECT_TRUE(started.ok()) << started.error();
        if (started) port = *started;
    }
};

class VideoServer : public ::testing::TestWithParam<bool> {
protected:
    // The test parameter chooses zero_copy; the suite names the two runs sendfile and buffered.
    ServerOptions options() const { return ServerOptions{.zero_copy = GetParam()}; }
};

INSTANTIATE_TEST_SUITE_P(CopyModes, VideoServer, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "sendfile" : "buffered"; });

TEST_P(VideoServer, AnswersWithExactHeadsAndBodies) {
    Site site;
    Server server(site.folder, options());
    ASSERT_NE(server.port, 0);
    const std::string whole = video_bytes(0, 1000);
    // Range cases as the table expects them: an open end or an end past the file stops at 999;
    // -100 means the last 100 bytes; only the first of several ranges or Range headers is served.
    // The header name matches in any case but the unit Bytes does not; a reversed range, -0, an
    // empty value or any range on an empty file gets 416. Query and fragment are dropped, earlier
    // path components are ignored, and a POST is served like a GET.
    struct Case {
        std::string request;
        std::string head;
        std::string body;
    } cases[] = {
        {get("/video.mp4"), ok_head(1000), whole},
        {get("/v.mp4?x=1#y"), kNotFound, ""},
        {get("/video.mp4?x=1#y"), ok_head(1000), whole},
        {get("/x/y/video.mp4"), ok_head(1000), whole},  // only the final component counts
        {get("/empty.mp4"), ok_head(0), ""},
        {get("/video.mp4.part"), ok_head(7), "partial"},  // suffixes are names like any other
        {"POST /video.mp4 HTTP/1.0\r\n\r\n", ok_head(1000), whole},
        {get("/video.mp4", "Range: bytes=0-\r\n"), partial_head(0, 999, 1000), whole},
        {get("/video.mp4", "Range: bytes=-100\r\n"), partial_head(900, 999, 1000), video_bytes(900, 100)},
        {get("/video.mp4", "Range: bytes=900-5000\r\n"), partial_head(900, 999, 1000), video_bytes(900, 100)},
        {get("/video.mp4", "Range: bytes=10-19\r\n"), partial_head(10, 19, 1000), video_bytes(10, 10)},
        {get("/video.mp4", "RANGE: bytes=5-5\r\n"), partial_head(5, 5, 1000), video_bytes(5, 1)},
        {get("/video.mp4", "Range: bytes=0-1,5-6\r\n"), partial_head(0, 1, 1000), video_bytes(0, 2)},
        {get("/video.mp4", "Range: bytes=1-1\r\nRange: bytes=2-2\r\n"), partial_head(1, 1, 1000), video_bytes(1, 1)},
        {get("/video.mp4", "Range: bytes=1000-\r\n"), unsatisfiable_head(1000), ""},
        {get("/video.mp4", "Range: Bytes=0-1\r\n"), unsatisfiable_head(1000), ""},
        {get("/video.mp4", "Range: bytes=5-3\r\n"), unsatisfiable_head(1000), ""},
        {get("/video.mp4", "Range: bytes=-0\r\n"), unsatisfiable_head(1000), ""},
        {get("/video.mp4", "Range:\r\n"), unsatisfiable_head(1000), ""},
        {get("/empty.mp4", "Range: bytes=0-\r\n"), unsatisfiable_head(0), ""},
        {get("/"), kBadRequest, ""},
        {"\r\n\r\n", kBadRequest, ""},
        {get("/missing.mp4"), kNotFound, ""},
    };
    for (const auto& c : cases) {
        const Reply reply = ask(server.port, c.request);
        EXPECT_EQ(reply.head, c.head) << c.request;
        EXPECT_EQ(reply.body, c.body) << c.request;
    }
    // Pins the exact byte length of the two fixed error heads.
    EXPECT_EQ(kBadRequest.size(), 47u);
    EXPECT_EQ(kNotFound.size(), 45u);
}

TEST_P(VideoServer, NeverServesAFileOutsideTheFolder) {
    Site site;
    Server server(site.folder, options());
    // Percent escapes and backslashes are decoded before the last component is taken, so encoded
    // dot-dot forms are refused with 400. "/%2Fetc%2Fpasswd" and "//etc/passwd" only look for
    // passwd inside the folder, and secret, one level up, is never reached.
    struct Case {
        const char* target;
        const std::string& head;
    } cases[] = {
        {"/..%2Fsecret", kBadRequest},
        {"/%2e%2e/secret", kBadRequest},
        {"/%2E%2E%2Fsecret", kBadRequest},
        {"/a/../../secret", kBadRequest},
        {"/..\\secret", kBadRequest},
        {"/%5C..%5Csecret", kBadRequest},
        {"/..", kBadRequest},
        {"/video.mp4..", kBadRequest},  // ".." anywhere
        {"/sub", kNotFound},            // a folder is not a video
        {"/sub/", kNotFound},
        {"/sub/.", kNotFound},
        {"/.", kBadRequest},
        {"/%2Fetc%2Fpasswd", kNotFound},  // read as the name "passwd" in the folder
        {"//etc/passwd", kNotFound},
        {"/secret", kNotFound},
        {"/video.mp4%00.txt", kNotFound},  // a NUL must not cut the name short
        {"/%FF", kBadRequest},             // no UTF-8 path at all
    };
    // None of these error answers carries a body.
    for (const auto& c : cases) {
        const Reply reply = ask(server.port, get(c.target));
        EXPECT_EQ(reply.head, c.head) << c.target;
        EXPECT_EQ(reply.body, "") << c.target;
    }
}

TEST_P(VideoServer, StopsWhenTheFileShrinksWhileServing) {
    Site site;
    // 64 MiB of sparse file, so the server is still sending when the file is cut to zero length.
    const std::uint64_t size = 64ull << 20;  // well past what socket buffers hold
    site.make_large("big.mp4", size);
    Server server(site.folder, options());
    Fd s = connect_to(server.port);
    send_all(s.fd, get("/big.mp4"));
    // Reading exactly the head's length leaves the body unread in the socket, so the truncate
    // below lands while the server is mid-body.
    const std::string head_part = read_to_end(s.fd, ok_head(size).size());
    ASSERT_EQ(head_part, ok_head(size));
    ASSERT_EQ(::truncate((site.folder / "big.mp4").c_str(), 0), 0);
    const std::string body = read_to_end(s.fd);  // must end, not hang
    // The body ends short of the announced size, because the connection is closed instead of being
    // padded or held open.
    EXPECT_LT(body.size(), size);
}

// Each block closes its socket when its scope ends; the request at the end shows the server still
// answers after all of them.
TEST_P(VideoServer, KeepsServingWhenClientsMisbehave) {
    Site site;
    site.make_large("big.mp4", 32ull << 20);
    Server server(site.folder, options());

    {  // connects and closes without a word
        Fd s = connect_to(server.port);
    }
    {  // goes away mid-body, with a reset
        Fd s = connect_to(server.port);
        send_all(s.fd, get("/big.mp4"));
        read_to_end(s.fd, 100000);
        // Linger on with a zero timeout makes the close at the end of the block send a reset
        // instead of a normal FIN.
        const linger hard{1, 0};
        ::setsockopt(s.fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    }
    {  // half-closes after the request, then goes away mid-body: the server's
       // socket is in CLOSE_WAIT, so its next send fails with EPIPE and SIGPIPE
        Fd s = connect_to(server.port);
        send_all(s.fd, get("/big.mp4"));
        ::shutdown(s.fd, SHUT_WR);
        read_to_end(s.fd, 100000);
    }
    {  // goes away mid-body, politely
        Fd s = connect_to(server.port);
        send_all(s.fd, get("/big.mp4"));
        read_to_end(s.fd, 100000);
    }
    {  // a head past the limit, never finished
        Fd s = connect_to(server.port);
        // 20000 filler bytes and no blank line; the expected full 200 answer shows that the
        // request line and Host in the part that was read are enough to serve it.
        send_all(s.fd, "GET /video.mp4 HTTP/1.1\r\nX-Filler: " + std::string(20000, 'a'));
        const Reply reply = split(read_to_end(s.fd));
        EXPECT_EQ(reply.head, ok_head(1000));  // the first line was in the part that was read
    }
    {  // a head in pieces, and a peer that stops sending without a blank line
        Fd s = connect_to(server.port);
        // The sleep makes the head arrive in two reads; SHUT_WR then ends the stream without a
        // blank line, and the range on the unfinished last line is still honoured.
        send_all(s.fd, "GET /vid");
        std::this_thread::sleep_for(20ms);
        send_all(s.fd, "eo.mp4 HTTP/1.1\r\nRange: bytes=3-4");
        ::shutdown(s.fd, SHUT_WR);
        const Reply reply = split(read_to_end(s.fd));
        EXPECT_EQ(reply.head, partial_head(3, 4, 1000));
        EXPECT_EQ(reply.body, video_bytes(3, 2));
    }
    {  // bytes that are not UTF-8 anywhere in the head
        // The expected 404 shows that a head full of invalid bytes is still parsed and answered,
        // not dropped.
        const Reply reply = ask(server.port, "\xFF\xFE /video.mp4\xC0 \x80\r\nRange: \xFF\r\n\r\n");
        EXPECT_EQ(reply.head, kNotFound);
    }
    // Runs after every misbehaving client above, on the same server.
    const Reply after = ask(server.port, get("/video.mp4", "Range: bytes=0-9\r\n"));
    EXPECT_EQ(after.head, partial_head(0, 9, 1000));
    EXPECT_EQ(after.body, video_bytes(0, 10));
}

// One network thread: a connection that waited on its client while holding the
// thread would stall every other request here.
TEST_P(VideoServer, SlowAndSilentClientsDelayNoOne) {
    Site site;
    site.make_large("big.mp4", 64ull << 20);
    // One io thread. silent never sends, and stalled asks for 64 MiB and never reads. Both stay
    // open until the end of the test, while eight parallel requests must all be answered.
    Server server(site.folder, options(), 1);
    Fd silent = connect_to(server.port);
    Fd stalled = connect_to(server.port);
    send_all(stalled.fd, get("/big.mp4"));
    std::this_thread::sleep_for(50ms);  // let it fill the socket buffers

    std::vector<std::future<Reply>> replies;
    for (int i = 0; i < 8; ++i) {
        replies.push_back(std::async(std::launch::async, [&, i] {
            // Client i asks from offset i*100 to the end: for i = 3 the server must send 300-999,
            // 700 bytes.
            return ask(server.port, get("/video.mp4", "Range: bytes=" + std::to_string(i * 100) + "-\r\n"));
        }));
    }
    for (int i = 0; i < 8; ++i) {
        const Reply reply = replies[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(reply.head, partial_head(static_cast<std::uint64_t>(i) * 100, 999, 1000));
        EXPECT_EQ(reply.body, video_bytes(static_cast<std::uint64_t>(i) * 100, 1000 - i * 100ull));
    }
}

// A client that connects and says nothing, or stops half way through its head,
// is closed without an answer once the head timeout has passed; the others are
// served all along.
TEST_P(VideoServer, ClosesClientsThatNeverFinishTheirHead) {
    Site site;
    ServerOptions short_wait = options();
    // A 300 ms head timeout keeps the test short; read_to_end then waits up to 10 s for the close.
    short_wait.head_timeout = 300ms;
    Server server(site.folder, short_wait, 1);
    Fd silent = connect_to(server.port);
    Fd halfway = connect_to(server.port);
    send_all(halfway.fd, "GET /video.mp4 HTTP/1.1\r\nRange: bytes=0-");

    const Reply served = ask(server.port, get("/video.mp4", "Range: bytes=0-9\r\n"));
    EXPECT_EQ(served.head, partial_head(0, 9, 1000));
    EXPECT_EQ(served.body, video_bytes(0, 10));
    // An empty read means the server closed without sending a single byte.
    EXPECT_EQ(read_to_end(silent.fd), "");
    EXPECT_EQ(read_to_end(halfway.fd), "");
    // The default options use rs::net::kHeadTimeout.
    EXPECT_EQ(ServerOptions{}.head_timeout, rs::net::kHeadTimeout);
}

// As the program runs it: one listener per serving loop of the runtime, all on
// one port, the kernel spreading connections over them.
TEST(VideoServerLoops, EveryListenerOnThePortAnswers) {
    Site site;
    rs::runtime::Runtime runtime(2, 2, 1);
    const auto loops = runtime.serving_loops();
    ASSERT_EQ(loops.size(), 2u);
    // This overload takes the runtime's serving loops instead of one io context; both loops must
    // be answering, so 32 parallel clients each ask for bytes i to i+9.
    const auto port = rs::video::start_video_server(loops, runtime.blocking_pool(), site.folder);
    ASSERT_TRUE(port.ok()) << port.error();

    std::vector<std::future<Reply>> replies;
    for (int i = 0; i < 32; ++i) {
        replies.push_back(std::async(std::launch::async, [&, i] {
            return ask(*port, get("/video.mp4", "Range: bytes=" + std::to_string(i) + "-" + std::to_string(i + 9) + "\r\n"));
        }));
    }
    for (int i = 0; i < 32; ++i) {
        const Reply reply = replies[static_cast<std::size_t>(i)].get();
        const auto first = static_cast<std::uint64_t>(i);
        EXPECT_EQ(reply.head, partial_head(first, first + 9, 1000));
        EXPECT_EQ(reply.body, video_bytes(first, 10));
    }
}

TEST(VideoServerLarge, ServesLargeRangesExactly) {
    // Past several copy steps, from an offset inside a step, in both copy modes.
    Site site;
    // 196731 bytes. The range 70000-200000 starts inside the second 65536-byte step and is cut at
    // the last byte, 196730, giving 126731 bytes.
    const std::uint64_t size = 3 * 65536 + 123;
    write_file(site.folder / "long.mp4", video_bytes(0, size));
    for (const bool zero_copy : {true, false}) {
        Server server(site.folder, ServerOptions{.zero_copy = zero_copy});
        Reply reply = ask(server.port, get("/long.mp4"));
        EXPECT_EQ(reply.head, ok_head(size));
        // EXPECT_TRUE on the comparison keeps a mismatch from printing two strings of about 190
        // KiB.
        EXPECT_TRUE(reply.body == video_bytes(0, size)) << "whole file, zero_copy " << zero_copy;
        reply = ask(server.port, get("/long.mp4", "Range: bytes=70000-200000\r\n"));
        EXPECT_EQ(reply.head, partial_head(70000, 196730, size));
        EXPECT_TRUE(reply.body == video_bytes(70000, 126731)) << "range, zero_copy " << zero_copy;
    }
}

// Whether this kernel has openat2 with RESOLVE_CACHED (Linux 5.12).
bool kernel_has_cached_opens() {
    // Reads major.minor from the release string: a release starting 5.4 gives false, and any major
    // above 5 gives true.
    utsname system{};
    int major = 0;
    int minor = 0;
    return ::uname(&system) == 0 && std::sscanf(system.release, "%d.%d", &major, &minor) == 2 &&
           (major > 5 || (major == 5 && minor >= 12));
}

// The open made on an io thread says what the blocking one says, for each kind
// of name; once the blocking open has brought a path into the cache, the quick
// one takes it.
TEST(VideoFile, CachedOpenAgreesWithTheBlockingOne) {
    Site site;
    // A named pipe adds a file that is neither a regular file nor a folder to the names below.
    ASSERT_EQ(::mkfifo((site.folder / "pipe.mp4").c_str(), 0600), 0);
    for (const char* name : {"video.mp4", "empty.mp4", "missing.mp4", "sub", "pipe.mp4", "video.mp4/x"}) {
        const fs::path path = site.folder / name;
        // The blocking open runs first, so the path is already cached when the quick open tries
        // it.
        const rs::video::OpenedVideo slow = rs::video::open_video(path);
        const auto quick = rs::video::open_cached_video(path);
        if (!quick) {
            // The quick open gave no answer, which must not happen on a kernel that supports it
            // when the blocking open succeeded.
            EXPECT_FALSE(kernel_has_cached_opens() && slow.status == rs::video::OpenStatus::Opened) << name;
            continue;
        }
        EXPECT_EQ(quick->status, slow.status) << name;
        EXPECT_EQ(quick->file.size(), slow.file.size()) << name;
        EXPECT_EQ(quick->file.fd() >= 0, slow.file.fd() >= 0) << name;
    }
    // The length 13 keeps the embedded NUL in the string; NotFound shows the name is not cut at
    // "video.mp4".
    const auto with_nul = rs::video::open_cached_video(site.folder / std::string("video.mp4\0.txt", 13));
    ASSERT_TRUE(with_nul.has_value());
    EXPECT_EQ(with_nul->status, rs::video::OpenStatus::NotFound);
}

// The name is the last component after percent-decoding, with backslash as a separator and the
// query dropped; a trailing slash is skipped ("/sub/" gives "sub"), while "/", any ".." and
// invalid UTF-8 give no name.
TEST(VideoServerName, RequestedFileName) {
    struct Case {
        const char* target;
        std::optional<std::string> name;
    } cases[] = {
        {"/video.mp4", "video.mp4"},
        {"/x/y/video.mp4?t=1", "video.mp4"},
        {"/a\\b.mp4", "b.mp4"},
        {"/match%201.mp4", "match 1.mp4"},
        {"/caf%C3%A9.mp4", "caf\xC3\xA9.mp4"},
        {"/", std::nullopt},
        {"/sub/", "sub"},
        {"/..%2Fsecret", std::nullopt},
        {"/a..b.mp4", std::nullopt},
        {"/%FF", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(rs::video::requested_file_name(c.target), c.name) << c.target;
}

TEST(PortCell, ConcurrentCallersShareOneStart) {
    PortCell cell;
    std::atomic<int> starts = 0;
    // The 50 ms sleep keeps the start running while the other seven calls arrive, so they overlap
    // it.
    const PortCell::Start start = [&]() -> rs::Result<std::uint16_t> {
        ++starts;
        std::this_thread::sleep_for(50ms);
        return std::uint16_t{4242};
    };
    std::vector<std::future<rs::Result<std::uint16_t>>> calls;
    for (int i = 0; i < 8; ++i) calls.push_back(std::async(std::launch::async, [&] { return cell.get_or_start(start); }));
    for (auto& call : calls) {
        const auto port = call.get();
        ASSERT_TRUE(port.ok());
        EXPECT_EQ(*port, 4242);
    }
    // Eight callers, one start.
    EXPECT_EQ(starts.load(), 1);
}

TEST(PortCell, FailedStartLeavesItEmpty) {
    PortCell cell;
    // A failed start hands its error to the caller and leaves the cell empty, so the next call
    // starts again; once a port is stored, later starts are not used.
    const auto failed = cell.get_or_start([]() -> rs::Result<std::uint16_t> { return rs::fail("no"); });
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), "no");
    EXPECT_FALSE(cell.port().has_value());
    EXPECT_EQ(*cell.get_or_start([] { return rs::Result<std::uint16_t>(7); }), 7);
    EXPECT_EQ(*cell.get_or_start([] { return rs::Result<std::uint16_t>(8); }), 7);  // fixed from now on
}

// The command as the page calls it, through the dispatcher, on a real runtime.
struct CommandHost {
    rs::runtime::Runtime runtime{2, 4, 1};
    rs::bridge::Dispatcher dispatcher{{}, runtime.io_spawner()};
    PortCell cell;
    std::atomic<int> resolves = 0;
    // Starts true, so the first command call fails before any server starts.
    std::atomic<bool> resolver_fails = true;
    fs::path folder;

    // The resolver counts every call in resolves and fails while resolver_fails is set.
    explicit CommandHost(fs::path served) : folder(std::move(served)) {
        rs::commands::register_video_server_command(
            dispatcher, runtime,
            [this]() -> rs::Result<fs::path> {
                ++resolves;
                if (resolver_fails) return rs::fail("no data folder");
                return folder;
            },
            cell);
    }

    // Dispatches with empty arguments and waits at most 10 s, turning a missing answer into the
    // failure "<no answer>".
    rs::bridge::Outcome call() {
        std::promise<rs::bridge::Outcome> answer;
        dispatcher.dispatch("ensure_video_server", "", [&](rs::bridge::Outcome o) { answer.set_value(std::move(o)); });
        auto future = answer.get_future();
        if (future.wait_for(10s) != std::future_status::ready) return rs::fail("<no answer>");
        return future.get();
    }
};

TEST(EnsureVideoServer, RetriesAfterAFailedStartThenKeepsItsPort) {
    Site site;
    CommandHost host(site.folder);

    const auto failed = host.call();
    ASSERT_FALSE(failed.ok());
    // The resolver's message comes back behind the command's own prefix.
    EXPECT_EQ(failed.error(), "Failed to resolve app data dir: no data folder");

    host.resolver_fails = false;
    std::vector<std::future<rs::bridge::Outcome>> calls;
    // Six parallel calls after the failure: all must succeed and report one same port.
    for (int i = 0; i < 6; ++i) calls.push_back(std::async(std::launch::async, [&] { return host.call(); }));
    std::optional<nlohmann::json> port;
    for (auto& call : calls) {
        auto outcome = call.get();
        ASSERT_TRUE(outcome.ok()) << outcome.error();
        const auto& value = std::get<nlohmann::json>(*outcome);
        ASSERT_TRUE(value.is_number_unsigned());
        // The value must be a real TCP port number.
        EXPECT_GE(value.get<int>(), 1);
        EXPECT_LE(value.get<int>(), 65535);
        if (port) {
            EXPECT_EQ(value, *port);
        }
        port = value;
    }
    // Two resolves: the first call's failure, then one shared start for all six calls.
    EXPECT_EQ(host.resolves.load(), 2);  // the failure, then the one start

    // A range of -1 asks for the last byte, 999.
    const Reply reply = ask(port->get<std::uint16_t>(), get("/video.mp4", "Range: bytes=-1\r\n"));
    EXPECT_EQ(reply.head, partial_head(999, 999, 1000));
    EXPECT_EQ(reply.body, video_bytes(999, 1));
}

TEST(EnsureVideoServer, DoesNotCreateTheFolder) {
    TempFolder temp;
    // The served folder does not exist yet: the command still succeeds, does not create it, and
    // every request gets 404.
    CommandHost host(temp.root / "not-yet");
    host.resolver_fails = false;
    const auto outcome = host.call();
    ASSERT_TRUE(outcome.ok()) << outcome.error();
    EXPECT_FALSE(fs::exists(temp.root / "not-yet"));
    const Reply reply = ask(std::get<nlohmann::json>(*outcome).get<std::uint16_t>(), get("/video.mp4"));
    EXPECT_EQ(reply.head, kNotFound);
}

}  // namespace

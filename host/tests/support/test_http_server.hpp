#pragma once
// A real HTTP/1.1 server on loopback for tests: each path answers the way the
// test configured it, and every request that arrived is kept for inspection.
// One request per connection; every answer closes the connection.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

namespace rs::testing {

struct Route {
    enum class Framing {
        Length,   // Content-Length
        Chunked,  // Transfer-Encoding: chunked
        Close,    // neither: the body ends when the connection closes
    };

    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    Framing framing = Framing::Length;
    std::size_t piece = 0;               // body bytes per write; 0 sends it in one
    std::chrono::milliseconds delay{0};  // pause before each piece
    // Send this many body bytes, then nothing more while the client stays
    // connected, for up to 15 s (the announced length still covers the whole body).
    std::optional<std::size_t> stall_after;
    // Send this many body bytes, then close the connection.
    std::optional<std::size_t> cut_after;
    // Read none of the request's body and never answer, for up to 15 s: a
    // client sending one stays mid-transfer. The request is recorded, without
    // its body, as soon as its head has arrived.
    bool hold_request_body = false;

    static Route ok(std::string body);
    static Route chunked(std::string body, std::size_t piece);
    static Route close_delimited(std::string body);
    static Route slow(std::string body, std::size_t piece, std::chrono::milliseconds delay);
    static Route stalled(std::string body, std::size_t sent_before_stall);
    static Route cut(std::string body, std::size_t sent_before_close);
    static Route with_status(int status, std::string body = {});
    static Route redirect(int status, std::string location);
    static Route holding_request_body();
};

struct RecordedRequest {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name, compared without case.
    std::optional<std::string> header(std::string_view name) const;
};

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Paths without a route answer 404.
    void route(std::string path, Route route);
    std::string url(std::string_view path) const;
    unsigned short port() const { return port_; }
    std::vector<RecordedRequest> requests() const;

    struct State;

private:
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    unsigned short port_ = 0;
    std::shared_ptr<State> state_;
    std::thread thread_;
};

// n bytes of a repeating, position-dependent pattern, so a misplaced or lost
// piece shows.
std::string pattern_bytes(std::size_t n);

// A loopback port with nothing listening on it.
unsigned short closed_port();

// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The whole content of a file; none when it cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& path);

}  // namespace rs::testing

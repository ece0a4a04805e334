/*
 * Runs a real HTTP/1.1 server on a loopback port, on its own io thread, for tests. TestHttpServer
 * owns the io_context, acceptor and thread. accept_next hands each accepted socket to a
 * Connection, which reads one request head and the body its Content-Length announces, records the
 * request in the shared State, and writes the answer its Route describes: in pieces, delayed,
 * chunked, stalled or cut, then shut or closed. State's mutex guards routes and recorded requests,
 * because tests call route() and requests() while handlers run on the io thread. Each Connection
 * lives only as long as a pending handler holds its shared_ptr.
 */
#include "test_http_server.hpp"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <map>
#include <memory>
#include <mutex>

#include <asio/buffer.hpp>
#include <asio/read.hpp>
#include <asio/read_until.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

namespace rs::testing {
namespace {

using asio::ip::tcp;

// Different lengths are unequal at once. Each char is cast to unsigned char before std::tolower,
// because a negative char value there is undefined.
bool equal_nocase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Strips spaces and tabs at both ends and a trailing carriage return, so " \tvideo/mp4\r" becomes
// "video/mp4"; an all-blank input ends empty.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Any code not listed gets the word "Status", so 418 goes out as "HTTP/1.1 418 Status".
std::string reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 307: return "Temporary Redirect";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// Parses the request line and headers; none when malformed.
std::optional<RecordedRequest> parse_head(std::string_view head) {
    RecordedRequest request;
    // The request line ends at the first CRLF; with none, the whole head is the request line and
    // no headers are read.
    auto line_end = head.find("\r\n");
    const std::string_view first = head.substr(0, line_end);
    const auto sp1 = first.find(' ');
    const auto sp2 = first.find(' ', sp1 + 1);
    // The method is the text before the first space and the target the text between the first two.
    // "PUT /part?x=1 HTTP/1.1" gives "PUT" and "/part?x=1"; fewer than two spaces rejects the
    // head.
    if (sp1 == std::string_view::npos || sp2 == std::string_view::npos) return std::nullopt;
    request.method = std::string(first.substr(0, sp1));
    request.target = std::string(first.substr(sp1 + 1, sp2 - sp1 - 1));
    // Each pass starts two bytes past the previous CRLF, and the empty line inside the closing
    // "\r\n\r\n" ends the headers. A line without a colon rejects the whole request; repeated
    // headers are kept in order.
    while (line_end != std::string_view::npos) {
        const auto start = line_end + 2;
        line_end = head.find("\r\n", start);
        const std::string_view line = head.substr(start, line_end == std::string_view::npos ? head.npos : line_end - start);
        if (line.empty()) break;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        request.headers.emplace_back(std::string(line.substr(0, colon)), std::string(trim(line.substr(colon + 1))));
    }
    return request;
}

// Lowercase hex without leading zeros, for chunk sizes; the do-while makes 0 give "0" rather than
// an empty string, 300 gives "12c" and 4096 gives "1000".
std::string hex(std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), digits[n % 16]);
        n /= 16;
    } while (n != 0);
    return text;
}

}  // namespace

// Shared through shared_ptr by the server and every Connection; the mutex covers both containers.
struct TestHttpServer::State {
    std::mutex mutex;
    std::map<std::string, Route, std::less<>> routes;
    std::vector<RecordedRequest> requests;
};

namespace {

// One connection: read the request, answer it as its route says, close. Written
// with plain completion handlers rather than coroutines so every compiler the
// project uses can build it.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, std::shared_ptr<TestHttpServer::State> state)
        : socket_(std::move(socket)), timer_(socket_.get_executor()), state_(std::move(state)) {}

    // async_read_until may read past the blank line, so buffer_ can already hold part or all of
    // the body; head_length counts up to and including "\r\n\r\n". On a read error nothing follows
    // and the Connection is released with its handler.
    void start() {
        asio::async_read_until(socket_, asio::dynamic_buffer(buffer_), "\r\n\r\n",
                               [self = shared_from_this()](std::error_code ec, std::size_t head_length) {
                                   if (!ec) self->read_body(head_length);
                               });
    }

private:
    void read_body(std::size_t head_length) {
        auto request = parse_head(std::string_view(buffer_).substr(0, head_length));
        // A head that fails to parse gets no answer; returning drops the last reference, so the
        // Connection and its socket go away.
        if (!request) return;
        if (holds_body(*request)) return hold();
        std::size_t body_length = 0;
        // Without Content-Length the body is taken as empty.
        if (auto length = request->header("Content-Length")) body_length = std::stoul(*length);
        const std::size_t have = buffer_.size();
        auto answer = [self = shared_from_this(), request = std::move(*request), head_length, body_length](
                          std::error_code ec, std::size_t) mutable {
            if (ec) return;
            request.body = self->buffer_.substr(head_length, body_length);
            self->answer(std::move(request));
        };
        // Reads only what is missing: with head_length 120, Content-Length 10 and 125 bytes
        // buffered, exactly 5 more are read. With 130 or more buffered the answer goes out at
        // once, and the substr ignores any bytes past the body.
        if (have >= head_length + body_length) return answer({}, 0);
        asio::async_read(socket_, asio::dynamic_buffer(buffer_), asio::transfer_exactly(head_length + body_length - have),
                         std::move(answer));
    }

    // The route is looked up with the query string cut off, so "/held?x=1" matches "/held"; a
    // holding route records the request without its body.
    bool holds_body(const RecordedRequest& request) {
        std::lock_guard lock(state_->mutex);
        auto it = state_->routes.find(request.target.substr(0, request.target.find('?')));
        if (it == state_->routes.end() || !it->second.hold_request_body) return false;
        state_->requests.push_back(request);
        return true;
    }

    // Reads nothing more, so the client's sending stalls once the socket's
    // buffers are full; cut off after a while, so a broken cancel fails its test
    // instead of hanging it.
    void hold() {
        // The timer handler holds the only reference, keeping the Connection and its unread socket
        // alive until the close.
        timer_.expires_after(std::chrono::seconds(15));
        timer_.async_wait([self = shared_from_this()](std::error_code ec) {
            if (!ec) self->socket_.close();
        });
    }

    void answer(RecordedRequest request) {
        // Unrouted paths answer 404 with body "no route". The route is copied into route_ under
        // the lock, so a later route() call does not change an answer already under way.
        route_ = Route::with_status(404, "no route");
        {
            std::lock_guard lock(state_->mutex);
            const std::string path = request.target.substr(0, request.target.find('?'));
            if (auto it = state_->routes.find(path); it != state_->routes.end()) route_ = it->second;
            state_->requests.push_back(std::move(request));
        }
        out_ = "HTTP/1.1 " + std::to_string(route_.status) + " " + reason(route_.status) + "\r\n";
        for (const auto& [name, value] : route_.headers) out_ += name + ": " + value + "\r\n";
        // Close framing writes neither a length nor a chunked header.
        if (route_.framing == Route::Framing::Length) {
            out_ += "Content-Length: " + std::to_string(route_.body.size()) + "\r\n";
        }
        if (route_.framing == Route::Framing::Chunked) out_ += "Transfer-Encoding: chunked\r\n";
        out_ += "Connection: close\r\n\r\n";
        // The number of body bytes sent is stall_after if set, else cut_after, else the whole
        // body, and never more than the body. A 1 MiB body with stall_after 64 KiB sends 65536
        // bytes while Content-Length still says 1048576, so the client waits for the rest.
        limit_ = std::min(route_.body.size(), route_.stall_after.value_or(route_.cut_after.value_or(route_.body.size())));
        // A piece of 0 sends the whole limit in one write; the max with 1 keeps piece_ above zero,
        // so send_piece always advances at_.
        piece_ = route_.piece == 0 ? std::max<std::size_t>(limit_, 1) : route_.piece;
        write_then([](Connection& c) { c.next_piece(); });
    }

    void next_piece() {
        // The delay comes before every piece, the first included; with no delay the next piece is
        // sent straight from the previous write's completion.
        if (at_ >= limit_) return end_body();
        if (route_.delay.count() == 0) return send_piece();
        timer_.expires_after(route_.delay);
        timer_.async_wait([self = shared_from_this()](std::error_code ec) {
            if (!ec) self->send_piece();
        });
    }

    void send_piece() {
        // Pieces are at most piece_ bytes and never pass limit_: a 10-byte body with piece 4 is
        // written as 4, 4 and 2.
        const std::string_view bytes = std::string_view(route_.body).substr(at_, std::min(piece_, limit_ - at_));
        at_ += bytes.size();
        if (route_.framing == Route::Framing::Chunked) {
            // A chunk is its size in hex, CRLF, the bytes, CRLF; a 300-byte piece starts
            // "12c\r\n".
            out_ = hex(bytes.size()) + "\r\n" + std::string(bytes) + "\r\n";
        } else {
            out_ = std::string(bytes);
        }
        write_then([](Connection& c) { c.next_piece(); });
    }

    void end_body() {
        // stall_after is checked before cut_after, so with both set the connection stalls.
        if (route_.stall_after) {
            // Hold the connection open, sending nothing, until the client goes
            // away. A client that never does is cut off after a while, so a broken
            // cancel fails its test instead of hanging it.
            timer_.expires_after(std::chrono::seconds(15));
            timer_.async_wait([self = shared_from_this()](std::error_code ec) {
                if (!ec) self->socket_.close();
            });
            // The pending read and the timer each hold a reference. The read's error cancels the
            // timer, and the timer's close makes the read fail, so whichever ends first ends the
            // other.
            return wait_for_close();
        }
        std::error_code ignored;
        // Closes without finishing the body, so the client sees the connection drop short of what
        // was announced.
        if (route_.cut_after) return socket_.close(ignored);
        // For Length and Close framing the body is complete here; shutting the send side gives the
        // client end of stream, which is the body's end under Close framing.
        if (route_.framing != Route::Framing::Chunked) return socket_.shutdown(tcp::socket::shutdown_send, ignored);
        // A chunked body ends with the zero-size chunk, and only after it is written is the send
        // side shut.
        out_ = "0\r\n\r\n";
        write_then([](Connection& c) {
            std::error_code ignored_too;
            c.socket_.shutdown(tcp::socket::shutdown_send, ignored_too);
        });
    }

    void wait_for_close() {
        // Reads into sink_ and throws the data away, again and again, until the client closes or
        // the read fails.
        socket_.async_read_some(asio::buffer(sink_), [self = shared_from_this()](std::error_code ec, std::size_t) {
            if (!ec) return self->wait_for_close();
            self->timer_.cancel();
        });
    }

    template <typename Next>
    void write_then(Next next) {
        // out_ must stay unchanged until the write completes, and every step reassigns it only
        // inside the previous write's completion. The handler's reference keeps the Connection
        // alive; a write error ends the chain and releases it.
        asio::async_write(socket_, asio::buffer(out_), [self = shared_from_this(), next](std::error_code ec, std::size_t) {
            if (!ec) next(*self);
        });
    }

    tcp::socket socket_;
    asio::steady_timer timer_;
    std::shared_ptr<TestHttpServer::State> state_;
    std::string buffer_;
    Route route_;
    std::string out_;
    std::size_t at_ = 0;
    std::size_t limit_ = 0;
    std::size_t piece_ = 1;
    char sink_[256] = {};
};

void accept_next(tcp::acceptor& acceptor, std::shared_ptr<TestHttpServer::State> state) {
    // The acceptor is captured by reference; it is the server's member, and the destructor stops
    // and joins the io thread before members are destroyed. Each accept starts its Connection and
    // re-arms, and an accept error ends the loop.
    acceptor.async_accept([&acceptor, state](std::error_code ec, tcp::socket socket) {
        if (ec) return;
        std::make_shared<Connection>(std::move(socket), state)->start();
        accept_next(acceptor, state);
    });
}

}  // namespace

// Defaults give status 200, Content-Length framing, the whole body in one write and no delay.
Route Route::ok(std::string body) {
    Route r;
    r.body = std::move(body);
    return r;
}

Route Route::chunked(std::string body, std::size_t piece) {
    Route r = ok(std::move(body));
    r.framing = Framing::Chunked;
    r.piece = piece;
    return r;
}

Route Route::close_delimited(std::string body) {
    Route r = ok(std::move(body));
    r.framing = Framing::Close;
    return r;
}

Route Route::slow(std::string body, std::size_t piece, std::chrono::milliseconds delay) {
    Route r = ok(std::move(body));
    r.piece = piece;
    r.delay = delay;
    return r;
}

Route Route::stalled(std::string body, std::size_t sent_before_stall) {
    Route r = ok(std::move(body));
    r.stall_after = sent_before_stall;
    return r;
}

Route Route::cut(std::string body, std::size_t sent_before_close) {
    Route r = ok(std::move(body));
    r.cut_after = sent_before_close;
    return r;
}

Route Route::with_status(int status, std::string body) {
    Route r = ok(std::move(body));
    r.status = status;
    return r;
}

// The body is the word "moved" and the target goes in a Location header.
Route Route::redirect(int status, std::string location) {
    Route r = with_status(status, "moved");
    r.headers.emplace_back("Location", std::move(location));
    return r;
}

// The body stays empty, since a held request is never answered.
Route Route::holding_request_body() {
    Route r;
    r.hold_request_body = true;
    return r;
}

// Linear search where the first match wins, ignoring case.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equal_nocase(key, name)) return value;
    }
    return std::nullopt;
}

TestHttpServer::TestHttpServer()
    : acceptor_(io_, tcp::endpoint(asio::ip::address_v4::loopback(), 0)), state_(std::make_shared<State>()) {
    port_ = acceptor_.local_endpoint().port();
    accept_next(acceptor_, state_);
    thread_ = std::thread([this] { io_.run(); });
}

TestHttpServer::~TestHttpServer() {
    // Stops the loop, leaving pending handlers unrun, then joins, so no handler runs while members
    // are destroyed.
    io_.stop();
    thread_.join();
}

void TestHttpServer::route(std::string path, Route route) {
    std::lock_guard lock(state_->mutex);
    // A route on the same path is replaced; requests answered afterwards use the new one.
    state_->routes.insert_or_assign(std::move(path), std::move(route));
}

std::string TestHttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<RecordedRequest> TestHttpServer::requests() const {
    std::lock_guard lock(state_->mutex);
    // Returns a copy taken under the lock, so callers can read it while connections keep
    // appending.
    return state_->requests;
}

std::string pattern_bytes(std::size_t n) {
    std::string bytes(n, '\0');
    // Byte i is (i*31 + i/251) mod 256: bytes 0, 1 and 2 are 0, 31 and 62, and byte 251 is (7781 +
    // 1) mod 256 = 102.
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 31 + i / 251) & 0xff);
    return bytes;
}

unsigned short closed_port() {
    asio::io_context io;
    // The acceptor closes when the function returns, so the port it was given has no listener
    // unless something else binds it later.
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    return acceptor.local_endpoint().port();
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rs-test-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place with a unique suffix and creates the folder; a
    // failure throws.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Adds owner permissions first, so remove_all can enter and empty folders a test made
    // read-only; errors go to ignored instead of throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::optional<std::string> read_file(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are; an unopenable file gives nullopt, and an empty file
    // an empty string.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace rs::testing

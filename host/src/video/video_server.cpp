#include "video/video_server.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>
#include <asio/write.hpp>

#include <unistd.h>
#if defined(__linux__)
#include <csignal>
#include <pthread.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/sendfile.h>
#endif

#include "net/http_head.hpp"
#include "video/answer.hpp"
#include "video/video_file.hpp"

// Plain completion handlers rather than coroutines: Asio 1.22 offers no co_await
// under clang with libstdc++ (the fuzz build), and the flow is a short chain.

namespace rs::video {
namespace {

using asio::ip::tcp;

constexpr std::size_t kHeadReadStep = 1024;
constexpr std::size_t kHeadLimit = 8191;
constexpr std::uint64_t kCopyStep = 64 * 1024;
// A reader that keeps up would let one connection send without ever waiting;
// stepping aside after this much gives the others on the same thread a turn.
constexpr std::uint64_t kTurn = 1024 * 1024;

struct Site {
    std::filesystem::path folder;
    asio::thread_pool& blocking;
    ServerOptions options;
};

#if defined(__linux__)
// sendfile has no MSG_NOSIGNAL: a peer that went away raises SIGPIPE, which would
// end the program. The signal goes to the calling thread, so it is blocked on this
// thread while a run of sendfile calls lasts (a run never suspends) and a pending
// one taken back, leaving the process's dispositions alone.
class QuietPipe {
public:
    QuietPipe() {
        sigemptyset(&pipe_only_);
        sigaddset(&pipe_only_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_only_, &previous_);
    }
    ~QuietPipe() {
        if (broke_ && !sigismember(&previous_, SIGPIPE)) {
            const timespec no_wait{};
            while (sigtimedwait(&pipe_only_, nullptr, &no_wait) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    QuietPipe(const QuietPipe&) = delete;
    QuietPipe& operator=(const QuietPipe&) = delete;

    ssize_t send_file(int socket, int file, off_t* offset, std::size_t count) {
        const ssize_t n = ::sendfile(socket, file, offset, count);
        if (n < 0 && errno == EPIPE) broke_ = true;
        return n;
    }

private:
    sigset_t pipe_only_;
    sigset_t previous_;
    bool broke_ = false;
};
#endif

// One request and its answer. Each step holds the connection alive through its
// handler; when the last one ends, the socket and the file close. The socket
// lives on a strand of its own, which its head timer shares, so the timer never
// closes the socket while a handler of it runs on the other io thread.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, std::shared_ptr<const Site> site)
        : socket_(std::move(socket)),
          head_timer_(socket_.get_executor()),
          site_(std::move(site)),
          zero_copy_(site_->options.zero_copy) {}

    void start() {
        // Set before the first operation, so Asio does not make its own call for
        // it; sendfile must never wait on the client.
        std::error_code ignored;
        socket_.native_non_blocking(true, ignored);
        // A client that never finishes its head is closed without an answer, so
        // it holds neither a descriptor nor the memory of its connection for good.
        head_timer_.expires_after(site_->options.head_timeout);
        head_timer_.async_wait([self = shared_from_this()](std::error_code ec) {
            if (ec || self->head_read_) return;
            std::error_code ignored_close;
            self->socket_.close(ignored_close);
        });
        read_head();
    }

private:
    // Until the blank line, the peer's end of sending, or the size limit; a read
    // error (a closed socket included) ends the connection without an answer.
    void read_head() {
        const std::size_t old = head_.size();
        head_.resize(old + kHeadReadStep);
        socket_.async_read_some(asio::buffer(head_.data() + old, kHeadReadStep),
                                [self = shared_from_this(), old](std::error_code ec, std::size_t n) {
                                    self->head_.resize(old + n);
                                    if (ec == asio::error::eof) return self->answer();
                                    if (ec) return;
                                    if (self->head_.size() > kHeadLimit ||
                                        self->head_.find("\r\n\r\n", old >= 3 ? old - 3 : 0) != std::string::npos) {
                                        return self->answer();
                                    }
                                    self->read_head();
                                });
    }

    void answer() {
        head_read_ = true;
        head_timer_.cancel();
        const net::RequestHead request = net::parse_request_head(head_);
        head_ = std::string();
        range_ = request.range;
        const auto name = requested_file_name(request.target);
        if (!name) return say(kBadRequest);

        asio::post(site_->blocking, [self = shared_from_this(), path = site_->folder / *name,
                                     work = asio::make_work_guard(socket_.get_executor())]() mutable {
            OpenedVideo opened = open_video(path);
            auto back = work.get_executor();
            asio::post(back, [self = std::move(self), opened = std::move(opened)]() mutable {
                self->opened(std::move(opened));
            });
        });
    }

    void opened(OpenedVideo opened) {
        if (opened.status == OpenStatus::NotFound) return say(kNotFound);
        if (opened.status != OpenStatus::Opened) return;  // size unknown: nothing sensible to say
        file_ = std::move(opened.file);
        answer_ = answer_for(range_, file_.size());
#if defined(__linux__)
        // Full segments only: the head goes out with the first bytes of the body,
        // and no step leaves a runt behind. finish() lets go of the rest.
        const int on = 1;
        ::setsockopt(socket_.native_handle(), IPPROTO_TCP, TCP_CORK, &on, sizeof on);
#endif
        offset_ = answer_.first;
        remaining_ = answer_.length;
        asio::async_write(socket_, asio::buffer(answer_.head),
                          [self = shared_from_this()](std::error_code ec, std::size_t) {
                              if (ec) return;
                              self->send_body();
                          });
    }

    void say(std::string_view fixed_answer) {
        asio::async_write(socket_, asio::buffer(fixed_answer),
                          [self = shared_from_this()](std::error_code, std::size_t) { self->finish(); });
    }

    // The body in steps of at most kCopyStep. It stops quietly when the file ends
    // early, a read fails or the peer is gone: the head has gone out, so there is
    // nothing else to say.
    void send_body() {
        if (remaining_ == 0) return finish();
#if defined(__linux__)
        if (zero_copy_) return send_file_steps();
#endif
        send_buffered_step();
    }

#if defined(__linux__)
    void send_file_steps() {
        QuietPipe quiet;
        std::uint64_t this_turn = 0;
        while (remaining_ > 0) {
            auto position = static_cast<off_t>(offset_);
            const ssize_t n = quiet.send_file(socket_.native_handle(), file_.fd(), &position,
                                              static_cast<std::size_t>(std::min(kCopyStep, remaining_)));
            if (n > 0) {
                advance(static_cast<std::uint64_t>(n));
                this_turn += static_cast<std::uint64_t>(n);
                if (this_turn >= kTurn && remaining_ > 0) {
                    asio::post(socket_.get_executor(), [self = shared_from_this()] { self->send_file_steps(); });
                    return;
                }
                continue;
            }
            if (n == 0) break;  // the file shrank
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                socket_.async_wait(tcp::socket::wait_write, [self = shared_from_this()](std::error_code ec) {
                    if (ec) return;
                    self->send_file_steps();
                });
                return;
            }
            // A file system that refuses sendfile before anything went out.
            if ((errno == EINVAL || errno == ENOSYS) && offset_ == answer_.first) {
                zero_copy_ = false;
                return send_buffered_step();
            }
            break;
        }
        finish();
    }
#endif

    void send_buffered_step() {
        if (remaining_ == 0) return finish();
        if (buffer_.empty()) buffer_.resize(static_cast<std::size_t>(std::min(kCopyStep, remaining_)));
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size(), remaining_));
        ssize_t n;
        do {
            n = ::pread(file_.fd(), buffer_.data(), want, static_cast<off_t>(offset_));
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return finish();
        asio::async_write(socket_, asio::buffer(buffer_.data(), static_cast<std::size_t>(n)),
                          [self = shared_from_this()](std::error_code ec, std::size_t written) {
                              if (ec) return;
                              self->advance(written);
                              self->send_buffered_step();
                          });
    }

    void advance(std::uint64_t n) {
        offset_ += n;
        remaining_ -= n;
    }

    // Pushes out what the cork holds, then the FIN. Without it, closing a socket
    // with unread input (a head past the limit, a body) resets the connection and
    // drops whatever was still queued. The descriptor closes with the object.
    void finish() {
        std::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
    }

    tcp::socket socket_;
    asio::steady_timer head_timer_;
    std::shared_ptr<const Site> site_;
    bool zero_copy_;
    bool head_read_ = false;
    std::string head_;
    std::optional<std::string> range_;
    VideoFile file_;
    Answer answer_;
    std::uint64_t offset_ = 0;
    std::uint64_t remaining_ = 0;
    std::vector<char> buffer_;
};

// Owns the listener and the folder for as long as the io_context runs.
class Listener : public std::enable_shared_from_this<Listener> {
public:
    Listener(asio::io_context& io, tcp::acceptor acceptor, std::shared_ptr<const Site> site)
        : io_(io), acceptor_(std::move(acceptor)), site_(std::move(site)), pause_(acceptor_.get_executor()) {}

    void accept() {
        auto on_accept = [self = shared_from_this()](std::error_code ec, tcp::socket socket) {
            if (ec) {
                // Out of descriptors, say: the next accept would fail at once, so
                // give finishing connections a moment instead of spinning.
                self->pause_.expires_after(std::chrono::milliseconds(10));
                self->pause_.async_wait([self](std::error_code) { self->accept(); });
                return;
            }
            std::make_shared<Connection>(std::move(socket), self->site_)->start();
            self->accept();
        };
        // Each connection gets a strand of its own.
        acceptor_.async_accept(asio::make_strand(io_), std::move(on_accept));
    }

private:
    asio::io_context& io_;
    tcp::acceptor acceptor_;
    std::shared_ptr<const Site> site_;
    asio::steady_timer pause_;
};

}  // namespace

Result<std::uint16_t> start_video_server(asio::io_context& io, asio::thread_pool& blocking,
                                         std::filesystem::path folder, ServerOptions options) {
    tcp::acceptor acceptor(io);
    std::error_code ec;
    acceptor.open(tcp::v4(), ec);
    if (!ec) acceptor.bind(tcp::endpoint(asio::ip::address_v4::loopback(), 0), ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return fail(ec.message());
    const tcp::endpoint bound = acceptor.local_endpoint(ec);
    if (ec) return fail(ec.message());
    auto site = std::make_shared<const Site>(Site{std::move(folder), blocking, options});
    std::make_shared<Listener>(io, std::move(acceptor), std::move(site))->accept();
    return bound.port();
}

Result<std::uint16_t> ensure_video_server(PortCell& cell, runtime::Runtime& runtime,
                                          const storage::FolderResolver& folder) {
    return cell.get_or_start([&]() -> Result<std::uint16_t> {
        auto dir = folder();
        if (!dir) return fail("Failed to resolve app data dir: " + dir.error());
        auto port = start_video_server(runtime.io(), runtime.blocking_pool(), std::move(*dir));
        if (!port) return fail("Failed to start video server: " + port.error());
        return port;
    });
}

}  // namespace rs::video

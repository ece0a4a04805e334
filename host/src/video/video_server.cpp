#include "video/video_server.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <asio/dispatch.hpp>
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
// The buffered copy's step and buffer.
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

    tcp::socket::executor_type executor() { return socket_.get_executor(); }

    // Runs on the connection's strand.
    void start() {
        // Set before the first operation, so Asio does not make its own call for
        // it: sendfile must never wait on the client, and the direct reads and
        // writes below return at once instead of waiting.
        std::error_code ignored;
        socket_.non_blocking(true, ignored);
        read_head();
    }

private:
    // Until the blank line, the peer's end of sending, or the size limit; a read
    // error (a closed socket included) ends the connection without an answer.
    // What has arrived is read at once, and usually the whole head has by the
    // time the connection is accepted; only an empty socket is waited on.
    void read_head() {
        for (;;) {
            const std::size_t old = head_.size();
            head_.resize(old + kHeadReadStep);
            std::error_code ec;
            const std::size_t n = socket_.read_some(asio::buffer(head_.data() + old, kHeadReadStep), ec);
            head_.resize(old + n);
            if (ec == asio::error::would_block) break;
            if (ec == asio::error::interrupted) continue;
            if (ec == asio::error::eof) return answer();
            if (ec) return;
            if (head_.size() > kHeadLimit || head_.find("\r\n\r\n", old >= 3 ? old - 3 : 0) != std::string::npos) {
                return answer();
            }
        }
        if (!head_timer_armed_) arm_head_timer();
        socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](std::error_code ec) {
            if (ec) return;
            self->read_head();
        });
    }

    // A client that never finishes its head is closed without an answer, so it
    // holds neither a descriptor nor the memory of its connection for good. Armed
    // only once the head has to be waited for: most arrive whole with the
    // connection and never need it.
    void arm_head_timer() {
        head_timer_armed_ = true;
        head_timer_.expires_after(site_->options.head_timeout);
        head_timer_.async_wait([self = shared_from_this()](std::error_code ec) {
            if (ec || self->head_read_) return;
            std::error_code ignored;
            self->socket_.close(ignored);
        });
    }

    void answer() {
        head_read_ = true;
        if (head_timer_armed_) head_timer_.cancel();
        const net::RequestHead request = net::parse_request_head(head_);
        head_ = std::string();
        range_ = request.range;
        const auto name = requested_file_name(request.target);
        if (!name) return say(kBadRequest);

        std::filesystem::path path = site_->folder / *name;
        // Most opens find the whole path in the kernel's cache and are done here:
        // under many clients, the two hand-offs to a pool thread and back cost far
        // more than the open, and the pool's threads wait for a core behind the
        // io threads. Only an open that would wait for the disk goes to the pool.
        if (auto opened_here = open_cached_video(path)) return opened(std::move(*opened_here));
        asio::post(site_->blocking, [self = shared_from_this(), path = std::move(path),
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
        write_head(answer_.head, [self = shared_from_this()](std::error_code ec) {
            if (ec) return;
            self->send_body();
        });
    }

    void say(std::string_view fixed_answer) {
        write_head(fixed_answer, [self = shared_from_this()](std::error_code) { self->finish(); });
    }

    // A head is small and goes out first, into an empty socket buffer, so it is
    // written at once; only a socket that takes part of it is waited on for the
    // rest. The bytes must outlive the connection's wait (a member or a constant).
    template <typename Then>
    void write_head(std::string_view bytes, Then then) {
        std::error_code ec;
        const std::size_t n = socket_.write_some(asio::buffer(bytes), ec);
        if (ec == asio::error::would_block) ec = {};
        if (ec || n == bytes.size()) return then(ec);
        asio::async_write(socket_, asio::buffer(bytes.substr(n)),
                          [then = std::move(then)](std::error_code write_ec, std::size_t) { then(write_ec); });
    }

    // The body, by sendfile or in buffered steps of at most kCopyStep. It stops
    // quietly when the file ends early, a read fails or the peer is gone: the
    // head has gone out, so there is nothing else to say.
    void send_body() {
        if (remaining_ == 0) return finish();
#if defined(__linux__)
        if (zero_copy_) return send_file_steps();
#endif
        send_buffered_step();
    }

#if defined(__linux__)
    // One call may ask for the rest of the turn: no buffer of ours holds any of
    // it, and the kernel moves the file through its own pipe of 64 KiB anyway.
    // Calls of kCopyStep would cost sixteen system calls per MiB instead of one.
    void send_file_steps() {
        QuietPipe quiet;
        std::uint64_t this_turn = 0;
        while (remaining_ > 0) {
            auto position = static_cast<off_t>(offset_);
            const ssize_t n = quiet.send_file(socket_.native_handle(), file_.fd(), &position,
                                              static_cast<std::size_t>(std::min(kTurn - this_turn, remaining_)));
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
    bool head_timer_armed_ = false;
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
            // The next accept first: on an io_context of several threads, another
            // one can take it while this one serves the connection.
            self->accept();
            auto connection = std::make_shared<Connection>(std::move(socket), self->site_);
            // Into the connection's strand; on this io thread and at once, as the
            // strand is new and idle.
            asio::dispatch(connection->executor(), [connection] { connection->start(); });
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

Result<std::uint16_t> start_video_server(std::span<asio::io_context* const> loops, asio::thread_pool& blocking,
                                         std::filesystem::path folder, ServerOptions options) {
    // One listening socket per loop, all on the port the system picked for the
    // first; the kernel spreads new connections over them. Only sockets of this
    // user can join the group, and such a process could read the videos anyway.
    using reuse_port = asio::detail::socket_option::boolean<SOL_SOCKET, SO_REUSEPORT>;
    std::vector<tcp::acceptor> acceptors;
    acceptors.reserve(loops.size());
    std::uint16_t port = 0;
    for (asio::io_context* loop : loops) {
        tcp::acceptor& acceptor = acceptors.emplace_back(*loop);
        std::error_code ec;
        acceptor.open(tcp::v4(), ec);
        if (!ec && loops.size() > 1) acceptor.set_option(reuse_port(true), ec);
        if (!ec) acceptor.bind(tcp::endpoint(asio::ip::address_v4::loopback(), port), ec);
        if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
        if (!ec && port == 0) port = acceptor.local_endpoint(ec).port();
        if (ec) return fail(ec.message());
    }
    if (acceptors.empty()) return fail("no loop to serve on");
    auto site = std::make_shared<const Site>(Site{std::move(folder), blocking, options});
    for (std::size_t i = 0; i < acceptors.size(); ++i) {
        std::make_shared<Listener>(*loops[i], std::move(acceptors[i]), site)->accept();
    }
    return port;
}

Result<std::uint16_t> start_video_server(asio::io_context& io, asio::thread_pool& blocking,
                                         std::filesystem::path folder, ServerOptions options) {
    asio::io_context* const loops[] = {&io};
    return start_video_server(loops, blocking, std::move(folder), options);
}

Result<std::uint16_t> ensure_video_server(PortCell& cell, runtime::Runtime& runtime,
                                          const storage::FolderResolver& folder) {
    return cell.get_or_start([&]() -> Result<std::uint16_t> {
        auto dir = folder();
        if (!dir) return fail("Failed to resolve app data dir: " + dir.error());
        auto port = start_video_server(runtime.serving_loops(), runtime.blocking_pool(), std::move(*dir));
        if (!port) return fail("Failed to start video server: " + port.error());
        return port;
    });
}

}  // namespace rs::video

#include "oauth/loopback_listener.hpp"

#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>
#include <asio/write.hpp>

#include <memory>
#include <vector>

#include "net/http_head.hpp"
#include "oauth/callback_query.hpp"
#include "oauth/completion_page.hpp"
#include "util/percent.hpp"

namespace rs::oauth {
namespace {

using asio::ip::tcp;

std::error_code bind_loopback(tcp::acceptor& acceptor, std::uint16_t port) {
    std::error_code ec;
    acceptor.close(ec);
    acceptor.open(tcp::v4(), ec);
    if (ec) return ec;
    // Lets a second sign-in reuse the port while the first's connections linger
    // in TIME_WAIT; Linux still refuses a port that another socket listens on.
    acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    acceptor.bind(tcp::endpoint(asio::ip::address_v4::loopback(), port), ec);
    if (ec) return ec;
    acceptor.listen(asio::socket_base::max_listen_connections, ec);
    return ec;
}

using Strand = asio::strand<asio::io_context::executor_type>;

class Connection;

// One pending sign-in. The acceptor, the deadline and every connection live on
// one strand, so a deadline that fires while a request is being answered waits
// for that handler instead of racing it on another io thread. Kept alive by its
// own pending operations and its connections, so a late handler touches nothing
// gone.
class SignIn : public std::enable_shared_from_this<SignIn> {
public:
    SignIn(asio::io_context& io, std::string base_url, OpenBrowser open, platform::EmitEvent emit,
           LoopbackOptions options, std::function<void(Result<void>)> done)
        : strand_(asio::make_strand(io)),
          acceptor_(strand_),
          deadline_(strand_),
          base_url_(std::move(base_url)),
          open_(std::move(open)),
          emit_(std::move(emit)),
          options_(options),
          done_(std::move(done)) {}

    const Strand& strand() const { return strand_; }
    const LoopbackOptions& options() const { return options_; }

    void start() {
        if (bind_loopback(acceptor_, options_.ports[0])) {
            if (const std::error_code ec = bind_loopback(acceptor_, options_.ports[1])) {
                return finish(fail(bind_failure(options_, ec.message())));
            }
        }
        std::error_code ec;
        const tcp::endpoint bound = acceptor_.local_endpoint(ec);
        if (ec) return finish(fail("Failed to get port: " + ec.message()));
        redirect_ = loopback_redirect(bound.port());

        if (auto opened = open_(loopback_start_address(base_url_, bound.port())); !opened) {
            return finish(fail("Failed to open browser: " + opened.error()));
        }

        deadline_.expires_after(options_.deadline);
        deadline_.async_wait([self = shared_from_this()](std::error_code wait_ec) {
            if (wait_ec || self->finished_) return;
            self->finish(fail(timeout_failure(self->options_)));
        });
        accept_next();
    }

    // The redirect has been answered: tell the page and stop listening.
    void complete(const std::string& target) {
        if (finished_) return;
        emit_(kCallbackEvent, loopback_payload(target, redirect_));
        finish(Result<void>{});
    }

    // The listener lives only while its call is pending.
    void finish(Result<void> result);

private:
    void accept_next();

    Strand strand_;
    tcp::acceptor acceptor_;
    asio::steady_timer deadline_;
    std::string base_url_;
    OpenBrowser open_;
    platform::EmitEvent emit_;
    LoopbackOptions options_;
    std::function<void(Result<void>)> done_;
    std::string redirect_;
    std::vector<std::weak_ptr<Connection>> connections_;
    bool finished_ = false;
};

// One browser connection: a single read of its request, then the answer. Each
// is served on its own, so a connection that stays silent (a browser's spare
// preconnection, say) keeps no other request waiting, and is closed once it has
// been silent for the head timeout. On the sign-in's strand, like the rest.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, std::shared_ptr<SignIn> sign_in)
        : socket_(std::move(socket)), silence_(sign_in->strand()), sign_in_(std::move(sign_in)) {}

    void start() {
        silence_.expires_after(sign_in_->options().head_timeout);
        silence_.async_wait([self = shared_from_this()](std::error_code ec) {
            if (ec || self->heard_) return;
            self->close();
        });
        buffer_.assign(kRequestBufferSize, '\0');
        socket_.async_read_some(asio::buffer(buffer_), [self = shared_from_this()](std::error_code ec, std::size_t n) {
            self->heard_ = true;
            self->silence_.cancel();
            if (self->closed_) return;  // silent too long, or the sign-in is over
            // A peer that closes before sending anything made an empty request.
            if (ec && ec != asio::error::eof) {
                return self->sign_in_->finish(fail("Failed to read request: " + ec.message()));
            }
            self->buffer_.resize(ec ? 0 : n);
            self->answer(net::request_target(util::to_utf8_lossy(self->buffer_)));
        });
    }

    void close() {
        closed_ = true;
        std::error_code ignored;
        silence_.cancel();
        socket_.close(ignored);
    }

private:
    void answer(std::string target) {
        const bool is_result = target.find("code=") != std::string::npos || target.find("error=") != std::string::npos;
        // A browser's side requests (an icon, a preflight) get an empty answer and
        // the listener keeps waiting.
        answer_ = is_result ? success_answer() : std::string(kNoContentAnswer);
        asio::async_write(socket_, asio::buffer(answer_),
                          [self = shared_from_this(), is_result, target = std::move(target)](std::error_code, std::size_t) {
                              if (self->closed_) return;
                              std::error_code ignored;
                              self->socket_.shutdown(tcp::socket::shutdown_both, ignored);
                              self->close();
                              if (is_result) self->sign_in_->complete(target);
                          });
    }

    tcp::socket socket_;
    asio::steady_timer silence_;
    std::shared_ptr<SignIn> sign_in_;
    std::string buffer_;
    std::string answer_;
    bool heard_ = false;
    bool closed_ = false;
};

void SignIn::accept_next() {
    acceptor_.async_accept(strand_, [self = shared_from_this()](std::error_code ec, tcp::socket socket) {
        if (self->finished_) return;
        if (ec) return self->finish(fail("Failed to receive connection: " + ec.message()));
        auto connection = std::make_shared<Connection>(std::move(socket), self);
        std::erase_if(self->connections_, [](const std::weak_ptr<Connection>& c) { return c.expired(); });
        self->connections_.push_back(connection);
        connection->start();
        self->accept_next();
    });
}

void SignIn::finish(Result<void> result) {
    if (finished_) return;
    finished_ = true;
    deadline_.cancel();
    std::error_code ignored;
    acceptor_.close(ignored);
    for (const auto& weak : connections_) {
        if (const auto connection = weak.lock()) connection->close();
    }
    connections_.clear();
    done_(std::move(result));
}

// "5 minutes", "90 seconds", "300 milliseconds": the largest unit that says the
// duration exactly.
std::string duration_text(std::chrono::steady_clock::duration duration) {
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
    auto count = [](long long n, const char* unit) { return std::to_string(n) + " " + unit + (n == 1 ? "" : "s"); };
    if (ms != 0 && ms % 60'000 == 0) return count(ms / 60'000, "minute");
    if (ms != 0 && ms % 1'000 == 0) return count(ms / 1'000, "second");
    return count(ms, "millisecond");
}

}  // namespace

std::string bind_failure(const LoopbackOptions& options, const std::string& cause) {
    return "Failed to start OAuth callback server on port " + std::to_string(options.ports[0]) + "/" +
           std::to_string(options.ports[1]) + ": " + cause;
}

std::string timeout_failure(const LoopbackOptions& options) {
    return "OAuth login timed out after " + duration_text(options.deadline);
}

bool takes_loopback_path(const std::optional<std::string>& redirect_uri) {
    return !redirect_uri || redirect_uri->starts_with("http://") || redirect_uri->starts_with("https://");
}

std::string deep_link_start_address(std::string_view base_url, std::string_view redirect_uri) {
    const char* separator = base_url.find('?') == std::string_view::npos ? "?" : "&";
    return std::string(base_url) + separator + "redirect_uri=" + util::percent_encode(redirect_uri);
}

std::string loopback_redirect(std::uint16_t port) {
    return "http://localhost:" + std::to_string(port) + "/auth/callback";
}

std::string loopback_start_address(std::string_view base_url, std::uint16_t port) {
    return std::string(base_url) + "?redirect_uri=" + util::percent_encode(loopback_redirect(port));
}

std::string success_answer() {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n" + completion_page();
}

void run_loopback_sign_in(asio::io_context& io, std::string base_url, OpenBrowser open, platform::EmitEvent emit,
                          LoopbackOptions options, std::function<void(Result<void>)> done) {
    auto sign_in = std::make_shared<SignIn>(io, std::move(base_url), std::move(open), std::move(emit), options,
                                            std::move(done));
    asio::post(sign_in->strand(), [sign_in] { sign_in->start(); });
}

void start_sign_in(asio::io_context& io, std::string base_url, const std::optional<std::string>& redirect_uri,
                   OpenBrowser open, platform::EmitEvent emit, LoopbackOptions options,
                   std::function<void(Result<void>)> done) {
    if (takes_loopback_path(redirect_uri)) {
        return run_loopback_sign_in(io, std::move(base_url), std::move(open), std::move(emit), options,
                                    std::move(done));
    }
    if (auto opened = open(deep_link_start_address(base_url, *redirect_uri)); !opened) {
        return done(fail("Failed to open browser: " + opened.error()));
    }
    done(Result<void>{});
}

}  // namespace rs::oauth

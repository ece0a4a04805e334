#include "oauth/loopback_listener.hpp"

#include <asio/experimental/as_tuple.hpp>
#include <asio/co_spawn.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/write.hpp>

#include <memory>

#include "oauth/callback_query.hpp"
#include "oauth/completion_page.hpp"
#include "util/percent.hpp"

namespace rs::oauth {
namespace {

using asio::ip::tcp;
constexpr auto kAwait = asio::experimental::as_tuple(asio::use_awaitable);

// Owned jointly by the flow and its deadline timer, so a timer that fires after
// the flow ended touches nothing that is gone.
struct Listener {
    explicit Listener(asio::io_context& io) : acceptor(io), connection(io), deadline(io) {}

    void stop() {
        std::error_code ignored;
        deadline.cancel();
        acceptor.close(ignored);
        connection.close(ignored);
    }

    tcp::acceptor acceptor;
    tcp::socket connection;
    asio::steady_timer deadline;
    bool timed_out = false;
};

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

asio::awaitable<Result<void>> sign_in(std::shared_ptr<Listener> l, std::string base_url, OpenBrowser open,
                                      bridge::EmitEvent emit, LoopbackOptions options) {
    if (bind_loopback(l->acceptor, options.ports[0])) {
        if (const std::error_code ec = bind_loopback(l->acceptor, options.ports[1])) {
            co_return fail("Failed to start OAuth callback server on port 7080/7081: " + ec.message());
        }
    }
    std::error_code ec;
    const tcp::endpoint bound = l->acceptor.local_endpoint(ec);
    if (ec) co_return fail("Failed to get port: " + ec.message());
    const std::string redirect = loopback_redirect(bound.port());

    if (auto opened = open(loopback_start_address(base_url, bound.port())); !opened) {
        co_return fail("Failed to open browser: " + opened.error());
    }

    l->deadline.expires_after(options.deadline);
    l->deadline.async_wait([l](std::error_code wait_ec) {
        if (wait_ec) return;
        l->timed_out = true;
        std::error_code ignored;
        l->acceptor.close(ignored);
        l->connection.close(ignored);
    });
    const auto timed_out = [&l]() -> Result<void> { return fail("OAuth login timed out after 5 minutes"); };

    for (;;) {
        auto [accept_ec] = co_await l->acceptor.async_accept(l->connection, kAwait);
        if (l->timed_out) co_return timed_out();
        if (accept_ec) co_return fail("Failed to receive connection: " + accept_ec.message());

        std::string buffer(kRequestBufferSize, '\0');
        auto [read_ec, n] = co_await l->connection.async_read_some(asio::buffer(buffer), kAwait);
        if (l->timed_out) co_return timed_out();
        // A peer that closes before sending anything made an empty request.
        if (read_ec && read_ec != asio::error::eof) {
            co_return fail("Failed to read request: " + read_ec.message());
        }
        buffer.resize(read_ec ? 0 : n);
        const std::string target = request_target(util::to_utf8_lossy(buffer));

        if (target.find("code=") == std::string::npos && target.find("error=") == std::string::npos) {
            // A browser's side requests (an icon, a preflight) get an empty answer.
            co_await asio::async_write(l->connection, asio::buffer(kNoContentAnswer), kAwait);
            std::error_code ignored;
            l->connection.shutdown(tcp::socket::shutdown_both, ignored);
            l->connection.close(ignored);
            if (l->timed_out) co_return timed_out();
            continue;
        }

        const std::string answer = success_answer();
        co_await asio::async_write(l->connection, asio::buffer(answer), kAwait);
        std::error_code ignored;
        l->connection.shutdown(tcp::socket::shutdown_both, ignored);
        l->connection.close(ignored);

        emit(kCallbackEvent, loopback_payload(target, redirect));
        co_return Result<void>{};
    }
}

}  // namespace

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

void run_loopback_sign_in(asio::io_context& io, std::string base_url, OpenBrowser open, bridge::EmitEvent emit,
                          LoopbackOptions options, std::function<void(Result<void>)> done) {
    auto listener = std::make_shared<Listener>(io);
    asio::co_spawn(io, sign_in(listener, std::move(base_url), std::move(open), std::move(emit), options),
                   [listener, done = std::move(done)](std::exception_ptr error, Result<void> result) {
                       // The listener lives only while its call is pending.
                       listener->stop();
                       if (error) {
                           done(fail("Failed to receive connection: unexpected error"));
                           return;
                       }
                       done(std::move(result));
                   });
}

}  // namespace rs::oauth

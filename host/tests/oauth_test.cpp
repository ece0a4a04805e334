/*
 * Exercises the sign-in code in two layers. Pure helpers come first: callback query parsing,
 * request targets, the payloads built from loopback redirects and deep links, start addresses,
 * failure texts and the exact answer bytes. The Listener fixture then runs run_loopback_sign_in on
 * an io_context driven by one background thread, on two free loopback ports. Real TCP clients
 * (request, read_until_closed, can_connect) play the browser, while the open and emit callbacks
 * record addresses and events under one mutex. The tests cover 204 side answers, completion,
 * second-port fallback, failures, deadlines, head timeouts, races across threads and the
 * start_oauth command's choice of path.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <asio.hpp>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "bridge/dispatcher.hpp"
#include "commands/oauth.hpp"
#include "net/http_head.hpp"
#include "oauth/callback_query.hpp"
#include "oauth/completion_page.hpp"
#include "oauth/loopback_listener.hpp"
#include "oauth/sign_in_links.hpp"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using asio::ip::tcp;
using namespace std::chrono_literals;

// The cases pin the parsing rules for "&"-separated queries: a repeated key keeps its last value,
// a piece without "=" maps to an empty value, a value that is not UTF-8 after decoding becomes
// empty, and a malformed escape is kept verbatim.
TEST(OAuthQuery, ParsesLikeTheRedirectsArrive) {
    struct Case {
        const char* query;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"code=a%2Fb&state=x", "code", "a/b"},
        {"code=a%2Fb&state=x", "state", "x"},
        {"code=a+b", "code", "a+b"},              // "+" is not a space
        {"code=1&code=2", "code", "2"},           // the last value wins
        {"flag&code=1", "flag", ""},              // no "=" gives an empty value
        {"code=%FF%FE", "code", ""},              // not UTF-8 after decoding
        {"code=%E2%9C%93", "code", "\xE2\x9C\x93"},
        {"code=%zz", "code", "%zz"},              // a malformed escape stays as it is
        {"a=b=c", "a", "b=c"},                    // split at the first "=" only
        {"&&code=x", "", ""},                     // an empty piece gives an empty key
        {"state=x", "code", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto values = rs::oauth::parse_query(c.query, "&");
        const auto it = values.find(c.key);
        // A missing key is turned into nullopt so it can be compared with the table's expected
        // optional.
        const std::optional<std::string> got = it == values.end() ? std::nullopt : std::optional(it->second);
        EXPECT_EQ(got, c.value) << c.query << " [" << c.key << "]";
    }
}

// The same request_target used for media requests, checked on callback-shaped heads; only the
// first line is read, and no target there yields "/".
TEST(OAuthQuery, RequestTarget) {
    struct Case {
        const char* head;
        const char* target;
    } cases[] = {
        {"GET /auth/callback?code=1 HTTP/1.1\r\nHost: x\r\n\r\n", "/auth/callback?code=1"},
        {"GET /favicon.ico HTTP/1.1\r\n", "/favicon.ico"},
        {"GET\r\n", "/"},
        {"", "/"},
        {"   GET    /spaced   HTTP/1.1", "/spaced"},
        {"GET /only", "/only"},
        {"GET\r\n/not-the-first-line HTTP/1.1", "/"},
    };
    for (const auto& c : cases) EXPECT_EQ(rs::net::request_target(c.head), c.target) << c.head;
}

// The dump shows a fixed key order (code, state, error, redirect_uri), with absent fields present
// as null and values percent-decoded, so "a%2Fb" arrives as "a/b".
TEST(OAuthQuery, LoopbackPayloadHasFourFieldsInOrder) {
    const auto payload = rs::oauth::loopback_payload("/auth/callback?code=a%2Fb&state=x", "http://localhost:7080/auth/callback");
    EXPECT_EQ(payload.dump(),
              R"({"code":"a/b","state":"x","error":null,"redirect_uri":"http://localhost:7080/auth/callback"})");
    const auto error = rs::oauth::loopback_payload("/auth/callback?error=access_denied", "r");
    EXPECT_EQ(error.dump(), R"({"code":null,"state":null,"error":"access_denied","redirect_uri":"r"})");
}

// The fragment after "#" is read like a query; redirect_uri is the link cut before "?" or "#", and
// every known key appears, null when absent.
TEST(OAuthDeepLink, PayloadFromSignInLinks) {
    const auto fragment = rs::oauth::deep_link_payload("app.rallyscope.desktop://auth/callback#access_token=t&email=e");
    ASSERT_TRUE(fragment.has_value());
    EXPECT_EQ(fragment->dump(),
              R"({"code":null,"state":null,"error":null,"redirect_uri":"app.rallyscope.desktop://auth/callback",)"
              R"("access_token":"t","refresh_token":null,"identity_token":null,"exists":null,"whitelisted":null,)"
              R"("email":"e","first_name":null,"last_name":null})");

    // Query and fragment are merged into one payload, and "%20" decodes to a space.
    const auto query = rs::oauth::deep_link_payload(
        "app.rallyscope.desktop://auth/callback?identity_token=id&exists=false&whitelisted=true#first_name=Ana%20Maria");
    ASSERT_TRUE(query.has_value());
    EXPECT_EQ((*query)["redirect_uri"], "app.rallyscope.desktop://auth/callback");
    EXPECT_EQ((*query)["exists"], "false");  // values stay strings
    EXPECT_EQ((*query)["whitelisted"], "true");
    EXPECT_EQ((*query)["first_name"], "Ana Maria");

    // A scheme followed by ":/" and a different path is also taken as a sign-in link.
    const auto reversed = rs::oauth::deep_link_payload("com.googleusercontent.apps.1:/oauth2redirect?code=c&state=s");
    ASSERT_TRUE(reversed.has_value());
    EXPECT_EQ((*reversed)["code"], "c");
    EXPECT_EQ((*reversed)["redirect_uri"], "com.googleusercontent.apps.1:/oauth2redirect");

    // Each of these yields no payload: a path that is not a sign-in path, a link with nothing
    // after the path, and one carrying only state.
    for (const char* ignored : {"app.rallyscope.desktop://somewhere?code=1",          // not a sign-in path
                                "app.rallyscope.desktop://auth/callback",             // no result in it
                                "app.rallyscope.desktop://auth/callback?state=only"}) {
        EXPECT_FALSE(rs::oauth::deep_link_payload(ignored).has_value()) << ignored;
    }
}

TEST(OAuthDeepLink, EventsForEachSignInLinkInOrder) {
    std::vector<ordered_json> events;
    // Every event must be named "oauth-callback"; payloads are kept in arrival order.
    const rs::platform::EmitEvent emit = [&](std::string_view name, const ordered_json& payload) {
        EXPECT_EQ(name, "oauth-callback");
        events.push_back(payload);
    };
    // The middle link is not a sign-in path, so two events come out, in input order.
    rs::oauth::deliver_sign_in_links(json::array({"x://auth/callback?code=1", "x://other?code=2", "x://auth/callback?error=e"}), emit);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["code"], "1");
    EXPECT_EQ(events[1]["error"], "e");

    events.clear();
    // A non-array, or an array with a non-string element, delivers nothing at all, not even the
    // valid first link.
    rs::oauth::deliver_sign_in_links(json("x://auth/callback?code=1"), emit);      // not an array
    rs::oauth::deliver_sign_in_links(json::array({"x://auth/callback?code=1", 5}), emit);  // not all URLs
    EXPECT_TRUE(events.empty());
}

TEST(OAuthStart, Addresses) {
    // The redirect is appended with "&" when the base already has a query and "?" otherwise; ":"
    // and "/" are percent-encoded.
    EXPECT_EQ(rs::oauth::deep_link_start_address("https://api/auth/apple/login?platform=windows",
                                                 "app.rallyscope.desktop://auth/callback"),
              "https://api/auth/apple/login?platform=windows&redirect_uri=app.rallyscope.desktop%3A%2F%2Fauth%2Fcallback");
    // Letters, digits and "-._~" are left unencoded.
    EXPECT_EQ(rs::oauth::deep_link_start_address("https://api/login", "a-b.c_d~e"),
              "https://api/login?redirect_uri=a-b.c_d~e");
    EXPECT_EQ(rs::oauth::loopback_start_address("https://api/auth/google/login", 7081),
              "https://api/auth/google/login?redirect_uri=http%3A%2F%2Flocalhost%3A7081%2Fauth%2Fcallback");
    // No redirect, or an http or https one, means the loopback listener; any other scheme means
    // the deep-link path.
    EXPECT_TRUE(rs::oauth::takes_loopback_path(std::nullopt));
    EXPECT_TRUE(rs::oauth::takes_loopback_path("http://x"));
    EXPECT_TRUE(rs::oauth::takes_loopback_path("https://x"));
    EXPECT_FALSE(rs::oauth::takes_loopback_path("app.rallyscope.desktop://auth/callback"));
    EXPECT_EQ(rs::oauth::kCallbackPorts[0], 7080);
    EXPECT_EQ(rs::oauth::kCallbackPorts[1], 7081);
    EXPECT_EQ(rs::oauth::kSignInDeadline, std::chrono::seconds(300));
}

TEST(OAuthStart, FailureTextsNameTheListenersPortsAndDeadline) {
    // Default options give the fixed ports 7080/7081; explicit options name their own ports,
    // joined by "/".
    EXPECT_EQ(rs::oauth::bind_failure({}, "Address already in use"),
              "Failed to start OAuth callback server on port 7080/7081: Address already in use");
    EXPECT_EQ(rs::oauth::bind_failure({{9000, 9001}, 1s}, "x"), "Failed to start OAuth callback server on port 9000/9001: x");
    // Whole minutes are spoken in minutes (300 s gives "5 minutes"), 90 s stays in seconds, 300 ms
    // in milliseconds, and a count of one takes the singular.
    struct Case {
        std::chrono::steady_clock::duration deadline;
        const char* text;
    } cases[] = {
        {rs::oauth::kSignInDeadline, "OAuth login timed out after 5 minutes"},
        {60s, "OAuth login timed out after 1 minute"},
        {90s, "OAuth login timed out after 90 seconds"},
        {1s, "OAuth login timed out after 1 second"},
        {300ms, "OAuth login timed out after 300 milliseconds"},
    };
    for (const auto& c : cases) EXPECT_EQ(rs::oauth::timeout_failure({rs::oauth::kCallbackPorts, c.deadline}), c.text);
}

TEST(OAuthStart, AnswersAreExactBytes) {
    const std::string page = rs::oauth::completion_page();
    // The page is held to an exact size, and every line feed must follow a carriage return, so the
    // bytes stay CRLF throughout.
    EXPECT_EQ(page.size(), 1112u);
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page[i] == '\n') {
            ASSERT_TRUE(i > 0 && page[i - 1] == '\r') << "bare LF at " << i;
        }
    }
    EXPECT_NE(page.find("Continuing to Rallyscope"), std::string::npos);
    EXPECT_NE(page.find("Google sign-in complete. Finishing up in the app &mdash; you can close this window."),
              std::string::npos);
    EXPECT_NE(page.find("1500"), std::string::npos);
    // The success answer is a fixed 200 header with Connection: close followed by the page bytes.
    EXPECT_EQ(rs::oauth::success_answer(),
              "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n" + page);
    // 46 bytes is exactly the 204 No Content answer compared in the first Listener test.
    EXPECT_EQ(rs::oauth::kNoContentAnswer.size(), 46u);
}

// --- The listener against a real client ---------------------------------

std::uint16_t free_port() {
    // Binding port 0 lets the system pick a port; the acceptor closes on return, so the port is
    // only free until another socket takes it.
    asio::io_context io;
    tcp::acceptor a(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    return a.local_endpoint().port();
}

// Sends one request, ends the sending side and reads the whole answer (the
// listener closes after it).
std::string request(std::uint16_t port, const std::string& bytes) {
    asio::io_context io;
    tcp::socket s(io);
    s.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));
    // With empty bytes nothing is written, so the listener sees a connection that closes its
    // sending side at once.
    if (!bytes.empty()) asio::write(s, asio::buffer(bytes));
    s.shutdown(tcp::socket::shutdown_send);
    std::string answer;
    std::error_code ec;
    // The read runs until the listener closes; the end-of-stream error is expected and ignored.
    asio::read(s, asio::dynamic_buffer(answer), ec);
    return answer;
}

// Waits until the listener closes the connection, reading whatever it sends;
// none when it is still open after the limit.
std::optional<std::string> read_until_closed(tcp::socket& s, std::chrono::milliseconds limit) {
    std::string received;
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd p{s.native_handle(), POLLIN, 0};
        // A timeout or any poll failure returns none, meaning the connection was not seen closing
        // within the limit.
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) != 1) return std::nullopt;
        char buffer[4096];
        const ssize_t n = ::recv(s.native_handle(), buffer, sizeof buffer, 0);
        // Zero (an orderly close) or an error ends the read with what came so far, so "" means
        // closed without sending anything.
        if (n <= 0) return received;
        received.append(buffer, static_cast<std::size_t>(n));
    }
}

bool can_connect(std::uint16_t port) {
    asio::io_context io;
    tcp::socket s(io);
    std::error_code ec;
    // The socket closes on return, so each probe also reaches the listener as a connection that
    // sends nothing.
    s.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port), ec);
    return !ec;
}

class Listener : public ::testing::Test {
protected:
    void SetUp() override {
        // Two distinct ports are needed; the second is drawn again while it equals the first.
        ports_ = {free_port(), free_port()};
        while (ports_[1] == ports_[0]) ports_[1] = free_port();
        // The work guard keeps run() from returning while no sign-in is pending.
        thread_ = std::thread([this] { io_.run(); });
    }
    void TearDown() override {
        // Dropping the guard and stopping the context ends run() even with listener work still
        // queued, so the join cannot hang.
        guard_.reset();
        io_.stop();
        thread_.join();
    }

    // Starts a sign-in; the browser is whatever the test makes of the address.
    std::future<rs::Result<void>> start(rs::oauth::OpenBrowser open, std::chrono::milliseconds deadline = 10s,
                                        std::chrono::milliseconds head_timeout = rs::net::kHeadTimeout) {
        // Held by shared pointer so the completion callback's copy keeps the promise alive after
        // start returns.
        auto promise = std::make_shared<std::promise<rs::Result<void>>>();
        rs::oauth::run_loopback_sign_in(
            io_, "https://api.example/auth/google/login", std::move(open),
            [this](std::string_view name, const ordered_json& payload) {
                // Emit runs on the io thread while tests read events_ from the main thread, hence
                // the lock.
                std::lock_guard lock(mutex_);
                events_.emplace_back(std::string(name), payload);
            },
            {ports_, deadline, head_timeout}, [promise](rs::Result<void> r) { promise->set_value(std::move(r)); });
        return promise->get_future();
    }

    rs::oauth::OpenBrowser remember_address() {
        // A browser that records the start address and reports success.
        return [this](const std::string& address) -> rs::Result<void> {
            std::lock_guard lock(mutex_);
            opened_.push_back(address);
            return {};
        };
    }

    std::array<std::uint16_t, 2> ports_;
    asio::io_context io_;
    // Declared after io_, so io_ is built before the guard that refers to it.
    asio::executor_work_guard<asio::io_context::executor_type> guard_ = asio::make_work_guard(io_);
    std::thread thread_;
    // Guards opened_ and events_, which the io thread writes and the test thread reads.
    std::mutex mutex_;
    std::vector<std::string> opened_;
    std::vector<std::pair<std::string, ordered_json>> events_;
};

TEST_F(Listener, SideRequestsGet204ThenTheRedirectCompletesTheSignIn) {
    auto done = start(remember_address());
    // Wait until the browser has been asked to open the address.
    for (int i = 0; i < 200 && !can_connect(ports_[0]); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(request(ports_[0], "GET /favicon.ico HTTP/1.1\r\nHost: localhost\r\n\r\n"),
              "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
    // A connection that sends nothing gets the same 204 answer as a favicon request.
    EXPECT_EQ(request(ports_[0], ""), std::string(rs::oauth::kNoContentAnswer));  // connects, sends nothing, closes
    // Side requests must not end the sign-in.
    EXPECT_EQ(done.wait_for(0ms), std::future_status::timeout) << "the listener must keep waiting";

    const std::string answer = request(ports_[0], "GET /auth/callback?code=a%2Fb&state=x HTTP/1.1\r\nHost: localhost\r\n\r\n");
    EXPECT_EQ(answer, rs::oauth::success_answer());
    ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(done.get().ok());

    std::lock_guard lock(mutex_);
    ASSERT_EQ(opened_.size(), 1u);
    // The browser is opened exactly once, with the start address for the first port.
    EXPECT_EQ(opened_[0], rs::oauth::loopback_start_address("https://api.example/auth/google/login", ports_[0]));
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].first, "oauth-callback");
    EXPECT_EQ(events_[0].second["code"], "a/b");
    EXPECT_EQ(events_[0].second["state"], "x");
    EXPECT_TRUE(events_[0].second["error"].is_null());
    // The event's redirect_uri names the port that actually served the callback.
    EXPECT_EQ(events_[0].second["redirect_uri"], rs::oauth::loopback_redirect(ports_[0]));
    EXPECT_FALSE(can_connect(ports_[0])) << "the listener closes when the call resolves";
}

TEST_F(Listener, AnErrorRedirectIsStillASuccessfulCallback) {
    auto done = start(remember_address());
    for (int i = 0; i < 200 && !can_connect(ports_[0]); ++i) std::this_thread::sleep_for(10ms);
    // An error redirect still gets the success page, and the result is ok; the error travels in
    // the event.
    EXPECT_EQ(request(ports_[0], "GET /auth/callback?error=access_denied HTTP/1.1\r\n\r\n"), rs::oauth::success_answer());
    ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(done.get().ok());
    std::lock_guard lock(mutex_);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].second["error"], "access_denied");
}

TEST_F(Listener, UsesTheSecondPortWhenTheFirstIsTaken) {
    asio::io_context other;
    // Holding the first port forces the listener onto the second.
    tcp::acceptor taken(other, tcp::endpoint(asio::ip::address_v4::loopback(), ports_[0]));
    auto done = start(remember_address());
    for (int i = 0; i < 200 && !can_connect(ports_[1]); ++i) std::this_thread::sleep_for(10ms);
    request(ports_[1], "GET /auth/callback?code=c HTTP/1.1\r\n\r\n");
    ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(done.get().ok());
    std::lock_guard lock(mutex_);
    // The redirect_uri must name the second port.
    EXPECT_EQ(events_.at(0).second["redirect_uri"], "http://localhost:" + std::to_string(ports_[1]) + "/auth/callback");
}

TEST_F(Listener, BothPortsTakenRejectsAtOnceWithoutABrowser) {
    asio::io_context other;
    // With both ports held, binding fails before the browser is asked to open anything.
    tcp::acceptor a(other, tcp::endpoint(asio::ip::address_v4::loopback(), ports_[0]));
    tcp::acceptor b(other, tcp::endpoint(asio::ip::address_v4::loopback(), ports_[1]));
    auto done = start(remember_address());
    ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
    const auto r = done.get();
    ASSERT_FALSE(r.ok());
    const std::string ports = std::to_string(ports_[0]) + "/" + std::to_string(ports_[1]);
    EXPECT_TRUE(r.error().starts_with("Failed to start OAuth callback server on port " + ports + ": ")) << r.error();
    std::lock_guard lock(mutex_);
    EXPECT_TRUE(opened_.empty());
}

TEST_F(Listener, BrowserFailureClosesTheListener) {
    // A failing browser ends the sign-in with its error behind the "Failed to open browser: "
    // prefix, and the listener closes.
    auto done = start([](const std::string&) -> rs::Result<void> { return rs::fail("no browser here"); });
    ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(done.get().error(), "Failed to open browser: no browser here");
    EXPECT_FALSE(can_connect(ports_[0]));
}

TEST_F(Listener, GivesUpAtTheDeadline) {
    auto done = start(remember_address(), 300ms);
    for (int i = 0; i < 200 && !can_connect(ports_[0]); ++i) std::this_thread::sleep_for(10ms);
    // A side request does not count as the callback, so the 300 ms deadline still fires, with no
    // events emitted.
    request(ports_[0], "GET /favicon.ico HTTP/1.1\r\n\r\n");
    ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(done.get().error(), "OAuth login timed out after 300 milliseconds");
    EXPECT_FALSE(can_connect(ports_[0])) << "the listener stops at the deadline";
    std::lock_guard lock(mutex_);
    EXPECT_TRUE(events_.empty());
}

TEST_F(Listener, DeadlineAlsoEndsAConnectionThatNeverSpeaks) {
    auto done = start(remember_address(), 300ms);
    for (int i = 0; i < 200 && !can_connect(ports_[0]); ++i) std::this_thread::sleep_for(10ms);
    asio::io_context client;
    tcp::socket silent(client);
    // A connection that never speaks does not hold the sign-in past its deadline.
    silent.connect(tcp::endpoint(asio::ip::address_v4::loopback(), ports_[0]));
    // can_connect above made one empty request already; this one stays open.
    ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(done.get().error(), "OAuth login timed out after 300 milliseconds");
}

// A browser may open a spare connection and never use it. The redirect that
// comes on another connection is answered at once, not after the silent one.
TEST_F(Listener, ASilentConnectionKeepsNoRequestWaiting) {
    auto done = start(remember_address());
    for (int i = 0; i < 200 && !can_connect(ports_[0]); ++i) std::this_thread::sleep_for(10ms);
    asio::io_context client;
    tcp::socket silent(client);
    silent.connect(tcp::endpoint(asio::ip::address_v4::loopback(), ports_[0]));

    // The redirect on a second connection is answered while the silent one stays open.
    EXPECT_EQ(request(ports_[0], "GET /auth/callback?code=c HTTP/1.1\r\n\r\n"), rs::oauth::success_answer());
    ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(done.get().ok());
    // An empty result means the silent connection was closed without any bytes once the sign-in
    // ended.
    EXPECT_EQ(read_until_closed(silent, 5s), "") << "the end of the sign-in closes every connection";
}

TEST_F(Listener, ClosesAConnectionThatStaysSilentPastTheHeadTimeout) {
    // A 200 ms head timeout with a 10 s deadline, so only the silent connection can time out.
    auto done = start(remember_address(), 10s, 200ms);
    for (int i = 0; i < 200 && !can_connect(ports_[0]); ++i) std::this_thread::sleep_for(10ms);
    asio::io_context client;
    tcp::socket silent(client);
    silent.connect(tcp::endpoint(asio::ip::address_v4::loopback(), ports_[0]));

    // The silent connection is closed without an answer, but the sign-in goes on and still accepts
    // the redirect.
    EXPECT_EQ(read_until_closed(silent, 5s), "") << "closed without an answer";
    EXPECT_EQ(done.wait_for(0ms), std::future_status::timeout) << "the listener keeps waiting";
    EXPECT_EQ(request(ports_[0], "GET /auth/callback?code=c HTTP/1.1\r\n\r\n"), rs::oauth::success_answer());
    ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(done.get().ok());
    // Options left at their defaults use the shared 15 s head timeout.
    EXPECT_EQ(rs::oauth::LoopbackOptions{}.head_timeout, rs::net::kHeadTimeout);
    EXPECT_EQ(rs::net::kHeadTimeout, 15s);
}

// The deadline, the acceptor and the connections share io threads; whichever
// comes first, the sign-in ends exactly once, and a success always comes with
// its one event.
TEST_F(Listener, DeadlineAndRedirectsOnManyThreadsEndTheSignInOnce) {
    // A separate context run by four threads, so the deadline, accepts and connections can race on
    // different threads.
    asio::io_context io;
    auto guard = asio::make_work_guard(io);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back([&io] { io.run(); });

    for (int round = 0; round < 40; ++round) {
        // Deadlines cycle through 1 to 8 ms so some rounds time out and others see the redirect
        // first.
        const auto deadline = std::chrono::milliseconds(1 + round % 8);
        // Shared with the callbacks, which must find it even if one came late.
        struct Round {
            std::atomic<int> ends = 0;
            std::atomic<int> events = 0;
            std::promise<rs::Result<void>> ended;
        };
        // The round state lives on the heap and is captured by the callbacks, so a late callback
        // still finds it.
        auto state = std::make_shared<Round>();
        rs::oauth::run_loopback_sign_in(
            io, "https://api/g", [](const std::string&) { return rs::Result<void>{}; },
            [state](std::string_view, const ordered_json&) { ++state->events; }, {ports_, deadline, 1s},
            [state](rs::Result<void> r) {
                // Only the first end sets the promise, since setting it twice would throw; the
                // count is checked afterwards to prove there was one end.
                if (++state->ends == 1) state->ended.set_value(std::move(r));
            });
        std::atomic<bool> over = false;
        std::vector<std::thread> browsers;
        // Browser 0 sends the callback and the other two send favicon requests, each reconnecting
        // until the round is over; failed connects just retry.
        for (int b = 0; b < 3; ++b) {
            browsers.emplace_back([&, b] {
                while (!over) {
                    asio::io_context c;
                    tcp::socket s(c);
                    std::error_code ec;
                    s.connect(tcp::endpoint(asio::ip::address_v4::loopback(), ports_[0]), ec);
                    if (ec) continue;
                    const std::string ask = b == 0 ? "GET /auth/callback?code=c HTTP/1.1\r\n\r\n" : "GET /favicon.ico HTTP/1.1\r\n\r\n";
                    asio::write(s, asio::buffer(ask), ec);
                    std::string ignored;
                    asio::read(s, asio::dynamic_buffer(ignored), ec);
                }
            });
        }
        auto result = state->ended.get_future();
        ASSERT_EQ(result.wait_for(5s), std::future_status::ready) << "round " << round;
        const auto r = result.get();
        over = true;
        for (auto& b : browsers) b.join();
        // Let any late handler of this round run before counting.
        std::promise<void> drained;
        asio::post(io, [&] { drained.set_value(); });
        drained.get_future().wait();
        EXPECT_EQ(state->ends.load(), 1) << "round " << round;
        // A success must come with exactly one event; a failure must be the timeout text with no
        // event.
        if (r.ok()) {
            EXPECT_EQ(state->events.load(), 1) << "round " << round;
        } else {
            EXPECT_EQ(r.error(), rs::oauth::timeout_failure({ports_, deadline})) << "round " << round;
            EXPECT_EQ(state->events.load(), 0) << "round " << round;
        }
        // The listener must be gone after each round, so the next round can bind the same ports
        // again.
        EXPECT_FALSE(can_connect(ports_[0])) << "round " << round;
    }
    // Releasing the guard lets each run() return once the queued work is done.
    guard.reset();
    for (auto& t : threads) t.join();
}

TEST_F(Listener, StartOauthCommandChoosesThePath) {
    // The dispatcher runs each task inline, so a command that answers at once has answered before
    // dispatch returns.
    rs::bridge::Dispatcher dispatcher({}, [](std::function<void()> t) { t(); });
    std::vector<std::string> opened;
    std::mutex m;
    rs::commands::register_oauth_command(
        dispatcher, io_,
        [&](const std::string& address) -> rs::Result<void> {
            std::lock_guard lock(m);
            opened.push_back(address);
            return {};
        },
        [](std::string_view, const ordered_json&) {}, {ports_, 10s});

    // The deep-link path only opens the browser and answers at once.
    std::optional<rs::bridge::Outcome> deep;
    dispatcher.dispatch("start_oauth",
                        R"({"baseUrl":"https://api/auth/apple/login?platform=windows","redirectUri":"app.rallyscope.desktop://auth/callback"})",
                        [&](rs::bridge::Outcome o) { deep.emplace(std::move(o)); });
    ASSERT_TRUE(deep.has_value());
    ASSERT_TRUE(deep->ok());
    // The deep-link path answers with a null value right away, after opening the browser with the
    // deep-link start address.
    EXPECT_TRUE(std::get<json>(deep->value()).is_null());
    EXPECT_EQ(opened.at(0), "https://api/auth/apple/login?platform=windows&redirect_uri=app.rallyscope.desktop%3A%2F%2Fauth%2Fcallback");
    EXPECT_FALSE(can_connect(ports_[0])) << "no listener on the deep-link path";

    // Absent, null and http(s) redirect addresses all take the loopback path.
    for (const char* body : {R"({"baseUrl":"https://api/g"})", R"({"baseUrl":"https://api/g","redirectUri":null})",
                             R"({"baseUrl":"https://api/g","redirectUri":"https://elsewhere/cb"})"}) {
        std::promise<rs::bridge::Outcome> answered;
        // On the loopback path the answer only comes once the callback request reaches the
        // listener.
        dispatcher.dispatch("start_oauth", body, [&](rs::bridge::Outcome o) { answered.set_value(std::move(o)); });
        for (int i = 0; i < 200 && !can_connect(ports_[0]); ++i) std::this_thread::sleep_for(10ms);
        request(ports_[0], "GET /auth/callback?code=1 HTTP/1.1\r\n\r\n");
        auto f = answered.get_future();
        ASSERT_EQ(f.wait_for(5s), std::future_status::ready) << body;
        EXPECT_TRUE(f.get().ok()) << body;
        std::lock_guard lock(m);
        // Every loopback body opens the start address built for the first port.
        EXPECT_EQ(opened.back(), rs::oauth::loopback_start_address("https://api/g", ports_[0])) << body;
    }
}

}  // namespace

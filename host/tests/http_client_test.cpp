/*
 * Exercises rs::net::perform against a local TestHttpServer whose routes each test sets up before
 * fetching. The helpers fetch and get run one transfer with handlers that record every head, the
 * body and the number of chunks into a Received, along with the optional TransferFailure that
 * perform returns. The tests then compare these against the expected framing, redirect handling
 * and failure kind. In the last test, the server's own record of requests is checked to see what
 * was actually sent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/http_client.hpp"
#include "support/test_http_server.hpp"

namespace {

using rs::net::ResponseHead;
using rs::net::TransferFailure;
using rs::testing::Route;
using rs::testing::TestHttpServer;
using Kind = TransferFailure::Kind;

// What one transfer handed to its handlers.
struct Received {
    // A response yields exactly one head here, even after redirects, so the tests expect a size of
    // one.
    std::vector<ResponseHead> heads;
    std::string body;
    // Counts the calls to on_chunk, which shows whether the body arrived in several pieces.
    int chunks = 0;
    // Left empty when perform reports no failure.
    std::optional<TransferFailure> failure;
};

Received fetch(rs::net::HttpRequest request) {
    Received got;
    rs::net::ResponseHandlers handlers;
    // The handlers capture got by reference; this holds because perform returns only once the
    // transfer has ended.
    handlers.on_head = [&](const ResponseHead& head) -> rs::Result<void> {
        got.heads.push_back(head);
        return {};
    };
    handlers.on_chunk = [&](std::string_view chunk) -> rs::Result<void> {
        // A chunk that arrives before any head, or after a second head, fails the test.
        EXPECT_EQ(got.heads.size(), 1u) << "a chunk before the head";
        got.body.append(chunk);
        ++got.chunks;
        return {};
    };
    got.failure = rs::net::perform(request, handlers);
    return got;
}

Received get(const std::string& url) {
    rs::net::HttpRequest request;
    request.url = url;
    return fetch(request);
}

TEST(HttpClient, StreamsTheBodyInPiecesWithEachFraming) {
    TestHttpServer server;
    // 3 * 1024 * 1024 + 17 is 3145745 bytes, large enough that no framing should deliver it in one
    // piece.
    const std::string body = rs::testing::pattern_bytes(3 * 1024 * 1024 + 17);
    struct Case {
        const char* path;
        Route route;
        // The length the head should report; only the route with a known length announces one,
        // while chunked and close-delimited bodies leave it empty.
        std::optional<std::uint64_t> announced;
    } cases[] = {
        {"/length", Route::ok(body), body.size()},
        {"/chunked", Route::chunked(body, 100 * 1024), std::nullopt},
        {"/close", Route::close_delimited(body), std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        server.route(c.path, c.route);
        const auto got = get(server.url(c.path));
        ASSERT_FALSE(got.failure) << got.failure->message;
        ASSERT_EQ(got.heads.size(), 1u);
        EXPECT_EQ(got.heads[0].status, 200);
        EXPECT_EQ(got.heads[0].content_length, c.announced);
        EXPECT_GT(got.chunks, 1) << "the body came in one piece";
        // Compared with EXPECT_TRUE so that a mismatch does not print two multi-megabyte strings.
        EXPECT_TRUE(got.body == body);
    }
}

TEST(HttpClient, EmptyBodyStillDeliversTheHead) {
    TestHttpServer server;
    server.route("/empty", Route::ok(""));
    // A 204 response carries no body, so it tests the same empty case as a zero-length body.
    server.route("/no-content", Route::with_status(204));
    for (const char* path : {"/empty", "/no-content"}) {
        const auto got = get(server.url(path));
        ASSERT_FALSE(got.failure) << got.failure->message;
        ASSERT_EQ(got.heads.size(), 1u) << path;
        // With an empty body, on_chunk is never called, but on_head still is.
        EXPECT_EQ(got.chunks, 0) << path;
    }
}

TEST(HttpClient, FollowsRedirectsAndDescribesOnlyTheFinalResponse) {
    TestHttpServer server;
    server.route("/file", Route::chunked("final body", 4));
    // The chain is /start, then /hop, then /file, which answers in 4-byte chunks; /start redirects
    // to a full URL and /hop to a relative one, so both forms are covered.
    server.route("/hop", Route::redirect(302, "/file"));
    for (int code : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(code);
        server.route("/start", Route::redirect(code, server.url("/hop")));
        const auto got = get(server.url("/start"));
        ASSERT_FALSE(got.failure) << got.failure->message;
        ASSERT_EQ(got.heads.size(), 1u);
        EXPECT_EQ(got.heads[0].status, 200);
        // The redirects announced a length ("moved"); the chunked final answer did not.
        EXPECT_EQ(got.heads[0].content_length, std::nullopt);
        EXPECT_EQ(got.body, "final body");
    }
}

TEST(HttpClient, ErrorStatusesAreHandedOverNotJudged) {
    TestHttpServer server;
    server.route("/gone", Route::with_status(404, "missing"));
    const auto got = get(server.url("/gone"));
    // An error status is not a failure; the reported length of 7 is the size of "missing".
    ASSERT_FALSE(got.failure);
    ASSERT_EQ(got.heads.size(), 1u);
    EXPECT_EQ(got.heads[0].status, 404);
    EXPECT_EQ(got.heads[0].content_length, 7u);
}

TEST(HttpClient, NoResponseIsToldApartFromABrokenBody) {
    TestHttpServer server;
    server.route("/cut", Route::cut(rs::testing::pattern_bytes(10000), 4000));
    server.route("/loop", Route::redirect(302, "/loop"));

    // These cover four ways that nothing gets sent: a closed port, an unparseable URL, a file URL
    // and a redirect loop that never ends.
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(rs::testing::closed_port()) + "/x",
                                  std::string("not a url"), std::string("file:///etc/hostname"),
                                  server.url("/loop")}) {
        SCOPED_TRACE(url);
        const auto got = get(url);
        ASSERT_TRUE(got.failure);
        EXPECT_EQ(got.failure->kind, Kind::NotSent);
        EXPECT_FALSE(got.failure->message.empty());
        EXPECT_TRUE(got.heads.empty());
    }

    // The server announces 10000 bytes but stops after 4000; this counts as a Body failure, with
    // the head delivered and the 4000 bytes kept.
    const auto cut = get(server.url("/cut"));
    ASSERT_TRUE(cut.failure);
    EXPECT_EQ(cut.failure->kind, Kind::Body);
    EXPECT_FALSE(cut.failure->message.empty());
    ASSERT_EQ(cut.heads.size(), 1u);
    EXPECT_EQ(cut.heads[0].content_length, 10000u);
    EXPECT_EQ(cut.body.size(), 4000u);
}

TEST(HttpClient, AHandlerErrorEndsTheTransferWithItsText) {
    TestHttpServer server;
    server.route("/big", Route::ok(rs::testing::pattern_bytes(4 * 1024 * 1024)));

    rs::net::HttpRequest request;
    request.url = server.url("/big");
    int chunks = 0;
    // The handlers are given in the order on_head, then on_chunk.
    rs::net::ResponseHandlers refuse_head{[](const ResponseHead&) -> rs::Result<void> { return rs::fail("no thanks"); },
                                          [&](std::string_view) -> rs::Result<void> {
                                              ++chunks;
                                              return {};
                                          }};
    // When on_head refuses, the transfer stops with the handler's own text and no chunk is handed
    // over.
    auto failure = rs::net::perform(request, refuse_head);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, Kind::Stopped);
    EXPECT_EQ(failure->message, "no thanks");
    EXPECT_EQ(chunks, 0);

    // The chunks counter is still 0 here, because the first transfer delivered no chunks.
    rs::net::ResponseHandlers refuse_second_chunk{[](const ResponseHead&) -> rs::Result<void> { return {}; },
                                                  [&](std::string_view) -> rs::Result<void> {
                                                      if (++chunks == 2) return rs::fail("disk full");
                                                      return {};
                                                  }};
    // The transfer stops at the second chunk, so the count ends at exactly 2.
    failure = rs::net::perform(request, refuse_second_chunk);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, Kind::Stopped);
    EXPECT_EQ(failure->message, "disk full");
    EXPECT_EQ(chunks, 2);
}

TEST(HttpClient, CancelEndsAStalledTransferPromptly) {
    TestHttpServer server;
    server.route("/stall", Route::stalled(rs::testing::pattern_bytes(1 << 20), 1000));
    // The flag is shared with the request so that it can be set from another thread while perform
    // runs.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    rs::net::HttpRequest request;
    request.url = server.url("/stall");
    request.cancel = cancel;

    // This is atomic because on_chunk writes it on the transferring thread while the canceller
    // thread reads it.
    std::atomic<std::size_t> received{0};
    rs::net::ResponseHandlers handlers{[](const ResponseHead&) -> rs::Result<void> { return {}; },
                                       [&](std::string_view chunk) -> rs::Result<void> {
                                           received += chunk.size();
                                           return {};
                                       }};
    std::chrono::steady_clock::time_point cancelled_at;
    std::thread canceller([&] {
        // A 10-second limit keeps the canceller from waiting forever if the bytes never arrive.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (received < 1000 && std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Let the transfer sit idle a moment so it is truly waiting on the socket.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The time is taken before the flag is set, so the measured delay covers everything from
        // cancelling to perform's return.
        cancelled_at = std::chrono::steady_clock::now();
        cancel->store(true);
    });
    const auto failure = rs::net::perform(request, handlers);
    const auto ended_at = std::chrono::steady_clock::now();
    // The join comes before the checks so that cancelled_at has been written.
    canceller.join();

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, Kind::Cancelled);
    // Cancelling must end the transfer less than 2.5 seconds after the flag is set.
    EXPECT_LT(ended_at - cancelled_at, std::chrono::milliseconds(2500));
}

TEST(HttpClient, SendsExactlyTheGivenHeadersAndBody) {
    TestHttpServer server;
    server.route("/in", Route::ok("ok"));
    // 2 * 1024 * 1024 bytes.
    const std::string big(2 * 1024 * 1024, 'x');  // large enough that curl would ask to continue
    struct Case {
        const char* method;
        std::optional<std::string> body;
        std::vector<std::string> headers;
    } cases[] = {
        {"POST", std::string(R"({"a":1})"), {"Content-Type: application/json", "X-Probe: 1"}},
        {"POST", std::nullopt, {}},
        {"POST", big, {"Content-Type: application/json"}},
        {"GET", std::nullopt, {"Authorization: Bearer t"}},
    };
    for (const auto& c : cases) {
        rs::net::HttpRequest request;
        request.method = c.method;
        request.url = server.url("/in");
        request.headers = c.headers;
        request.body = c.body;
        const auto got = fetch(request);
        ASSERT_FALSE(got.failure) << got.failure->message;
    }
    // The server keeps requests in arrival order, so index i matches cases[i].
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 4u);

    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, R"({"a":1})");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].header("X-Probe"), "1");

    EXPECT_EQ(seen[1].method, "POST");
    // A POST without a body arrives with an empty body and no Content-Type header.
    EXPECT_EQ(seen[1].body, "");
    EXPECT_EQ(seen[1].header("Content-Type"), std::nullopt);

    EXPECT_EQ(seen[2].body.size(), big.size());
    EXPECT_EQ(seen[2].header("Expect"), std::nullopt);

    EXPECT_EQ(seen[3].method, "GET");
    EXPECT_EQ(seen[3].header("Authorization"), "Bearer t");
    // A GET without a body sends no Content-Length header.
    EXPECT_EQ(seen[3].header("Content-Length"), std::nullopt);
    // None of the four requests carries an Expect header, whatever its size.
    for (const auto& request : seen) EXPECT_EQ(request.header("Expect"), std::nullopt);
}

}  // namespace

// Byte ranges of local files PUT by the host to a real loopback server, as the
// page asks for them through the bridge.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <future>
#include <thread>

#include "app/transfers.hpp"
#include "bridge/dispatcher.hpp"
#include "commands/uploads.hpp"
#include "runtime/runtime.hpp"
#include "support/test_http_server.hpp"
#include "uploads/part_requests.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;
using rs::testing::Route;

// Up to 1000 tries 5 ms apart, then one last check.
bool wait_until(const std::function<bool()>& ready) {
    for (int i = 0; i < 1000; ++i) {
        if (ready()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return ready();
}

// The upload commands on the real runtime's transfer pool, stopped with the
// program's other transfers.
class UploadPartTest : public ::testing::Test {
protected:
    rs::testing::TestHttpServer server;
    rs::testing::TempDir temp;
    rs::runtime::Runtime runtime{1, 1, 4};
    rs::app::Transfers transfers{runtime.transfer_spawner()};
    // The dispatcher runs each task at once on the calling thread; the upload work itself goes to
    // transfers.spawner().
    rs::bridge::Dispatcher dispatcher{{}, [](std::function<void()> task) { task(); }};

    UploadPartTest() {
        // The upload commands use the program's part-upload registry and spawner, so
        // transfers.stop() reaches them.
        rs::commands::register_upload_commands(dispatcher, {transfers.part_uploads(), transfers.spawner()});
    }

    void TearDown() override {
        // Whatever a test left uploading ends before the runtime joins its threads.
        transfers.stop();
        // Bounded at 5 s, so a stuck upload cannot hang teardown.
        transfers.wait_until_idle(5s);
    }

    std::string file(const std::string& name, const std::string& bytes) const {
        const auto path = temp.path() / name;
        // Binary mode writes the bytes exactly; the returned path is what the command receives.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    std::future<rs::bridge::Outcome> call(std::string_view name, const json& args) {
        auto answer = std::make_shared<std::promise<rs::bridge::Outcome>>();
        // The args are sent as JSON text; the outcome arrives through the promise, possibly from
        // another thread.
        dispatcher.dispatch(name, args.dump(), [answer](rs::bridge::Outcome o) { answer->set_value(std::move(o)); });
        return answer->get_future();
    }

    std::future<rs::bridge::Outcome> put(const std::string& path, std::uint64_t offset, std::uint64_t length,
                                         const std::string& url, const std::string& id = "r1") {
        // The id defaults to "r1".
        return call("upload_file_part",
                    {{"path", path}, {"offset", offset}, {"length", length}, {"url", url}, {"requestId", id}});
    }

    // The JSON answer as text, or the rejection text.
    static std::string answer_text(std::future<rs::bridge::Outcome>& f) {
        // Waits at most 10 s. A rejection gives its error text and a value gives its JSON dump,
        // read as json.
        if (f.wait_for(10s) != std::future_status::ready) return "<no answer>";
        auto outcome = f.get();
        if (!outcome.ok()) return outcome.error();
        return std::get<json>(outcome.value()).dump();
    }
};

TEST_F(UploadPartTest, PutsExactlyTheFileRangeAndAnswersStatusAndEtag) {
    // Larger than the client's send buffer, so a part takes many reads.
    const std::string content = rs::testing::pattern_bytes(5 * 1024 * 1024 + 123);
    const std::string path = file("match.mp4", content);
    server.route("/part", [] {
        Route r = Route::ok("");
        r.headers.emplace_back("ETag", "\"etag-1\"");
        return r;
    }());
    // Whole file; 4 MiB from offset 1000; 100 bytes asked where only the last 10 exist; an offset
    // at the very end, which sends an empty body.
    struct Case {
        std::uint64_t offset;
        std::uint64_t length;
        std::string bytes;
    } cases[] = {
        {0, content.size(), content},
        {1000, 4 * 1024 * 1024, content.substr(1000, 4 * 1024 * 1024)},
        {content.size() - 10, 100, content.substr(content.size() - 10)},  // cut where the file ends
        {content.size(), 100, ""},                                          // nothing left to send
    };
    for (const auto& c : cases) {
        auto answer = put(path, c.offset, c.length, server.url("/part?partNumber=1&sig=abc"));
        // nlohmann::json keeps object keys sorted, so "etag" comes before "status"; the ETag keeps
        // its quotes.
        EXPECT_EQ(answer_text(answer), R"({"etag":"\"etag-1\"","status":200})") << c.offset << "+" << c.length;
        // The latest recorded request is this case's PUT.
        const auto received = server.requests().back();
        EXPECT_EQ(received.method, "PUT");
        EXPECT_EQ(received.target, "/part?partNumber=1&sig=abc");
        // Content-Length matches the bytes actually sent: 10 rather than 100 for the range cut at
        // the end, and 0 at the end.
        EXPECT_EQ(received.header("Content-Length"), std::to_string(c.bytes.size()));
        // The query string arrives unchanged, and no Authorization header is added.
        EXPECT_FALSE(received.header("Authorization"));
        EXPECT_TRUE(received.body == c.bytes) << c.offset << "+" << c.length << ": " << received.body.size()
                                              << " bytes arrived";
    }
    // A finished id is no longer running.
    EXPECT_FALSE(transfers.part_uploads().running("r1"));
}

TEST_F(UploadPartTest, AnswersWhatTheStoreSaidWithoutJudgingIt) {
    const std::string path = file("match.mp4", "part bytes");
    // Non-2xx statuses come back as values rather than rejections, a missing ETag as null, and an
    // unrouted path as the test server's 404.
    server.route("/no-etag", Route::ok(""));
    server.route("/failing", Route::with_status(500, "<Error>InternalError</Error>"));
    struct Case {
        const char* route;
        const char* answer;
    } cases[] = {
        {"/no-etag", R"({"etag":null,"status":200})"},
        {"/failing", R"({"etag":null,"status":500})"},
        {"/unrouted", R"({"etag":null,"status":404})"},
    };
    for (const auto& c : cases) {
        auto answer = put(path, 0, 10, server.url(c.route));
        EXPECT_EQ(answer_text(answer), c.answer) << c.route;
    }
}

TEST_F(UploadPartTest, CancelStopsAPartMidTransfer) {
    // Far more than the socket buffers take, so the PUT is still sending.
    const std::string path = file("big.mp4", std::string(32 * 1024 * 1024, 'x'));
    server.route("/held", Route::holding_request_body());
    auto answer = put(path, 0, 32 * 1024 * 1024, server.url("/held"), "r7");
    // The held route records a request once its head arrives, so a recorded request means the PUT
    // is still sending its body.
    ASSERT_TRUE(wait_until([&] { return !server.requests().empty(); }));
    EXPECT_TRUE(transfers.part_uploads().running("r7"));

    auto cancelled = call("cancel_file_part_upload", {{"requestId", "r7"}});
    // The cancel command answers null; the interrupted PUT answers "cancelled" and its id is no
    // longer running.
    EXPECT_EQ(answer_text(cancelled), "null");
    EXPECT_EQ(answer_text(answer), "cancelled");
    EXPECT_FALSE(transfers.part_uploads().running("r7"));
    EXPECT_TRUE(transfers.wait_until_idle(5s));
}

TEST_F(UploadPartTest, ACancelThatOvertakesItsPartRefusesIt) {
    const std::string path = file("match.mp4", "part bytes");
    server.route("/part", Route::ok(""));
    // A cancel for an id not yet running is kept, so the next put with that id is refused before
    // any request reaches the server.
    auto cancelled = call("cancel_file_part_upload", {{"requestId", "early"}});
    EXPECT_EQ(answer_text(cancelled), "null");
    auto refused = put(path, 0, 10, server.url("/part"), "early");
    EXPECT_EQ(answer_text(refused), "cancelled");
    EXPECT_TRUE(server.requests().empty());
    // Refused once: the id is free again afterwards.
    auto sent = put(path, 0, 10, server.url("/part"), "early");
    EXPECT_EQ(answer_text(sent), R"({"etag":null,"status":200})");
}

TEST_F(UploadPartTest, AnIdInFlightIsNotTakenTwice) {
    const std::string path = file("big.mp4", std::string(32 * 1024 * 1024, 'x'));
    server.route("/held", Route::holding_request_body());
    auto first = put(path, 0, 32 * 1024 * 1024, server.url("/held"), "twice");
    // While the first put holds the id, a second one with the same id is rejected.
    auto second = put(path, 0, 10, server.url("/held"), "twice");
    EXPECT_EQ(answer_text(second), "already uploading");
    // Cancelling through the registry directly ends the first put.
    transfers.part_uploads().cancel("twice");
    EXPECT_EQ(answer_text(first), "cancelled");
}

TEST_F(UploadPartTest, QuittingStopsPartsAndRefusesNewOnesUntilResumed) {
    const std::string path = file("big.mp4", std::string(32 * 1024 * 1024, 'x'));
    server.route("/held", Route::holding_request_body());
    server.route("/part", Route::ok(""));
    auto held = put(path, 0, 32 * 1024 * 1024, server.url("/held"));
    ASSERT_TRUE(wait_until([&] { return !server.requests().empty(); }));

    // stop ends the held upload, and the bounded wait confirms the pool emptied.
    transfers.stop();
    EXPECT_TRUE(transfers.wait_until_idle(5s));
    EXPECT_EQ(answer_text(held), "cancelled");
    // After stop, a put with a new id is still refused.
    auto refused = put(path, 0, 10, server.url("/part"), "r2");
    EXPECT_EQ(answer_text(refused), "cancelled");

    transfers.resume();
    auto sent = put(path, 0, 10, server.url("/part"), "r3");
    EXPECT_EQ(answer_text(sent), R"({"etag":null,"status":200})");
}

TEST_F(UploadPartTest, RejectionTexts) {
    const std::string path = file("match.mp4", "part bytes");
    const std::string missing = (temp.path() / "gone.mp4").string();
    // 2^63 is one past the largest signed 64-bit offset, so the file opens but the seek fails.
    const std::uint64_t beyond_seek = 1ull << 63;
    struct Case {
        std::string path;
        std::uint64_t offset;
        std::string url;
        std::string text;
    } cases[] = {
        {path, 0, "ftp://127.0.0.1/part", "Unsupported upload URL: only http and https are allowed"},
        {path, 0, "file:///etc/passwd", "Unsupported upload URL: only http and https are allowed"},
        {path, 0, "127.0.0.1/part", "Unsupported upload URL: only http and https are allowed"},
        {missing, 0, server.url("/part"), "Failed to open '" + missing + "': No such file or directory (os error 2)"},
        {path, beyond_seek, server.url("/part"),
         "Failed to seek '" + path + "' to " + std::to_string(beyond_seek) + ": Invalid argument (os error 22)"},
    };
    // URLs whose scheme is not http or https, a bare host included, are refused; a missing file
    // reports the open error and an out-of-range offset the seek error, each with the system text.
    for (const auto& c : cases) {
        auto answer = put(c.path, c.offset, 10, c.url);
        EXPECT_EQ(answer_text(answer), c.text) << c.url;
    }
    // None of these cases reached the server.
    EXPECT_TRUE(server.requests().empty());

    // Nothing listens on closed_port, so the connection fails; only the fixed prefix is checked.
    auto unreachable = put(path, 0, 10, "http://127.0.0.1:" + std::to_string(rs::testing::closed_port()) + "/part");
    const std::string unreachable_text = answer_text(unreachable);
    EXPECT_TRUE(unreachable_text.starts_with("Failed to reach the server: ")) << unreachable_text;

    // Without requestId the dispatcher rejects the call with its missing-key text.
    auto no_id = call("upload_file_part", {{"path", path}, {"offset", 0}, {"length", 10}, {"url", server.url("/part")}});
    EXPECT_EQ(answer_text(no_id), "command upload_file_part missing required key requestId");
}

}  // namespace

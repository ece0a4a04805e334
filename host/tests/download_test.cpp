/*
 * Drives download_video against a local test HTTP server writing into a temporary folder. Each
 * test checks the saved file, whether a .part file is left, the error text and the progress
 * events. DownloadTest owns the server and temp dir, a resolver pointing at a videos folder not
 * yet created, a DownloadRegistry tracking running downloads by key, and an Events recorder.
 * Downloads run on the test thread, or on their own thread through start when a test must cancel
 * one mid-transfer. The last test goes through the bridge commands and the runtime's transfer
 * spawner instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "bridge/dispatcher.hpp"
#include "commands/downloads.hpp"
#include "downloads/download_video.hpp"
#include "runtime/runtime.hpp"
#include "support/test_http_server.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::ordered_json;
using rs::testing::Route;
using rs::testing::TestHttpServer;
using Clock = std::chrono::steady_clock;

// One recorded progress event with its arrival time, used to check the spacing between events.
struct Event {
    ordered_json payload;
    Clock::time_point at;
};

// Every progress event, as the page would receive it.
class Events {
public:
    // The emitter may be called from a download thread, so each push happens under the mutex; it
    // also checks that every event has the progress name.
    rs::platform::EmitEvent emitter() {
        return [this](std::string_view name, const ordered_json& payload) {
            std::lock_guard lock(mutex_);
            EXPECT_EQ(name, "video-download-progress");
            list_.push_back({payload, Clock::now()});
        };
    }
    // Returns a copy taken under the lock, so tests can read while downloads keep appending.
    std::vector<Event> list() const {
        std::lock_guard lock(mutex_);
        return list_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Event> list_;
};

// Builds the exact text an event should dump to. ordered_json keeps insertion order, so the string
// matches key for key; an unknown total becomes null, e.g. progress("v1", 0, 0) has total 0, not
// null.
std::string progress(const char* video, std::uint64_t downloaded, std::optional<std::uint64_t> total) {
    ordered_json p;
    p["match_id"] = "m1";
    p["video_id"] = video;
    p["downloaded"] = downloaded;
    p["total"] = total ? ordered_json(*total) : ordered_json(nullptr);
    return p.dump();
}

// Polls every 5 ms; returns false once the limit has passed with ready still false.
bool wait_until(const std::function<bool()>& ready, std::chrono::milliseconds limit = 5s) {
    const auto deadline = Clock::now() + limit;
    while (!ready()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// A missing file reads as size 0 instead of throwing, so waits can poll before the .part file
// exists.
std::uintmax_t size_or_zero(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

class DownloadTest : public ::testing::Test {
protected:
    TestHttpServer server;
    rs::testing::TempDir temp;
    // Not there yet: the first download makes it.
    fs::path folder = temp.path() / "data" / "videos";
    // Reads folder when called, through the captured this.
    rs::storage::FolderResolver resolver = [this] { return rs::Result<fs::path>(folder); };
    rs::downloads::DownloadRegistry registry;
    Events events;

    // Every request uses match m1, and the tests refer to a run by the key "m1:" plus the video
    // id, e.g. "m1:v1".
    rs::Result<void> download(const std::string& url, const std::string& filename, const std::string& video = "v1") {
        return rs::downloads::download_video(registry, {"m1", video, url, filename}, resolver, events.emitter());
    }

    // A download on its own thread. Should the test stop early, it is cancelled
    // rather than left holding the test up.
    struct Running {
        // Kept so the destructor can cancel m1:v1 before waiting; otherwise, waiting on a stalled
        // download would hold the test up.
        rs::downloads::DownloadRegistry registry;
        std::future<rs::Result<void>> future;
        ~Running() {
            // get leaves the future invalid, so a run whose result was already taken skips the
            // cancel.
            if (!future.valid()) return;
            registry.cancel("m1:v1");
            future.wait();
        }
        std::future_status wait_for(std::chrono::milliseconds limit) const { return future.wait_for(limit); }
        rs::Result<void> get() { return future.get(); }
    };

    // std::launch::async forces a separate thread; url and filename are copied into the lambda, so
    // they outlive the caller's arguments.
    Running start(const std::string& url, const std::string& filename) {
        return {registry, std::async(std::launch::async, [this, url, filename] { return download(url, filename); })};
    }

    // Sorted names in the folder; a missing folder yields an empty list through the error code
    // instead of throwing.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Turns a result into one comparable string, "<ok>" on success.
std::string error_of(const rs::Result<void>& result) { return result.ok() ? "<ok>" : result.error(); }

// The body is 2 MiB + 5 bytes, so it spans many reads and is not a multiple of the 64 KiB chunk.
// Only the length-delimited reply states its size, so only that case expects a total in the final
// event; the chunked and close-delimited cases expect null.
TEST_F(DownloadTest, SavesTheBodyAndReportsTheFinalCount) {
    const std::string body = rs::testing::pattern_bytes(2 * 1024 * 1024 + 5);
    struct Case {
        const char* video;
        Route route;
        std::optional<std::uint64_t> total;
    } cases[] = {
        {"length", Route::ok(body), body.size()},
        {"chunked", Route::chunked(body, 64 * 1024), std::nullopt},
        {"close", Route::close_delimited(body), std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.video);
        server.route("/" + std::string(c.video), c.route);
        const std::string name = std::string(c.video) + ".mp4";
        ASSERT_EQ(error_of(download(server.url("/" + std::string(c.video)), name, c.video)), "<ok>");
        EXPECT_TRUE(rs::testing::read_file(folder / name) == body);
        // No .part file may remain once the download succeeds.
        EXPECT_FALSE(fs::exists(folder / (name + ".part")));
        EXPECT_FALSE(registry.running("m1:" + std::string(c.video)));
        const auto list = events.list();
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.back().payload.dump(), progress(c.video, body.size(), c.total));
    }
}

// A zero-length body still gives one event, with downloaded 0 and total 0, since the length is
// stated.
TEST_F(DownloadTest, EmptyBodyMakesAnEmptyFileAndOneEvent) {
    server.route("/empty", Route::ok(""));
    ASSERT_EQ(error_of(download(server.url("/empty"), "empty.mp4")), "<ok>");
    EXPECT_EQ(rs::testing::read_file(folder / "empty.mp4"), "");
    const auto list = events.list();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].payload.dump(), progress("v1", 0, 0));
}

// The older, longer content must be gone entirely; writing over it in place would leave its tail
// after "new copy".
TEST_F(DownloadTest, ReplacesAFileOfTheSameName) {
    fs::create_directories(folder);
    std::ofstream(folder / "match.mp4") << "an older, longer copy of the video";
    server.route("/video", Route::ok("new copy"));
    ASSERT_EQ(error_of(download(server.url("/video"), "match.mp4")), "<ok>");
    EXPECT_EQ(rs::testing::read_file(folder / "match.mp4"), "new copy");
    EXPECT_EQ(files(), std::vector<std::string>{"match.mp4"});
}

// Directory parts are dropped, so "../../elsewhere/clip.mp4" lands as clip.mp4 inside the folder.
// The 302 is followed to /real.
TEST_F(DownloadTest, KeepsOnlyTheLastComponentOfTheFileNameAndFollowsRedirects) {
    server.route("/real", Route::chunked("redirected body", 5));
    server.route("/start", Route::redirect(302, "/real"));
    ASSERT_EQ(error_of(download(server.url("/start"), "../../elsewhere/clip.mp4")), "<ok>");
    EXPECT_EQ(files(), std::vector<std::string>{"clip.mp4"});
    EXPECT_EQ(rs::testing::read_file(folder / "clip.mp4"), "redirected body");
}

// Each error status gives its text with the reason phrase; no folder is created, no event is sent
// and the key is released.
TEST_F(DownloadTest, ErrorStatusesCreateNoFile) {
    const std::pair<int, const char*> cases[] = {
        {404, "Download failed with status 404 Not Found"},
        {401, "Download failed with status 401 Unauthorized"},
        {403, "Download failed with status 403 Forbidden"},
        {416, "Download failed with status 416 Range Not Satisfiable"},
        {500, "Download failed with status 500 Internal Server Error"},
    };
    for (const auto& [status, text] : cases) {
        server.route("/status", Route::with_status(status, "error page"));
        EXPECT_EQ(error_of(download(server.url("/status"), "video.mp4")), text);
    }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(events.list().empty());
    EXPECT_FALSE(registry.running("m1:v1"));
}

// A closed port, an unsupported scheme and an empty URL each fail with the start prefix followed
// by some detail, and no folder is created.
TEST_F(DownloadTest, RequestsThatCannotBeSentFailToStart) {
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(rs::testing::closed_port()) + "/video",
                                   std::string("ftp://127.0.0.1/video"), std::string("")}) {
        const std::string error = error_of(download(url, "video.mp4"));
        EXPECT_TRUE(error.starts_with("Failed to start download: ")) << error;
        EXPECT_GT(error.size(), std::string("Failed to start download: ").size());
    }
    EXPECT_FALSE(fs::exists(folder));
}

// "" , ".." and "videos/.." have no usable file name. under_a_file puts the folder beneath a
// regular file, so creating it fails with an OS message after the prefix.
TEST_F(DownloadTest, NameAndFolderProblemsAreReportedAfterTheServerAnswers) {
    server.route("/video", Route::ok("bytes"));
    std::ofstream(temp.path() / "plain-file") << "not a folder";
    const rs::storage::FolderResolver good = resolver;
    const rs::storage::FolderResolver unresolvable = [] { return rs::Result<fs::path>(rs::fail("HOME is not set")); };
    const rs::storage::FolderResolver under_a_file = [this] {
        return rs::Result<fs::path>(temp.path() / "plain-file" / "videos");
    };
    struct Case {
        const rs::storage::FolderResolver* folder;
        const char* filename;
        const char* error;  // the whole text, or its start when it ends in ": "
    } cases[] = {
        {&good, "", "Invalid filename"},
        {&good, "..", "Invalid filename"},
        {&good, "videos/..", "Invalid filename"},
        {&unresolvable, "video.mp4", "Failed to resolve app data dir: HOME is not set"},
        {&under_a_file, "video.mp4", "Failed to create directory: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filename);
        const auto result = rs::downloads::download_video(registry, {"m1", "v1", server.url("/video"), c.filename},
                                                          *c.folder, events.emitter());
        const std::string error = error_of(result);
        // A trailing ": " marks an expected prefix, since the OS text that follows varies.
        if (std::string_view(c.error).ends_with(": ")) {
            EXPECT_TRUE(error.starts_with(c.error)) << error;
        } else {
            EXPECT_EQ(error, c.error);
        }
    }
    EXPECT_TRUE(files().empty());
    EXPECT_FALSE(registry.running("m1:v1"));
}

// A directory at the .part path blocks creating it. A non-empty directory at the final path blocks
// finalising, which leaves the complete .part file behind.
TEST_F(DownloadTest, FileSystemRefusalsAreReported) {
    server.route("/video", Route::ok("bytes"));
    // A folder where the .part file or the final file has to go.
    fs::create_directories(folder / "no-part.mp4.part");
    fs::create_directories(folder / "no-final.mp4" / "inside");

    std::string error = error_of(download(server.url("/video"), "no-part.mp4"));
    EXPECT_TRUE(error.starts_with("Failed to create file: ")) << error;

    error = error_of(download(server.url("/video"), "no-final.mp4"));
    EXPECT_TRUE(error.starts_with("Failed to finalize file: ")) << error;
    EXPECT_EQ(rs::testing::read_file(folder / "no-final.mp4.part"), "bytes");
    EXPECT_FALSE(registry.running("m1:v1"));
}

// The server stops after 30000 of 100000 bytes. The download fails and keeps the .part file
// holding exactly what arrived.
TEST_F(DownloadTest, ABrokenBodyFailsAndLeavesThePartFile) {
    server.route("/cut", Route::cut(rs::testing::pattern_bytes(100000), 30000));
    const std::string error = error_of(download(server.url("/cut"), "video.mp4"));
    EXPECT_TRUE(error.starts_with("Download error: ")) << error;
    EXPECT_EQ(files(), std::vector<std::string>{"video.mp4.part"});
    EXPECT_EQ(size_or_zero(folder / "video.mp4.part"), 30000u);
    EXPECT_FALSE(registry.running("m1:v1"));
}

// Sixty 2 KiB pieces arrive 20 ms apart. Events may come at most once per 200 ms plus the closing
// one, so the count is capped at elapsed / 200 ms + 1; e.g. 1250 ms allows 6 + 1 = 7.
TEST_F(DownloadTest, ProgressIsReportedAtMostEveryFifthOfASecond) {
    constexpr std::size_t pieces = 60;
    const std::string body = rs::testing::pattern_bytes(pieces * 2048);
    server.route("/slow", Route::slow(body, 2048, 20ms));
    const auto began = Clock::now();
    ASSERT_EQ(error_of(download(server.url("/slow"), "slow.mp4")), "<ok>");
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began);
    ASSERT_GE(elapsed, 1000ms);

    const auto list = events.list();
    // A handful over about a second, not one per piece, plus the final one.
    EXPECT_GE(list.size(), 3u);
    EXPECT_LE(list.size(), static_cast<std::size_t>(elapsed / 200ms) + 1);
    EXPECT_LT(list.size(), pieces / 2);
    EXPECT_EQ(list.back().payload.dump(), progress("v1", body.size(), body.size()));
    // Every event but the last must carry a positive, growing count and the known total, at least
    // 190 ms after the one before it.
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const auto downloaded = list[i].payload["downloaded"].get<std::uint64_t>();
        EXPECT_GT(downloaded, 0u);
        // On a loaded machine the last piece can land 200 ms after the previous
        // event, so the loop itself may report the whole body just before the
        // closing event repeats it.
        EXPECT_LE(downloaded, body.size());
        EXPECT_EQ(list[i].payload["total"], body.size());
        if (i > 0) {
            EXPECT_GT(downloaded, list[i - 1].payload["downloaded"].get<std::uint64_t>());
            EXPECT_GE(list[i].at - list[i - 1].at, 190ms);
        }
    }
}

// The cancel comes only after the .part file has bytes, so it hits an active transfer. Afterwards
// the .part file is gone, and the same key and name download normally.
TEST_F(DownloadTest, CancelDuringASlowDownloadRemovesThePartFile) {
    const std::string body = rs::testing::pattern_bytes(200 * 4096);
    server.route("/video", Route::slow(body, 4096, 20ms));
    auto running = start(server.url("/video"), "video.mp4");
    ASSERT_TRUE(wait_until([&] { return size_or_zero(folder / "video.mp4.part") > 0; }));
    registry.cancel("m1:v1");
    ASSERT_EQ(running.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(error_of(running.get()), "cancelled");
    EXPECT_TRUE(files().empty());
    EXPECT_FALSE(registry.running("m1:v1"));

    // Nothing of the cancelled run is left to get in the way of the next one.
    server.route("/video", Route::ok(body));
    ASSERT_EQ(error_of(download(server.url("/video"), "video.mp4")), "<ok>");
    EXPECT_TRUE(rs::testing::read_file(folder / "video.mp4") == body);
}

// The server sends 64 KiB and then goes silent with the connection open, so the reader is waiting
// on a read; cancel must still end it within 2.5 s.
TEST_F(DownloadTest, CancelEndsAStalledDownloadPromptly) {
    const std::string body = rs::testing::pattern_bytes(1 << 20);
    server.route("/stall", Route::stalled(body, 64 * 1024));
    auto running = start(server.url("/stall"), "video.mp4");
    ASSERT_TRUE(wait_until([&] { return size_or_zero(folder / "video.mp4.part") == 64 * 1024; }));
    std::this_thread::sleep_for(300ms);  // nothing arrives from here on

    const auto cancelled_at = Clock::now();
    registry.cancel("m1:v1");
    // The server would hold the connection open forever.
    ASSERT_EQ(running.wait_for(2500ms), std::future_status::ready);
    EXPECT_LT(Clock::now() - cancelled_at, 2500ms);
    EXPECT_EQ(error_of(running.get()), "cancelled");
    EXPECT_TRUE(files().empty());
    EXPECT_FALSE(registry.running("m1:v1"));

    server.route("/stall", Route::ok(body));
    ASSERT_EQ(error_of(download(server.url("/stall"), "video.mp4")), "<ok>");
    EXPECT_EQ(files(), std::vector<std::string>{"video.mp4"});
}

// stop_all cancels the stalled run, and new downloads fail as "cancelled" even under another key
// until resume is called.
TEST_F(DownloadTest, StoppingAllCancelsRunningDownloadsAndRefusesNewOnesUntilResumed) {
    server.route("/stall", Route::stalled(rs::testing::pattern_bytes(100000), 1000));
    server.route("/video", Route::ok("bytes"));
    auto running = start(server.url("/stall"), "video.mp4");
    ASSERT_TRUE(wait_until([&] { return size_or_zero(folder / "video.mp4.part") == 1000; }));

    registry.stop_all();
    ASSERT_EQ(running.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(error_of(running.get()), "cancelled");
    EXPECT_TRUE(files().empty());
    // Nothing new starts writing while the program is letting go of its files.
    EXPECT_EQ(error_of(download(server.url("/video"), "other.mp4", "v2")), "cancelled");
    EXPECT_TRUE(files().empty());

    registry.resume();
    EXPECT_EQ(error_of(download(server.url("/video"), "other.mp4", "v2")), "<ok>");
    EXPECT_EQ(files(), std::vector<std::string>{"other.mp4"});
}

// The same key with another URL and name is refused without touching the running file. Key m1:v2
// runs at once, and after the cancel m1:v1 is free again.
TEST_F(DownloadTest, ASecondDownloadOfTheSameKeyIsRefusedWhileTheFirstRuns) {
    server.route("/stall", Route::stalled(rs::testing::pattern_bytes(100000), 1000));
    server.route("/other", Route::ok("other"));
    auto first = start(server.url("/stall"), "video.mp4");
    ASSERT_TRUE(wait_until([&] { return size_or_zero(folder / "video.mp4.part") == 1000; }));

    EXPECT_EQ(error_of(download(server.url("/other"), "other.mp4")), "already downloading");
    // The running one is untouched, and other keys are free.
    EXPECT_TRUE(registry.running("m1:v1"));
    EXPECT_EQ(size_or_zero(folder / "video.mp4.part"), 1000u);
    EXPECT_FALSE(fs::exists(folder / "other.mp4.part"));
    EXPECT_EQ(error_of(download(server.url("/other"), "other.mp4", "v2")), "<ok>");

    registry.cancel("m1:v1");
    EXPECT_EQ(error_of(first.get()), "cancelled");
    EXPECT_EQ(error_of(download(server.url("/other"), "other.mp4")), "<ok>");
}

// Cancelling an idle key leaves nothing behind; the next download under that key succeeds.
TEST_F(DownloadTest, CancellingAKeyThatIsNotRunningChangesNothing) {
    server.route("/video", Route::ok("bytes"));
    registry.cancel("m1:v1");
    EXPECT_FALSE(registry.running("m1:v1"));
    EXPECT_EQ(error_of(download(server.url("/video"), "video.mp4")), "<ok>");
    EXPECT_EQ(rs::testing::read_file(folder / "video.mp4"), "bytes");
}

// The commands as the page calls them, on the real runtime's worker pool.
TEST_F(DownloadTest, CommandsAnswerThroughTheBridge) {
    // Downloads go to the runtime's transfer spawner, so answers arrive on worker threads and are
    // read through promises.
    rs::runtime::Runtime runtime(1, 2, 2);
    // Whatever happens below, the stalled download must not keep the workers busy.
    struct CancelOnExit {
        rs::downloads::DownloadRegistry registry;
        ~CancelOnExit() { registry.cancel("m1:v1"); }
    } cancel_on_exit{registry};
    // The dispatcher's own spawner is inline. The transfer spawner given to the commands is what
    // takes the download off this thread, since the stalled first call does not block the test.
    rs::bridge::Dispatcher dispatcher({}, [](std::function<void()> task) { task(); });
    rs::commands::register_download_commands(
        dispatcher, {registry, resolver, events.emitter(), runtime.transfer_spawner()});

    auto call = [&](std::string_view name, const ordered_json& args) {
        // The responder holds the shared_ptr, which keeps the promise alive after this lambda
        // returns its future.
        auto answer = std::make_shared<std::promise<rs::bridge::Outcome>>();
        dispatcher.dispatch(name, args.dump(), [answer](rs::bridge::Outcome o) { answer->set_value(std::move(o)); });
        return answer->get_future();
    };
    // Waits up to 5 s. A JSON answer is rendered with dump, so a null result reads as the text
    // "null".
    auto answer_text = [](std::future<rs::bridge::Outcome>& f) -> std::string {
        if (f.wait_for(5s) != std::future_status::ready) return "<no answer>";
        auto outcome = f.get();
        if (!outcome.ok()) return outcome.error();
        return std::get<nlohmann::json>(outcome.value()).dump();
    };

    server.route("/stall", Route::stalled(rs::testing::pattern_bytes(100000), 1000));
    server.route("/video", Route::ok("video bytes"));
    const ordered_json stalled = {{"matchId", "m1"}, {"videoId", "v1"}, {"url", server.url("/stall")},
                                  {"filename", "video.mp4"}};
    auto first = call("download_video", stalled);
    // The key is taken before the work reaches a worker.
    auto second = call("download_video", stalled);
    EXPECT_EQ(answer_text(second), "already downloading");
    ASSERT_TRUE(wait_until([&] { return size_or_zero(folder / "video.mp4.part") == 1000; }));

    auto cancel = call("cancel_download", {{"matchId", "m1"}, {"videoId", "v1"}});
    // A zero wait requires cancel_download to have answered inside dispatch itself, not later on a
    // worker.
    ASSERT_EQ(cancel.wait_for(0s), std::future_status::ready) << "cancel_download must answer at once";
    EXPECT_EQ(answer_text(cancel), "null");
    EXPECT_EQ(answer_text(first), "cancelled");

    auto again = call("download_video", {{"matchId", "m1"}, {"videoId", "v1"}, {"url", server.url("/video")},
                                         {"filename", "video.mp4"}});
    EXPECT_EQ(answer_text(again), "null");
    EXPECT_EQ(rs::testing::read_file(folder / "video.mp4"), "video bytes");

    // Cancelling a key that never ran still answers null.
    auto idle_cancel = call("cancel_download", {{"matchId", "m9"}, {"videoId", "v9"}});
    EXPECT_EQ(answer_text(idle_cancel), "null");
}

}  // namespace

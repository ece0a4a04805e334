/*
 * Tests how `export_clip` sends one HTTP request and saves the answer, using a local test server
 * and a temporary Downloads folder. The request is built from a method, a URL, an optional JSON
 * body and a token. The answer is written into the folder the resolver returns, under the first
 * free numbered name. Results are checked in three places: what the server recorded, the files
 * left in the folder, and the result or error text. Cases cover request shape, name numbering,
 * method matching, failing statuses, folders and servers, broken and stalled downloads, concurrent
 * exports, running out of names, and the same command reached through the bridge dispatcher.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <set>
#include <thread>

#include "bridge/dispatcher.hpp"
#include "commands/export.hpp"
#include "export/export_clip.hpp"
#include "export/free_name.hpp"
#include "runtime/runtime.hpp"
#include "support/test_http_server.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;
using rs::testing::Route;
using rs::testing::TestHttpServer;

// Each test gets its own server, recorded requests and temp directory, so routes and files never
// carry over between tests.
class ExportTest : public ::testing::Test {
protected:
    TestHttpServer server;
    rs::testing::TempDir temp;
    // Not there yet: the first export makes it.
    fs::path folder = temp.path() / "home" / "Downloads";
    // The lambda captures `this`, so it returns whatever `folder` holds when it runs; it never
    // fails, and tests that need a failing resolver pass their own.
    rs::storage::FolderResolver resolver = [this] { return rs::Result<fs::path>(folder); };

    rs::Result<fs::path> export_clip(const std::string& method, const std::string& path, const json& body,
                                     const std::string& filename) {
        // Every export through this helper carries "secret-token", which the server must see as
        // "Bearer secret-token".
        return rs::clip_export::export_clip({method, server.url(path), body, "secret-token", filename}, resolver);
    }

    // Creates the folder first because it starts out missing; the default content lets tests prove
    // a taken file was not overwritten.
    void make_file(const std::string& name, const std::string& content = "earlier export") {
        fs::create_directories(folder);
        std::ofstream(folder / name) << content;
    }

    // The error_code overload gives an empty list when the folder does not exist instead of
    // throwing, and sorting makes comparisons independent of directory order.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Folds success and failure into one string, so a single EXPECT_EQ can compare a path or an error
// text.
std::string outcome(const rs::Result<fs::path>& result) { return result.ok() ? result->string() : result.error(); }

// " (n)" goes before the last dot: "match.final.mp4" keeps its inner dot in the stem, an empty
// stem as in ".mp4" becomes "clip", and a trailing dot stays after the number.
TEST(FreeName, NumberedNames) {
    const std::tuple<const char*, unsigned, const char*> cases[] = {
        {"Action_12.mp4", 1, "Action_12 (1).mp4"},
        {"Action_12.mp4", 999, "Action_12 (999).mp4"},
        {"name", 1, "name (1)"},
        {".mp4", 2, "clip (2).mp4"},
        {"match.final.mp4", 3, "match.final (3).mp4"},
        {"name.", 1, "name (1)."},
    };
    for (const auto& [base, n, name] : cases) EXPECT_EQ(rs::clip_export::numbered_name(base, n), name);
}

// 700 KiB sent in 64 KiB chunks is eleven chunks, the last one partial, so the saved file must
// join them all in order.
TEST_F(ExportTest, SavesTheAnswerWithTheRequestAsSent) {
    const std::string clip = rs::testing::pattern_bytes(700 * 1024);
    server.route("/export", Route::chunked(clip, 64 * 1024));
    // The non-ASCII title checks that the body reaches the server exactly as `body.dump()` writes
    // it.
    const json body = {{"rallies", {3, 7, 12}}, {"title", "Set 2 \u00e9"}, {"hd", true}};

    const auto saved = export_clip("POST", "/export", body, "Action_12.mp4");
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(*saved, folder / "Action_12.mp4");
    EXPECT_TRUE(rs::testing::read_file(*saved) == clip);
    EXPECT_EQ(files(), std::vector<std::string>{"Action_12.mp4"});

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].header("Authorization"), "Bearer secret-token");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].header("Expect"), std::nullopt);
    EXPECT_EQ(json::parse(seen[0].body), body);
    // Comparing both the parsed JSON and the raw text checks the meaning and the exact
    // serialization.
    EXPECT_EQ(seen[0].body, body.dump());
}

// Cases run in order against one folder, so each export sees the files the earlier cases created.
TEST_F(ExportTest, TakenNamesGetTheFirstFreeNumber) {
    server.route("/export", Route::ok("clip bytes"));
    make_file("Action_12.mp4");
    make_file("name");
    make_file(".mp4");
    make_file("clip (1).mp4");

    // The second "Action_12.mp4" finds " (1)" taken by the first, so it gets " (2)". ".mp4"
    // numbers as "clip", and "clip (1).mp4" was made beforehand, so it gets " (2)". For
    // "exports/fresh.mp4" only the last component is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"Action_12.mp4", "Action_12 (1).mp4"},
        {"Action_12.mp4", "Action_12 (2).mp4"},
        {"name", "name (1)"},
        {".mp4", "clip (2).mp4"},
        {"exports/fresh.mp4", "fresh.mp4"},
    };
    for (const auto& [filename, expected] : cases) {
        const auto saved = export_clip("POST", "/export", json::object(), filename);
        EXPECT_EQ(outcome(saved), (folder / expected).string());
        if (saved) {
            EXPECT_EQ(rs::testing::read_file(*saved), "clip bytes");
        }
    }
    EXPECT_EQ(rs::testing::read_file(folder / "Action_12.mp4"), "earlier export");
    // Four files made beforehand plus five exports gives nine.
    EXPECT_EQ(files().size(), 9u);
}

// Method text is matched after uppercasing; only GET and POST pass. Request counts taken before
// and after each call show that a rejected method sends nothing.
TEST_F(ExportTest, MethodsAreMatchedWithoutCase) {
    server.route("/export", Route::ok("clip"));
    const std::pair<const char*, const char*> cases[] = {
        {"get", "GET"},
        {"Post", "POST"},
        {"PUT", "Unsupported export method 'PUT'"},
        {"delete", "Unsupported export method 'DELETE'"},
        {"", "Unsupported export method ''"},
    };
    for (const auto& [method, expected] : cases) {
        SCOPED_TRACE(method);
        const auto before = server.requests().size();
        const auto saved = export_clip(method, "/export", nullptr, "clip.mp4");
        const auto seen = server.requests();
        // The expected text picks the branch: a rejection message or an uppercased method name.
        if (std::string_view(expected).starts_with("Unsupported")) {
            EXPECT_EQ(outcome(saved), expected);
            EXPECT_EQ(seen.size(), before) << "a rejected method reached the server";
        } else {
            ASSERT_TRUE(saved.ok()) << saved.error();
            ASSERT_EQ(seen.size(), before + 1);
            EXPECT_EQ(seen.back().method, expected);
        }
    }
}

// A null body means no body, no Content-Type and, for GET, no Content-Length. A JSON body is sent
// even with GET.
TEST_F(ExportTest, WithoutABodyNothingButTheTokenIsAdded) {
    server.route("/export", Route::ok("clip"));
    ASSERT_TRUE(export_clip("POST", "/export", nullptr, "a.mp4").ok());
    ASSERT_TRUE(export_clip("GET", "/export", nullptr, "b.mp4").ok());
    ASSERT_TRUE(export_clip("GET", "/export", json{{"q", 1}}, "c.mp4").ok());
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 3u);

    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, "");
    EXPECT_EQ(seen[0].header("Content-Type"), std::nullopt);
    EXPECT_EQ(seen[1].method, "GET");
    EXPECT_EQ(seen[1].header("Content-Type"), std::nullopt);
    EXPECT_EQ(seen[1].header("Content-Length"), std::nullopt);
    EXPECT_EQ(seen[2].method, "GET");
    EXPECT_EQ(seen[2].body, R"({"q":1})");
    EXPECT_EQ(seen[2].header("Content-Type"), "application/json");
    for (const auto& request : seen) {
        EXPECT_EQ(request.header("Authorization"), "Bearer secret-token");
        EXPECT_EQ(request.header("Expect"), std::nullopt);
    }
}

TEST_F(ExportTest, ErrorStatusesSaveNothing) {
    // Each case replaces the route; the error carries the status code and its reason phrase.
    const std::tuple<int, const char*, const char*> cases[] = {
        {401, "clip.mp4", "Export failed with status 401 Unauthorized"},
        {403, "clip.mp4", "Export failed with status 403 Forbidden"},
        {500, "clip.mp4", "Export failed with status 500 Internal Server Error"},
        {404, "..", "Export failed with status 404 Not Found"},  // the status is judged before the name
    };
    for (const auto& [status, filename, expected] : cases) {
        server.route("/export", Route::with_status(status, "{\"error\":\"no\"}"));
        EXPECT_EQ(outcome(export_clip("POST", "/export", json::object(), filename)), expected);
    }
    // The folder was never created, so a failing status is handled before anything touches the
    // disk.
    EXPECT_FALSE(fs::exists(folder));
}

// Three kinds of failure: a name that is empty or ends in "..", a resolver error passed through
// behind a fixed prefix, and a folder that cannot be created because a plain file sits in its
// path.
TEST_F(ExportTest, NameAndFolderProblems) {
    server.route("/export", Route::ok("clip"));
    std::ofstream(temp.path() / "plain-file") << "not a folder";
    const rs::storage::FolderResolver good = resolver;
    const rs::storage::FolderResolver unresolvable = [] {
        return rs::Result<fs::path>(rs::fail("HOME is not set"));
    };
    const rs::storage::FolderResolver under_a_file = [this] {
        return rs::Result<fs::path>(temp.path() / "plain-file" / "Downloads");
    };
    struct Case {
        const rs::storage::FolderResolver* folder;
        const char* filename;
        const char* error;  // the whole text, or its start when it ends in ": "
    } cases[] = {
        {&good, "", "Invalid filename"},
        {&good, "clips/..", "Invalid filename"},
        {&unresolvable, "clip.mp4", "Failed to resolve Downloads folder: HOME is not set"},
        {&under_a_file, "clip.mp4", "Failed to create directory: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filename);
        const auto saved =
            rs::clip_export::export_clip({"POST", server.url("/export"), nullptr, "t", c.filename}, *c.folder);
        const std::string error = saved.ok() ? "<ok>" : saved.error();
        // The text for a directory that cannot be created ends in a cause from the system, which
        // varies, so only the start is compared.
        if (std::string_view(c.error).ends_with(": ")) {
            EXPECT_TRUE(error.starts_with(c.error)) << error;
        } else {
            EXPECT_EQ(error, c.error);
        }
    }
    // Every case fails before writing, so nothing appears in Downloads.
    EXPECT_TRUE(files().empty());
}

// `closed_port` gives a port with nothing listening, so the connection fails and the folder is
// never created.
TEST_F(ExportTest, UnreachableServer) {
    const auto saved = rs::clip_export::export_clip(
        {"POST", "http://127.0.0.1:" + std::to_string(rs::testing::closed_port()) + "/export", nullptr, "t", "clip.mp4"},
        resolver);
    const std::string error = outcome(saved);
    EXPECT_TRUE(error.starts_with("Failed to reach the server: ")) << error;
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(ExportTest, ABrokenBodyLeavesThePartFileAndFreesTheName) {
    // The route sends 20000 of the 50000 bytes it announces and then ends the connection.
    server.route("/export", Route::cut(rs::testing::pattern_bytes(50000), 20000));
    const std::string error = outcome(export_clip("POST", "/export", nullptr, "clip.mp4"));
    EXPECT_TRUE(error.starts_with("Download error: ")) << error;
    // No empty clip.mp4 left behind to pass for a finished export.
    EXPECT_EQ(files(), std::vector<std::string>{"clip.mp4.part"});

    server.route("/export", Route::ok("complete"));
    // The retry gets "clip.mp4" itself, with no number, and the leftover ".part" file no longer
    // appears in the listing.
    EXPECT_EQ(outcome(export_clip("POST", "/export", nullptr, "clip.mp4")), (folder / "clip.mp4").string());
    EXPECT_EQ(files(), std::vector<std::string>{"clip.mp4"});
}

TEST_F(ExportTest, StopEndsAStalledExportAndLeavesNothingBehind) {
    // The route sends its first 64 KiB and then holds the connection open.
    server.route("/stall", Route::stalled(rs::testing::pattern_bytes(1 << 20), 64 * 1024));
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto running = std::async(std::launch::async, [&] {
        return rs::clip_export::export_clip({"GET", server.url("/stall"), nullptr, "t", "clip.mp4"}, resolver, stop);
    });
    // Should the test stop early, the export must not hold it up.
    struct StopOnExit {
        std::shared_ptr<std::atomic<bool>> flag;
        ~StopOnExit() { flag->store(true); }
    } stop_on_exit{stop};
    // `file_size` with an error_code reports 0 while the ".part" file does not exist yet.
    const auto part_size = [part = folder / "clip.mp4.part"] {
        std::error_code ec;
        const auto size = fs::file_size(part, ec);
        return ec ? 0 : size;
    };
    // Polls up to 1000 × 5 ms, about 5 s, for the first 64 KiB to reach disk.
    for (int i = 0; i < 1000 && part_size() != 64 * 1024; ++i) std::this_thread::sleep_for(5ms);
    ASSERT_EQ(part_size(), 64u * 1024);

    stop->store(true);
    // The server would keep the connection open for much longer.
    ASSERT_EQ(running.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(outcome(running.get()), "cancelled");
    // Neither the half-written clip nor the name it had taken stays in Downloads.
    EXPECT_TRUE(files().empty());
}

// 40 KiB sent 4096 bytes every 30 ms takes about ten steps, roughly 300 ms, so all four exports
// pick their names while the others are still running.
TEST_F(ExportTest, ConcurrentExportsOfOneNameNeverShareAFile) {
    const std::string clip = rs::testing::pattern_bytes(40 * 1024);
    // Slow enough that all of them are in flight at once.
    server.route("/export", Route::slow(clip, 4096, 30ms));
    make_file("clip.mp4");
    constexpr int kExports = 4;
    std::vector<std::future<rs::Result<fs::path>>> running;
    for (int i = 0; i < kExports; ++i) {
        running.push_back(std::async(std::launch::async, [&] { return export_clip("GET", "/export", nullptr, "clip.mp4"); }));
    }
    std::set<fs::path> saved;
    for (auto& f : running) {
        auto path = f.get();
        ASSERT_TRUE(path.ok()) << path.error();
        EXPECT_TRUE(rs::testing::read_file(*path) == clip) << *path;
        saved.insert(*path);
    }
    // With "clip.mp4" taken, four exports must end up in " (1)" to " (4)", each holding the full
    // clip.
    EXPECT_EQ(saved, (std::set<fs::path>{folder / "clip (1).mp4", folder / "clip (2).mp4", folder / "clip (3).mp4",
                                         folder / "clip (4).mp4"}));
    EXPECT_EQ(rs::testing::read_file(folder / "clip.mp4"), "earlier export");
    EXPECT_EQ(files().size(), 1u + kExports);
}

// "clip.mp4" and " (1)" through " (999)" are all taken, so no name is left. The error names the
// folder, and the file count stays at 1000.
TEST_F(ExportTest, RefusesWhenEveryNumberedNameIsTaken) {
    server.route("/export", Route::ok("clip"));
    make_file("clip.mp4");
    for (unsigned n = 1; n <= 999; ++n) make_file(rs::clip_export::numbered_name("clip.mp4", n));
    EXPECT_EQ(outcome(export_clip("POST", "/export", nullptr, "clip.mp4")),
              "No free file name for 'clip.mp4' in " + folder.string());
    EXPECT_EQ(files().size(), 1000u);
}

TEST_F(ExportTest, CommandAnswersThePathThroughTheBridge) {
    rs::runtime::Runtime runtime(1, 2, 2);
    // The dispatcher runs tasks inline, but the export runs through the runtime's transfer
    // spawner.
    rs::bridge::Dispatcher dispatcher({}, [](std::function<void()> task) { task(); });
    rs::commands::register_export_command(
        dispatcher, {resolver, runtime.transfer_spawner(), nullptr});
    server.route("/export", Route::ok("clip"));
    make_file("clip.mp4");

    // The answer may arrive from another thread, so `call` waits on a promise for up to 5 s and
    // returns "<no answer>" rather than hanging.
    auto call = [&](const json& args) -> std::string {
        std::promise<rs::bridge::Outcome> answer;
        auto future = answer.get_future();
        dispatcher.dispatch("export_clip", args.dump(), [&](rs::bridge::Outcome o) { answer.set_value(std::move(o)); });
        if (future.wait_for(5s) != std::future_status::ready) return "<no answer>";
        auto o = future.get();
        return o.ok() ? std::get<json>(o.value()).dump() : o.error();
    };
    const json args = {{"method", "post"}, {"url", server.url("/export")}, {"token", "t"}, {"filename", "clip.mp4"}};
    // Lowercase "post" is accepted. "clip.mp4" is taken, so the answer is the path of " (1)", sent
    // as a JSON string.
    EXPECT_EQ(call(args), json((folder / "clip (1).mp4").string()).dump());
    json with_body = args;
    with_body["body"] = {{"id", 5}};
    EXPECT_EQ(call(with_body), json((folder / "clip (2).mp4").string()).dump());
    EXPECT_EQ(server.requests().back().body, R"({"id":5})");
}

}  // namespace

/*
 * Exercises the command bridge. A Dispatcher holds named commands, an allow list for plugin
 * commands and a spawner for work. dispatch parses a JSON body, checks it, and answers through a
 * callback with an Outcome holding a value or an error text. Host registers the real command set
 * with stub callbacks and an inline spawner, so any answer exists before dispatch returns. The
 * tests fix the exact rejection texts, the direct answers, relaunch's silence, the allow list,
 * which URLs the opener accepts, and how the wire layer maps HTTP requests to command names and
 * Outcomes to HTTP replies.
 */
#include <gtest/gtest.h>

#include <optional>

#include <asio/io_context.hpp>

#include "app/config.hpp"
#include "bridge/dispatcher.hpp"
#include "bridge/wire.hpp"
#include "commands/downloads.hpp"
#include "commands/export.hpp"
#include "commands/files.hpp"
#include "commands/oauth.hpp"
#include "commands/platform_info.hpp"
#include "commands/plugins/app_info.hpp"
#include "commands/plugins/dialog.hpp"
#include "commands/plugins/opener.hpp"
#include "commands/plugins/window.hpp"
#include "commands/video_server.hpp"
#include "runtime/runtime.hpp"
#include "video/port_cell.hpp"

namespace {

using nlohmann::json;
using rs::bridge::Dispatcher;
using rs::bridge::Outcome;

// The host's real command table; tasks run inline so answers are immediate.
struct Host {
    // Counts relaunch callback runs; when relaunch_failure is set, the callback returns that text
    // as an error instead of success.
    int relaunches = 0;
    std::optional<std::string> relaunch_failure;  // what starting the new process says
    asio::io_context io;
    rs::runtime::Runtime runtime{1, 1, 1};
    rs::video::PortCell port_cell;
    // Runs each spawned task at once on the calling thread, so Async commands also answer before
    // dispatch returns.
    Dispatcher dispatcher{rs::app::main_window_capabilities(), [](std::function<void()> t) { t(); }};

    Host() {
        // The platform is fixed to "linux", which get_platform is expected to return as its
        // answer.
        rs::commands::register_platform_commands(dispatcher, "linux", [this]() -> rs::Result<void> {
            ++relaunches;
            if (relaunch_failure) return rs::fail(*relaunch_failure);
            return {};
        });
        // The file commands get a folder that does not exist; these tests only reach their
        // argument checks.
        rs::commands::register_file_commands(
            dispatcher, [] { return rs::Result<std::filesystem::path>(std::filesystem::path("/nonexistent")); },
            [](std::function<void()> t) { t(); });
        auto inline_work = [](std::function<void()> t) { t(); };
        // Any command that asks for the data folder gets this error.
        auto no_folder = [] { return rs::Result<std::filesystem::path>(rs::fail("no folder in this test")); };
        rs::commands::register_download_commands(
            dispatcher, {rs::downloads::DownloadRegistry{}, no_folder,
                         [](std::string_view, const nlohmann::ordered_json&) {}, inline_work});
        rs::commands::register_export_command(dispatcher, {no_folder, inline_work, nullptr});
        rs::commands::register_video_server_command(dispatcher, runtime, no_folder, port_cell);
        rs::commands::register_oauth_command(
            dispatcher, io, [](const std::string&) { return rs::Result<void>{}; },
            [](std::string_view, const nlohmann::ordered_json&) {});
        // The second field is the version that plugin:app|version is expected to answer with.
        rs::commands::register_app_plugin(dispatcher, {"Rallyscope", "1.45.0", "id", "fw", "none"});
        // The window, dialog and opener providers all return null; the plugin test expects an
        // error message rather than a crash.
        rs::commands::register_window_plugin(dispatcher, [] { return nullptr; });
        rs::commands::register_dialog_plugin(dispatcher, [] { return nullptr; });
        rs::commands::register_opener_plugin(dispatcher, [] { return nullptr; });
    }

    // Returns nullopt when dispatch never calls the responder. Because tasks run inline, no answer
    // here means none will come, not that one is late.
    std::optional<Outcome> call(std::string_view name, std::string_view body) {
        std::optional<Outcome> result;
        dispatcher.dispatch(name, body, [&](Outcome o) { result.emplace(std::move(o)); });
        return result;
    }

    // Folds each outcome into one string so a case compares a single text; no answer and success
    // get markers unlike any rejection text.
    std::string rejection(std::string_view name, std::string_view body) {
        auto r = call(name, body);
        if (!r) return "<no answer>";
        return r->ok() ? "<resolved>" : r->error();
    }
};

TEST(Dispatcher, RegistersAllThirteenHostCommands) {
    Host host;
    for (const char* name : {"start_oauth", "read_file_as_base64", "file_size", "read_file_chunk",
                             "local_video_exists", "delete_local_video", "download_video", "cancel_download",
                             "export_clip", "ensure_video_server", "set_screen_edge_bg", "get_platform",
                             "relaunch"}) {
        EXPECT_TRUE(host.dispatcher.has(name)) << name;
    }
}

// The cases fix the order of checks. An unregistered name is "not found" before the allow list is
// consulted, even with a plugin prefix. A registered plugin command outside the list is "not
// allowed by ACL". Missing keys come next, then type and range errors. For length, 4294967296 is
// 2^32, one past the u32 maximum, so it fails as an invalid value rather than an invalid type.
TEST(Dispatcher, BridgeRejectionTexts) {
    Host host;
    struct Case {
        const char* command;
        const char* body;
        const char* rejection;
    } cases[] = {
        {"no_such_command", "{}", "Command no_such_command not found"},
        {"GET_PLATFORM", "{}", "Command GET_PLATFORM not found"},  // names are case-sensitive
        {"plugin:window|close", "{}", "Command plugin:window|close not allowed by ACL"},
        {"plugin:window|set_title", R"({"value":"x"})", "Command plugin:window|set_title not allowed by ACL"},
        {"plugin:opener|open_path", R"({"path":"/"})", "Command plugin:opener|open_path not allowed by ACL"},
        {"plugin:shell|execute", "{}", "Command plugin:shell|execute not found"},
        {"file_size", "{}", "command file_size missing required key path"},
        {"file_size", R"({"path":null})", "invalid args `path` for command `file_size`: invalid type: null, expected a string"},
        {"file_size", R"({"path":5})", "invalid args `path` for command `file_size`: invalid type: integer `5`, expected a string"},
        {"file_size", R"({"path":true})", "invalid args `path` for command `file_size`: invalid type: boolean `true`, expected a string"},
        {"file_size", R"({"path":[1]})", "invalid args `path` for command `file_size`: invalid type: sequence, expected a string"},
        {"file_size", R"({"path":{}})", "invalid args `path` for command `file_size`: invalid type: map, expected a string"},
        {"read_file_chunk", R"({"path":"/x","offset":-1,"length":4})",
         "invalid args `offset` for command `read_file_chunk`: invalid value: integer `-1`, expected u64"},
        {"read_file_chunk", R"({"path":"/x","offset":1.5,"length":4})",
         "invalid args `offset` for command `read_file_chunk`: invalid type: floating point `1.5`, expected u64"},
        {"read_file_chunk", R"({"path":"/x","offset":"0","length":4})",
         "invalid args `offset` for command `read_file_chunk`: invalid type: string \"0\", expected u64"},
        {"read_file_chunk", R"({"path":"/x","offset":0,"length":4294967296})",
         "invalid args `length` for command `read_file_chunk`: invalid value: integer `4294967296`, expected u32"},
        {"read_file_chunk", R"({"path":"/x","length":4})", "command read_file_chunk missing required key offset"},
        // The first failing key in declaration order wins.
        {"read_file_chunk", R"({"offset":"bad"})", "command read_file_chunk missing required key path"},
        {"start_oauth", R"({"redirectUri":"x"})", "command start_oauth missing required key baseUrl"},
        {"start_oauth", R"({"baseUrl":"https://a","redirectUri":7})",
         "invalid args `redirectUri` for command `start_oauth`: invalid type: integer `7`, expected a string"},
        {"download_video", R"({"matchId":"m","videoId":"v","url":"u"})",
         "command download_video missing required key filename"},
        {"cancel_download", R"({"matchId":1,"videoId":"v"})",
         "invalid args `matchId` for command `cancel_download`: invalid type: integer `1`, expected a string"},
        {"export_clip", R"({"method":"GET","url":"u","token":"t"})", "command export_clip missing required key filename"},
        {"set_screen_edge_bg", R"({"topR":0,"topG":0,"topB":0,"botR":0,"botG":0})",
         "command set_screen_edge_bg missing required key botB"},
        {"set_screen_edge_bg", R"({"topR":"0","topG":0,"topB":0,"botR":0,"botG":0,"botB":0})",
         "invalid args `topR` for command `set_screen_edge_bg`: invalid type: string \"0\", expected f64"},
        {"get_platform", "not json", "invalid args for command `get_platform`: the arguments are not valid JSON"},
        {"get_platform", "[1,2]", "invalid args for command `get_platform`: invalid type: sequence, expected a map of named arguments"},
        {"get_platform", "\"text\"", "invalid args for command `get_platform`: invalid type: string \"text\", expected a map of named arguments"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host.rejection(c.command, c.body), c.rejection) << c.command << " " << c.body;
    }
}

// An empty body counts as no arguments. set_screen_edge_bg accepts any number, negative or huge,
// and answers null.
TEST(Dispatcher, AnswersDirectCommands) {
    Host host;
    struct Case {
        const char* command;
        const char* body;
        json answer;
    } cases[] = {
        {"get_platform", "", "linux"},
        {"get_platform", "{}", "linux"},
        {"get_platform", R"({"extra":1})", "linux"},  // extra keys are ignored
        {"set_screen_edge_bg", R"({"topR":0,"topG":0,"topB":0,"botR":0,"botG":0,"botB":0})", nullptr},
        {"set_screen_edge_bg", R"({"topR":1,"topG":1,"topB":1,"botR":1,"botG":1,"botB":1})", nullptr},
        {"set_screen_edge_bg", R"({"topR":-3,"topG":2.5,"topB":1e9,"botR":0.1,"botG":0.2,"botB":0.3})", nullptr},
        {"cancel_download", R"({"matchId":"m","videoId":"v"})", nullptr},
        {"plugin:app|version", "{}", "1.45.0"},
    };
    for (const auto& c : cases) {
        auto r = host.call(c.command, c.body);
        ASSERT_TRUE(r.has_value()) << c.command;
        ASSERT_TRUE(r->ok()) << c.command << ": " << r->error();
        EXPECT_EQ(std::get<json>(r->value()), c.answer) << c.command << " " << c.body;
    }
}

// A relaunch that starts never calls the responder, so call returns nullopt, yet the callback ran
// once.
TEST(Dispatcher, RelaunchNeverAnswers) {
    Host host;
    EXPECT_FALSE(host.call("relaunch", "{}").has_value());
    EXPECT_EQ(host.relaunches, 1);
}

// A failed start is the one case where relaunch answers, and it passes the callback's error text
// through unchanged.
TEST(Dispatcher, ARelaunchThatCannotStartRejectsWithItsReason) {
    Host host;
    host.relaunch_failure = "Failed to relaunch: No such file or directory";
    const auto answer = host.call("relaunch", "{}");
    ASSERT_TRUE(answer.has_value());
    ASSERT_FALSE(answer->ok());
    EXPECT_EQ(answer->error(), "Failed to relaunch: No such file or directory");
}

// Only commands marked Async go through the spawner; OnUiThread ones run directly. Arguments are
// checked before spawning, so the array body is rejected without a task.
TEST(Dispatcher, AsyncCommandsRunThroughTheSpawner) {
    int spawned = 0;
    Dispatcher d({}, [&](std::function<void()> t) {
        ++spawned;
        t();
    });
    d.add({"slow", {}, rs::bridge::Runs::Async,
           [](const rs::bridge::Args&, rs::bridge::Respond r) { r(rs::bridge::Value{json(1)}); }});
    d.add({"fast", {}, rs::bridge::Runs::OnUiThread,
           [](const rs::bridge::Args&, rs::bridge::Respond r) { r(rs::bridge::Value{json(2)}); }});
    d.dispatch("fast", "", [](Outcome) {});
    EXPECT_EQ(spawned, 0);
    d.dispatch("slow", "", [](Outcome) {});
    EXPECT_EQ(spawned, 1);
    // A rejected call never starts a task.
    d.dispatch("slow", "[]", [](Outcome) {});
    EXPECT_EQ(spawned, 1);
}

// The null providers registered by Host turn into these error outcomes.
TEST(Dispatcher, PluginCommandsWithoutAWindowRejectInsteadOfCrashing) {
    Host host;
    EXPECT_EQ(host.rejection("plugin:window|show", "{}"), "the main window does not exist");
    EXPECT_EQ(host.rejection("plugin:dialog|message", R"({"message":"m"})"), "dialogs are not available");
}

// Allowed and denied names are checked separately; close, hide, set_title and open_path must stay
// out of the set.
TEST(Capabilities, MainWindowSet) {
    const auto caps = rs::app::main_window_capabilities();
    for (const char* allowed : {"plugin:window|show", "plugin:window|start_dragging", "plugin:window|toggle_maximize",
                                "plugin:window|internal_toggle_maximize", "plugin:window|is_maximized",
                                "plugin:window|scale_factor", "plugin:dialog|message", "plugin:dialog|open",
                                "plugin:opener|open_url", "plugin:opener|reveal_item_in_dir", "plugin:app|version"}) {
        EXPECT_TRUE(caps.contains(allowed)) << allowed;
    }
    for (const char* denied : {"plugin:window|close", "plugin:window|hide", "plugin:window|set_title",
                               "plugin:opener|open_path"}) {
        EXPECT_FALSE(caps.contains(denied)) << denied;
    }
}

// The scheme check ignores case (HTTP). tel is accepted along with http(s) and mailto, while file,
// bare paths, javascript, custom schemes and the empty string are refused.
TEST(Opener, OnlyWebAndMailAddressesOpen) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {{"https://example.com", true}, {"HTTP://example.com", true}, {"mailto:a@b.c", true},
                 {"tel:+123", true}, {"file:///etc/passwd", false}, {"/usr/bin/xterm", false},
                 {"javascript:alert(1)", false}, {"app.rallyscope.desktop://x", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(rs::commands::is_openable_url(c.url), c.ok) << c.url;
}

// Only an uppercase POST under "/__rs_ipc__/" is a call. The rest of the path is percent-decoded
// into the name, so %3A and %7C become ":" and "|". The prefix without its trailing slash is not a
// call.
TEST(Wire, OnlyPostsBelowTheCallPathAreCalls) {
    struct Case {
        const char* method;
        const char* path;
        std::optional<std::string> command;
    } cases[] = {
        {"POST", "/__rs_ipc__/get_platform", "get_platform"},
        {"POST", "/__rs_ipc__/plugin%3Awindow%7Cshow", "plugin:window|show"},
        {"POST", "/__rs_ipc__/", ""},  // an empty name, which no command has
        {"GET", "/__rs_ipc__/get_platform", std::nullopt},
        {"post", "/__rs_ipc__/get_platform", std::nullopt},
        {"POST", "/index.html", std::nullopt},
        {"POST", "/__rs_ipc__", std::nullopt},
        {"GET", "/", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rs::bridge::called_command(c.method, c.path), c.command) << c.method << " " << c.path;
    }
}

// A JSON value gives 200 with compact application/json. Bytes come back raw as octet-stream,
// embedded zero included. An error gives 400 with its message as the body.
TEST(Wire, OutcomesBecomeHttpAnswers) {
    auto json_reply = rs::bridge::to_http(Outcome(rs::bridge::Value{json{{"a", 1}}}));
    EXPECT_EQ(json_reply.status, 200);
    EXPECT_EQ(json_reply.content_type, "application/json");
    EXPECT_EQ(json_reply.body, R"({"a":1})");

    auto bytes_reply = rs::bridge::to_http(Outcome(rs::bridge::Value{rs::bridge::Bytes{std::string("\0\xff\x07", 3)}}));
    EXPECT_EQ(bytes_reply.content_type, "application/octet-stream");
    EXPECT_EQ(bytes_reply.body, std::string("\0\xff\x07", 3));

    auto error_reply = rs::bridge::to_http(Outcome(rs::fail("cancelled")));
    EXPECT_EQ(error_reply.status, 400);
    EXPECT_EQ(error_reply.body, "cancelled");

    // A string that is not UTF-8 is replaced, never thrown.
    auto odd = rs::bridge::to_http(Outcome(rs::bridge::Value{json(std::string("a\xff"))}));
    EXPECT_EQ(odd.status, 200);
}

}  // namespace

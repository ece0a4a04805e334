// Runs the real GTK window and web view with test pages (needs a display).
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "app/app.hpp"
#include "app/config.hpp"
#include "assets/table.hpp"
#include "platform/events.hpp"
#include "platform/gtk/desktop_entry.hpp"
#include "platform/gtk/file_drops.hpp"
#include "platform/gtk/navigation_guard.hpp"
#include "platform/window_state/window_state.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The user's own applications folder, as it was before any test pointed the XDG
// variables at a folder of its own.
const fs::path kUsersApplications = [] {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
        return fs::path(data) / "applications";
    }
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : "/") / ".local/share/applications";
}();

// ---- Files dragged in from elsewhere ----

struct Point {
    int x = 0;
    int y = 0;
};

// A window of the test's own beside the program's, holding files that the real
// pointer drags out of it, as from a file manager.
class DragSource {
public:
    explicit DragSource(std::vector<std::string> uris) : uris_(std::move(uris)) {
        window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(window_), 160, 160);
        gtk_window_move(GTK_WINDOW(window_), 1400, 40);
        GtkWidget* box = gtk_event_box_new();
        gtk_container_add(GTK_CONTAINER(window_), box);
        GtkTargetEntry target{const_cast<gchar*>("text/uri-list"), 0, 0};
        gtk_drag_source_set(box, GDK_BUTTON1_MASK, &target, 1, GDK_ACTION_COPY);
        g_signal_connect(box, "drag-data-get", G_CALLBACK(on_get), this);
        // A drag let go of where nothing takes it ends at once, without the
        // animation back to the source that would hold the pointer meanwhile.
        g_signal_connect(box, "drag-failed", G_CALLBACK(+[](GtkWidget*, GdkDragContext*, GtkDragResult, gpointer) {
                             return TRUE;
                         }),
                         nullptr);
        gtk_widget_show_all(window_);
    }
    ~DragSource() { gtk_widget_destroy(window_); }
    DragSource(const DragSource&) = delete;
    DragSource& operator=(const DragSource&) = delete;

    Point center() const {
        int x = 0, y = 0, w = 0, h = 0;
        gtk_window_get_position(GTK_WINDOW(window_), &x, &y);
        gtk_window_get_size(GTK_WINDOW(window_), &w, &h);
        return {x + w / 2, y + h / 2};
    }

private:
    static void on_get(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer self) {
        auto* source = static_cast<DragSource*>(self);
        std::vector<gchar*> list;
        for (auto& uri : source->uris_) list.push_back(uri.data());
        list.push_back(nullptr);
        gtk_selection_data_set_uris(data, list.data());
    }

    std::vector<std::string> uris_;
    GtkWidget* window_;
};

// Moves the real pointer through the steps with xdotool, while the loop goes on.
void drive_pointer(const std::vector<std::string>& steps) {
    std::vector<std::string> args{"xdotool"};
    args.insert(args.end(), steps.begin(), steps.end());
    std::vector<gchar*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    GError* error = nullptr;
    if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &error)) {
        ADD_FAILURE() << "xdotool: " << error->message;
        g_error_free(error);
    }
}

std::vector<std::string> move_to(Point p) { return {"mousemove", std::to_string(p.x), std::to_string(p.y), "sleep", "0.3"}; }

// What one run of the window does beyond showing a page.
struct Scenario {
    std::string page = "index.html";  // served as the start page
    bool forward_a_link = false;
    // Runs on the UI thread when the page calls test_ready.
    std::function<void(rs::platform::Shell&)> on_ready;
};

// Forwards to the real App and adds the commands through which the page reports.
class ReportingDelegate final : public rs::platform::Delegate {
public:
    ReportingDelegate(rs::app::App& app, Scenario scenario) : app_(app), scenario_(std::move(scenario)) {}

    rs::Result<void> setup(rs::platform::Shell& shell) override {
        shell_ = &shell;
        // A page that never reports ends its run all the same.
        give_up_ = g_timeout_add_seconds(30, +[](gpointer self) -> gboolean {
            auto* delegate = static_cast<ReportingDelegate*>(self);
            delegate->give_up_ = 0;
            delegate->shell_->quit();
            return G_SOURCE_REMOVE;
        }, this);
        shell.listen(rs::platform::kDeepLinkEvent, [this](const nlohmann::json& links) { deep_links.push_back(links); });
        if (scenario_.forward_a_link) {
            // As a second process would, once the loop runs.
            g_timeout_add(100, +[](gpointer) -> gboolean {
                rs::platform::forward_deep_links("app.rallyscope.desktop",
                                                 {"app.rallyscope.desktop://auth/callback?code=abc"});
                return G_SOURCE_REMOVE;
            }, nullptr);
        }
        return app_.setup(shell);
    }
    std::optional<std::string> bridge_command(std::string_view method, std::string_view path) const override {
        return app_.bridge_command(method, path);
    }
    rs::platform::HttpReply serve_asset(std::string_view path) override {
        if (path == "/" || path == "/index.html") return app_.serve_asset("/" + scenario_.page);
        return app_.serve_asset(path);
    }
    void call(std::string_view command, std::string_view body,
              std::function<void(rs::platform::HttpReply)> reply) override {
        if (command == "test_report") {
            report = nlohmann::json::parse(nlohmann::json::parse(body)["report"].get<std::string>());
            reply({200, "application/json", "null"});
            shell_->quit();
            return;
        }
        if (command == "test_ready") {
            reply({200, "application/json", "null"});
            if (scenario_.on_ready) scenario_.on_ready(*shell_);
            return;
        }
        app_.call(command, body, std::move(reply));
    }
    void shutdown() override {
        // The next run's loop must not meet this run's timer.
        if (give_up_ != 0) g_source_remove(give_up_);
        give_up_ = 0;
        app_.shutdown();
    }

    nlohmann::json report;
    std::vector<nlohmann::json> deep_links;

private:
    rs::app::App& app_;
    Scenario scenario_;
    rs::platform::Shell* shell_ = nullptr;
    guint give_up_ = 0;
};

struct WindowRun {
    nlohmann::json report;
    std::vector<nlohmann::json> deep_links;
    int status = -1;
};

// Starts the program's window on a test page with its per-user folders below home.
WindowRun run_window(const fs::path& home, Scenario scenario = {}) {
    setenv("HOME", (home / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);

    rs::app::App app(rs::app::build_config(), rs::assets::web_ui_table());
    ReportingDelegate delegate(app, std::move(scenario));
    const auto definition = app.definition({});
    char arg0[] = "rs_gtk_tests";
    char* argv[] = {arg0, nullptr};
    WindowRun run;
    run.status = rs::platform::run(definition, delegate, 1, argv);
    run.report = delegate.report;
    run.deep_links = delegate.deep_links;
    return run;
}

class GtkWindow : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::temp_directory_path() / ("rs-gtk-test-" + std::to_string(::getpid()));
        fs::remove_all(home_);
        fs::create_directories(home_);
    }
    void TearDown() override { fs::remove_all(home_); }
    fs::path state_file() const { return home_ / "config" / "app.rallyscope.desktop" / ".window-state.json"; }
    fs::path home_;
};

TEST_F(GtkWindow, StaysHiddenUntilThePageShowsIt) {
    const WindowRun run = run_window(home_);
    ASSERT_EQ(run.status, 0);
    const auto& r = run.report;
    ASSERT_FALSE(r.is_null()) << "the page never reported";
    ASSERT_FALSE(r.contains("error")) << r.dump();
    EXPECT_EQ(r["platformGlobal"], "linux");
    EXPECT_EQ(r["visibleAtLoad"], false);
    EXPECT_EQ(r["visibleLater"], false);
    EXPECT_EQ(r["visibleAfterShow"], true);
    EXPECT_EQ(r["title"], "Rallyscope");
    EXPECT_EQ(r["size"]["width"], 1280);
    EXPECT_EQ(r["size"]["height"], 800);
    EXPECT_EQ(r["route"], "/");
    // Closing saved the window state for the next start.
    EXPECT_TRUE(fs::exists(state_file()));
}

TEST_F(GtkWindow, RestoresTheSavedSize) {
    fs::create_directories(state_file().parent_path());
    rs::platform::WindowState saved{.x = 40, .y = 30, .width = 1100, .height = 700, .visible = false};
    ASSERT_TRUE(rs::platform::save_window_state(state_file(), "main", saved).ok());
    const WindowRun run = run_window(home_);
    ASSERT_FALSE(run.report.is_null());
    EXPECT_EQ(run.report["visibleAtLoad"], false);
    EXPECT_EQ(run.report["size"]["width"], 1100);
    EXPECT_EQ(run.report["size"]["height"], 700);
}

TEST_F(GtkWindow, DeepLinksFromASecondProcessReachTheRunningInstance) {
    // With no instance running, nobody takes the links.
    setenv("XDG_RUNTIME_DIR", home_.c_str(), 1);
    EXPECT_FALSE(rs::platform::forward_deep_links("app.rallyscope.desktop", {"app.rallyscope.desktop://x"}));

    const WindowRun run = run_window(home_, {.page = "index.html", .forward_a_link = true, .on_ready = nullptr});
    ASSERT_EQ(run.deep_links.size(), 1u);
    EXPECT_EQ(run.deep_links[0], nlohmann::json::array({"app.rallyscope.desktop://auth/callback?code=abc"}));
}

// ---- Files dropped on the window ----

TEST_F(GtkWindow, DroppedFilesReachThePageAndTheViewStaysOnItsOrigin) {
    const fs::path folder = home_ / "match files";
    fs::create_directories(folder);
    const fs::path scout = folder / "scout.dvw";
    const fs::path video = folder / "final set.mp4";
    std::ofstream(scout) << "[3DATAVOLLEYSCOUT]";
    std::ofstream(video) << "not really a video";
    auto uri = [](const fs::path& p) {
        gchar* u = g_filename_to_uri(p.c_str(), nullptr, nullptr);
        std::string text = u;
        g_free(u);
        return text;
    };

    std::unique_ptr<DragSource> source;
    Point dropped_at;  // in the web view
    Scenario scenario{.page = "drop.html", .forward_a_link = false, .on_ready = [&](rs::platform::Shell& shell) {
        source = std::make_unique<DragSource>(std::vector<std::string>{uri(scout), uri(video)});
        // Let both windows map before the pointer goes anywhere.
        g_timeout_add(500, +[](gpointer data) -> gboolean {
            auto& [shell, source, dropped_at] = *static_cast<std::tuple<rs::platform::Shell*, DragSource*, Point*>*>(data);
            const auto origin = shell->main_window().inner_position();
            const auto size = shell->main_window().inner_size();
            const Point from = source->center();
            const Point inside{origin.x + size.width / 2, origin.y + size.height / 2};
            const Point drop{inside.x + 40, inside.y + 30};
            *dropped_at = {drop.x - origin.x, drop.y - origin.y};
            std::vector<std::string> steps;
            auto add = [&](std::vector<std::string> more) { steps.insert(steps.end(), more.begin(), more.end()); };
            // First a drag that comes in and goes back out, released over the source.
            add(move_to(from));
            add({"mousedown", "1", "sleep", "0.2"});
            add(move_to({from.x - 20, from.y + 10}));
            add(move_to(inside));
            add(move_to({inside.x + 10, inside.y + 10}));
            add(move_to(from));
            add({"mouseup", "1", "sleep", "0.5"});
            // Then one that is dropped.
            add({"mousedown", "1", "sleep", "0.2"});
            add(move_to({from.x - 20, from.y + 10}));
            add(move_to(inside));
            add(move_to(drop));
            add({"mouseup", "1"});
            drive_pointer(steps);
            delete static_cast<std::tuple<rs::platform::Shell*, DragSource*, Point*>*>(data);
            return G_SOURCE_REMOVE;
        }, new std::tuple<rs::platform::Shell*, DragSource*, Point*>(&shell, source.get(), &dropped_at));
    }};
    const WindowRun run = run_window(home_, std::move(scenario));
    source.reset();

    ASSERT_FALSE(run.report.is_null()) << "the page never saw a drop, or was navigated away";
    EXPECT_EQ(run.report["href"], "rs-app://localhost/");
    std::vector<json> events;
    std::vector<std::string> types;
    for (const auto& text : run.report["events"]) {
        events.push_back(json::parse(text.get<std::string>()));
        types.push_back(events.back()["type"]);
        // The order of the keys is the one documented for the page.
        EXPECT_TRUE(text.get<std::string>().starts_with(R"({"type":)")) << text;
    }
    ASSERT_GE(types.size(), 4u);
    // In and out again, then in and dropped: a leave only for the drag that left.
    std::vector<std::string> phases;
    for (const auto& type : types) {
        if (type != "over") phases.push_back(type);
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"enter", "leave", "enter", "drop"}));
    const json paths = json::array({scout.string(), video.string()});
    for (const auto& e : events) EXPECT_EQ(e["paths"], paths) << e.dump();
    const json& drop = events.back();
    EXPECT_NEAR(drop["position"]["x"].get<int>(), dropped_at.x, 2);
    EXPECT_NEAR(drop["position"]["y"].get<int>(), dropped_at.y, 2);
}

TEST(FileDrops, PayloadsAndPaths) {
    EXPECT_EQ(rs::platform::gtk::drop_payload(rs::platform::gtk::DropStage::Over, {"/a b/c.dvw"}, 3, 4).dump(),
              R"({"type":"over","paths":["/a b/c.dvw"],"position":{"x":3,"y":4}})");
    EXPECT_EQ(rs::platform::gtk::drop_payload(rs::platform::gtk::DropStage::Leave, {}, 0, 0).dump(),
              R"({"type":"leave","paths":[],"position":{"x":0,"y":0}})");
    // Only addresses of local files have a path; the rest of a uri-list is left out.
    EXPECT_EQ(rs::platform::gtk::local_paths({"file:///tmp/final%20set.mp4", "https://example.com/v.mp4",
                                              "file://otherhost/share/x.dvw", "not a uri", "file:///s.dvw"}),
              (std::vector<std::string>{"/tmp/final set.mp4", "/s.dvw"}));
}

// ---- Navigation ----

TEST(NavigationGuard, OnlyTheProgramsOriginLoadsAndFollowedWebLinksGoOutside) {
    using rs::platform::gtk::judge_navigation;
    using rs::platform::gtk::Navigation;
    const struct {
        const char* address;
        bool followed_link;
        bool new_window;
        Navigation expected;
    } cases[] = {
        {"rs-app://localhost/", false, false, Navigation::Allow},
        {"rs-app://localhost/app/home?x=1", true, false, Navigation::Allow},
        {"rs-app://localhost/app/home", true, true, Navigation::Refuse},  // there is only one window
        {"rs-app://localhost.example.com/", false, false, Navigation::Refuse},
        {"https://example.com/", true, false, Navigation::OpenOutside},
        {"HTTP://example.com/", true, true, Navigation::OpenOutside},
        {"mailto:someone@example.com", true, false, Navigation::OpenOutside},
        {"tel:+3212345678", true, false, Navigation::OpenOutside},
        {"https://example.com/", false, false, Navigation::Refuse},  // a script, a form, a drop
        {"https://example.com/", false, true, Navigation::Refuse},
        {"file:///etc/hostname", true, false, Navigation::Refuse},
        {"file:///etc/hostname", false, false, Navigation::Refuse},
        {"data:text/html,x", true, false, Navigation::Refuse},
        {"about:blank", true, false, Navigation::Refuse},
        {"app.rallyscope.desktop://auth/callback", true, false, Navigation::Refuse},
        {"", false, false, Navigation::Refuse},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(judge_navigation(c.address, c.followed_link, c.new_window), c.expected)
            << c.address << " link " << c.followed_link << " new window " << c.new_window;
    }
}

TEST_F(GtkWindow, NothingThePageDoesLeavesTheOriginAndFollowedLinksOpenOutside) {
    // The desktop's opener, as the program finds it on the PATH.
    const fs::path bin = home_ / "bin";
    const fs::path log = home_ / "opened.txt";
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log.string() << "'\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    const WindowRun run = run_window(home_, {.page = "navigation.html", .forward_a_link = false, .on_ready = nullptr});
    setenv("PATH", path.c_str(), 1);

    ASSERT_FALSE(run.report.is_null()) << "the page was navigated away";
    EXPECT_EQ(run.report["href"], "rs-app://localhost/");
    auto opened = [&] {
        std::ifstream in(log);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };
    // The opener runs on its own; give it a moment to write.
    for (int i = 0; i < 100 && opened().size() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://example.com/followed", "mailto:someone@example.com"}));
}

// ---- Desktop registration ----

// Name, size and modification time of every file in a folder.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> snapshot(const fs::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        files[entry.path().filename().string()] = {entry.file_size(ec), entry.last_write_time(ec)};
    }
    return files;
}

TEST_F(GtkWindow, ATestProgramNeverRegistersAsTheSchemeHandler) {
    const auto users_before = snapshot(kUsersApplications);
    const WindowRun run = run_window(home_);
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.report.is_null());
    // Not in the folders it was given, and not in the user's own.
    EXPECT_FALSE(fs::exists(home_ / "data" / "applications"));
    EXPECT_FALSE(fs::exists(home_ / "home" / ".local" / "share" / "applications"));
    EXPECT_FALSE(fs::exists(home_ / "config" / "mimeapps.list"));
    EXPECT_EQ(snapshot(kUsersApplications), users_before);
}

TEST(DesktopEntry, OnlyTheExecutablesTheBuildNamesMayRegister) {
    const fs::path root = fs::temp_directory_path() / ("rs-entry-test-" + std::to_string(::getpid()));
    fs::create_directories(root / "build" / "host");
    fs::create_directories(root / "elsewhere");
    std::ofstream(root / "build" / "host" / "rallyscope") << "";
    std::ofstream(root / "elsewhere" / "rallyscope") << "";
    fs::create_symlink(root / "build" / "host" / "rallyscope", root / "link-to-rallyscope");
    const std::vector<std::string> named = {"/usr/local/bin/rallyscope", (root / "build" / "host" / "rallyscope").string()};
    const struct {
        fs::path executable;
        std::vector<std::string> registering;
        bool expected;
    } cases[] = {
        {root / "build" / "host" / "rallyscope", named, true},
        {root / "build" / "host" / ".." / "host" / "rallyscope", named, true},
        {root / "link-to-rallyscope", named, true},
        {root / "elsewhere" / "rallyscope", named, false},    // a copy
        {root / "build" / "host" / "rs_gtk_tests", named, false},  // a test program
        {root / "build" / "host" / "rallyscope", {}, false},  // a build without the setting
        {root / "build" / "host" / "rallyscope", {""}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rs::platform::gtk::may_register_desktop_entry(c.executable, c.registering), c.expected)
            << c.executable;
    }
    fs::remove_all(root);
}

}  // namespace

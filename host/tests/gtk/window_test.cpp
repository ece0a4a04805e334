// Runs the real GTK window and web view with a test page (needs a display).
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>

#include "app/app.hpp"
#include "app/config.hpp"
#include "assets/table.hpp"
#include "platform/events.hpp"
#include "platform/window_state/window_state.hpp"

namespace {

namespace fs = std::filesystem;

// Forwards to the real App and adds one command through which the page reports.
class ReportingDelegate final : public rs::platform::Delegate {
public:
    ReportingDelegate(rs::app::App& app, bool forward_a_link) : app_(app), forward_a_link_(forward_a_link) {}

    rs::Result<void> setup(rs::platform::Shell& shell) override {
        shell_ = &shell;
        g_timeout_add_seconds(30, +[](gpointer self) -> gboolean {
            static_cast<ReportingDelegate*>(self)->shell_->quit();
            return G_SOURCE_REMOVE;
        }, this);
        shell.listen(rs::platform::kDeepLinkEvent, [this](const nlohmann::json& links) { deep_links.push_back(links); });
        if (forward_a_link_) {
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
    rs::platform::HttpReply serve_asset(std::string_view path) override { return app_.serve_asset(path); }
    void call(std::string_view command, std::string_view body,
              std::function<void(rs::platform::HttpReply)> reply) override {
        if (command == "test_report") {
            report = nlohmann::json::parse(nlohmann::json::parse(body)["report"].get<std::string>());
            reply({200, "application/json", "null"});
            shell_->quit();
            return;
        }
        app_.call(command, body, std::move(reply));
    }

    nlohmann::json report;
    std::vector<nlohmann::json> deep_links;

private:
    rs::app::App& app_;
    bool forward_a_link_;
    rs::platform::Shell* shell_ = nullptr;
};

struct WindowRun {
    nlohmann::json report;
    std::vector<nlohmann::json> deep_links;
    int status = -1;
};

// Starts the program's window on the test page with its per-user folders below home.
WindowRun run_window(const fs::path& home, bool forward_a_link) {
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);

    rs::app::App app(rs::app::build_config(), rs::assets::web_ui_table());
    ReportingDelegate delegate(app, forward_a_link);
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
    const WindowRun run = run_window(home_, false);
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
    const WindowRun run = run_window(home_, false);
    ASSERT_FALSE(run.report.is_null());
    EXPECT_EQ(run.report["visibleAtLoad"], false);
    EXPECT_EQ(run.report["size"]["width"], 1100);
    EXPECT_EQ(run.report["size"]["height"], 700);
}

TEST_F(GtkWindow, DeepLinksFromASecondProcessReachTheRunningInstance) {
    // With no instance running, nobody takes the links.
    setenv("XDG_RUNTIME_DIR", home_.c_str(), 1);
    EXPECT_FALSE(rs::platform::forward_deep_links("app.rallyscope.desktop", {"app.rallyscope.desktop://x"}));

    const WindowRun run = run_window(home_, true);
    ASSERT_EQ(run.deep_links.size(), 1u);
    EXPECT_EQ(run.deep_links[0], nlohmann::json::array({"app.rallyscope.desktop://auth/callback?code=abc"}));
}

}  // namespace

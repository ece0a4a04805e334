// Runs the real GTK window and web view with a test page (needs a display).
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>

#include "app/app.hpp"
#include "app/config.hpp"
#include "assets/table.hpp"
#include "bridge/wire.hpp"

namespace {

namespace fs = std::filesystem;

// Forwards to the real App and adds one command through which the page reports.
class ReportingDelegate final : public rs::platform::Delegate {
public:
    explicit ReportingDelegate(rs::app::App& app) : app_(app) {}

    rs::Result<void> setup(rs::platform::Shell& shell) override {
        shell_ = &shell;
        g_timeout_add_seconds(30, +[](gpointer self) -> gboolean {
            static_cast<ReportingDelegate*>(self)->shell_->quit();
            return G_SOURCE_REMOVE;
        }, this);
        return app_.setup(shell);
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

private:
    rs::app::App& app_;
    rs::platform::Shell* shell_ = nullptr;
};

TEST(GtkWindow, StaysHiddenUntilThePageShowsIt) {
    const fs::path home = fs::temp_directory_path() / ("rs-gtk-test-" + std::to_string(::getpid()));
    fs::create_directories(home);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);

    rs::app::App app(rs::app::build_config(), rs::assets::web_ui_table());
    ReportingDelegate delegate(app);
    const auto definition = app.definition({});
    char arg0[] = "rs_gtk_tests";
    char* argv[] = {arg0, nullptr};
    ASSERT_EQ(rs::platform::run(definition, delegate, 1, argv), 0);

    const auto& r = delegate.report;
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
    EXPECT_TRUE(fs::exists(home / "config" / "app.rallyscope.desktop" / ".window-state.json"));
    fs::remove_all(home);
}

}  // namespace

// The GTK 3 + WebKitGTK 4.1 backend of the platform layer: the application, its
// main window and the event loop that runs them.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <iostream>
#include <map>
#include <memory>
#include <vector>

#include "platform/events.hpp"
#include "platform/gtk/automation.hpp"
#include "platform/gtk/desktop_entry.hpp"
#include "platform/gtk/dialogs.hpp"
#include "platform/gtk/drawing_mode.hpp"
#include "platform/gtk/file_drops.hpp"
#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/link_handover.hpp"
#include "platform/gtk/main_window.hpp"
#include "platform/gtk/menu.hpp"
#include "platform/gtk/navigation_guard.hpp"
#include "platform/gtk/opener.hpp"
#include "platform/gtk/scheme_handler.hpp"
#include "platform/gtk/ui_thread.hpp"
#include "platform/paths.hpp"
#include "platform/shell.hpp"

namespace rs::platform {
namespace gtk {
namespace {

// Owns the GTK objects of a run: run() builds them in order, blocks in gtk_main and tears them
// down. main_window() and dialogs() dereference objects that run() creates only after the
// delegate's setup returns.
class GtkShell final : public Shell {
public:
    GtkShell(const AppDefinition& app, Delegate& delegate, std::vector<std::string> argv)
        : app_(app), delegate_(delegate), argv_(std::move(argv)) {}

    ~GtkShell() override = default;

    int run() {
        // The context comes first: make_context registers the app scheme on it, and Automation and
        // the web view are both built on it.
        context_.reset(make_context());
        // The lambda answers null until the window exists, and again after teardown.
        if (automation_requested(app_.automation_support)) {
            automation_ = std::make_unique<Automation>(context_.get(), app_.product_name, app_.version,
                                                       [this] { return window_ ? window_->web_view() : nullptr; });
        }

        // Only an executable whose canonical path is in registering_executables writes the desktop
        // entry; an unresolvable own path skips it.
        if (auto exe = own_executable(); exe && may_register_desktop_entry(*exe, app_.registering_executables)) {
            register_desktop_entry(app_.identifier, app_.product_name, *exe);
        }
        // Handed-over link text goes through deliver_app_event, so it reaches the handlers
        // registered with listen() under kDeepLinkEvent.
        deep_links_ = std::make_unique<DeepLinkReceiver>(
            app_.identifier, [this](const std::string& text) { deliver_app_event(kDeepLinkEvent, text); });

        // A failed setup returns exit status 1 before any view or window exists.
        if (auto ready = delegate_.setup(*this); !ready) {
            std::cerr << "rallyscope: Failed to setup app: " << ready.error() << std::endl;
            return 1;
        }

        WebKitWebView* view = make_web_view();
        guard_navigation(view, opener_);
        auto state_dir = app_config_dir(app_.identifier);
        // Window state goes under the config directory; when none resolves, the bare file name is
        // used, relative to the working directory.
        window_ = std::make_unique<MainWindow>(app_.window, view,
                                               state_dir ? *state_dir / app_.window_state_file
                                                         : std::filesystem::path(app_.window_state_file));
        dialogs_ = std::make_unique<GtkDialogs>(window_->gtk_window());
        // menu_ holds whatever set_menu stored during setup; an empty menu means no menu bar.
        if (!menu_.empty()) {
            window_->set_menu_bar(build_menu_bar(menu_, window_->gtk_window(), view,
                                                 {[this] { show_about(); }, [this] { quit(); }}));
        }
        file_drops_ = std::make_unique<FileDrops>(
            view, [this](const nlohmann::ordered_json& payload) { emit(kDragDropEvent, payload); });
        // on_delete returns TRUE, so closing the window goes through quit(), which saves the
        // window state.
        g_signal_connect(window_->gtk_window(), "delete-event", G_CALLBACK(on_delete), this);
        g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), this);
        window_->restore_state();

        webkit_web_view_load_uri(view, std::string(kStartAddress).c_str());
        // Blocks until quit() calls gtk_main_quit.
        gtk_main();

        // From here on no reply or event reaches the page, whichever thread sends it.
        ui_.close();
        // Tear down the view while the context and the loop still exist, and let
        // the display know at once: the window goes before the host waits for its
        // transfers to stop.
        file_drops_.reset();
        deep_links_.reset();
        dialogs_.reset();
        window_.reset();
        // Flushing makes the window vanish now, before delegate_.shutdown() waits on the host's
        // work.
        gdk_display_flush(gdk_display_get_default());
        delegate_.shutdown();
        return exit_status_;
    }

    // Shell
    Window& main_window() override { return *window_; }
    // Null until run() has created it after setup.
    Dialogs& dialogs() override { return *dialogs_; }
    Opener& opener() override { return opener_; }
    // The copy is read only when run() builds the menu bar, so a call after that changes nothing
    // on screen.
    void set_menu(const std::vector<Submenu>& menu) override { menu_ = menu; }

    // A multimap lets several handlers share one event; equal keys keep insertion order, so
    // handlers run in the order they were added.
    void listen(std::string_view app_event, std::function<void(const nlohmann::json&)> handler) override {
        app_listeners_.emplace(std::string(app_event), std::move(handler));
    }

    void post(std::function<void()> task) override { ui_.post(std::move(task)); }

    // For emit("drag-drop", {"type":"drop"}) the script is window.__RS_HOST__ &&
    // window.__RS_HOST__.__emit("drag-drop", {"type":"drop"}); the guard keeps it from throwing
    // before the page defines the host object. The replace handler turns invalid UTF-8 into U+FFFD
    // instead of throwing.
    void emit(std::string_view event, const nlohmann::ordered_json& payload) override {
        const std::string script =
            "window.__RS_HOST__ && window.__RS_HOST__.__emit(" + nlohmann::json(std::string(event)).dump() + ", " +
            payload.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + ");";
        // The queue is closed before this shell goes, so the task never meets a
        // destroyed one.
        ui_.post([this, script] {
            // No window exists before creation or after teardown; the script is then dropped.
            if (!window_) return;
            webkit_web_view_evaluate_javascript(window_->web_view(), script.c_str(), -1, nullptr, nullptr, nullptr,
                                                nullptr, nullptr);
        });
    }

    void quit() override {
        // Closing the window and the menu's quit can both arrive, so only the first call saves
        // state and stops the loop.
        if (quitting_) return;
        quitting_ = true;
        if (window_) window_->save_state();
        gtk_main_quit();
    }

    // Spawns a new copy from the executable's resolved path, not argv[0], passing the original
    // arguments from index 1 on: {"old", "--x"} becomes {exe, "--x", NULL}. Then it quits; a
    // failed spawn leaves this run going.
    Result<void> restart() override {
        auto exe = own_executable();
        if (!exe) return fail(exe.error());
        std::string program = exe->string();
        std::vector<gchar*> argv;
        // The non-const data() gives the char* that gchar** needs; program and argv_ outlive the
        // spawn call.
        argv.push_back(program.data());
        for (std::size_t i = 1; i < argv_.size(); ++i) argv.push_back(argv_[i].data());
        argv.push_back(nullptr);
        GError* error = nullptr;
        const bool spawned =
            g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error);
        if (!spawned) {
            // The message is copied before the GError is freed.
            std::string message = error->message;
            g_error_free(error);
            return fail(message);
        }
        quit();
        return {};
    }

private:
    WebKitWebContext* make_context() {
        auto data_dir = app_data_dir(app_.identifier);
        // With no data directory, base stays empty and the data manager is ephemeral, so nothing
        // persists between runs.
        const std::string base = data_dir ? (*data_dir / "webview").string() : std::string();
        WebKitWebsiteDataManager* manager =
            base.empty() ? webkit_website_data_manager_new_ephemeral()
                         : webkit_website_data_manager_new("base-data-directory", base.c_str(),
                                                           "base-cache-directory", (base + "/cache").c_str(), nullptr);
        WebKitWebContext* ctx = webkit_web_context_new_with_website_data_manager(manager);
        // The context keeps the manager, so only the creation reference is dropped here.
        g_object_unref(manager);
        // The scheme is registered before any view exists, so the first load can use it.
        register_app_scheme(ctx, delegate_, ui_);
        return ctx;
    }

    WebKitWebView* make_web_view() {
        WebKitUserContentManager* content = webkit_user_content_manager_new();
        // Each page script is injected into the top frame at document start, before the page's own
        // scripts run.
        for (const std::string& source : app_.page_scripts) {
            WebKitUserScript* script =
                webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
            webkit_user_content_manager_add_script(content, script);
            webkit_user_script_unref(script);
        }
        // The view is marked as automation-controlled only when automation_ was built, which is
        // why that happens before this call.
        auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                                  "user-content-manager", content, "is-controlled-by-automation",
                                                  automation_ ? TRUE : FALSE, nullptr));
        g_object_unref(content);
        WebKitSettings* settings = webkit_web_view_get_settings(view);
        webkit_settings_set_enable_developer_extras(settings, FALSE);
        webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
        webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
        // Hardware acceleration is set to on demand only for the CompositedWhenNeeded drawing
        // mode; otherwise WebKit's default stands.
        if (machine_drawing_mode() == DrawingMode::CompositedWhenNeeded) {
            webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_ON_DEMAND);
        }
        return view;
    }

    void show_about() {
        gtk_show_about_dialog(window_ ? window_->gtk_window() : nullptr, "program-name", app_.product_name.c_str(),
                              "version", app_.version.c_str(), nullptr);
    }

    void deliver_app_event(std::string_view name, const std::string& payload_text) {
        // Parsing never throws: malformed text yields a discarded JSON value, which handlers still
        // receive (deliver_sign_in_links ignores it, since it is not an array).
        const nlohmann::json payload = nlohmann::json::parse(payload_text, nullptr, false);
        // std::less<> lets the string_view name look up std::string keys without building a
        // string.
        auto [first, last] = app_listeners_.equal_range(name);
        for (auto it = first; it != last; ++it) it->second(payload);
    }

    static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
        static_cast<GtkShell*>(data)->quit();
        // TRUE stops GTK's default destruction; the window stays until run() tears it down.
        return TRUE;
    }

    static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<GtkShell*>(data);
        // Only the first finished load counts, so a later reload does not deliver the startup
        // links again.
        if (event != WEBKIT_LOAD_FINISHED || self->startup_links_delivered_) return;
        // Links the program was started with go out once the page can hear them.
        self->startup_links_delivered_ = true;
        if (!self->app_.deep_links.empty()) {
            // The startup links are serialized to a JSON array and take the same path as a
            // handover from a second process.
            self->deliver_app_event(kDeepLinkEvent, nlohmann::json(self->app_.deep_links).dump());
        }
    }

    const AppDefinition& app_;
    Delegate& delegate_;
    std::vector<std::string> argv_;
    // Declared before the context and the window, so it is destroyed after them.
    UiQueue ui_;
    GObjectPtr<WebKitWebContext> context_;
    std::unique_ptr<Automation> automation_;  // after the context, so it goes first
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<GtkDialogs> dialogs_;
    std::unique_ptr<DeepLinkReceiver> deep_links_;
    std::unique_ptr<FileDrops> file_drops_;
    XdgOpener opener_;
    std::vector<Submenu> menu_;
    std::multimap<std::string, std::function<void(const nlohmann::json&)>, std::less<>> app_listeners_;
    bool quitting_ = false;
    bool startup_links_delivered_ = false;
    int exit_status_ = 0;
};

}  // namespace
}  // namespace gtk

// argv is copied before gtk_init_check, which may remove GTK's own options from it; restart()
// respawns from the copy.
int run(const AppDefinition& app, Delegate& delegate, int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    if (!gtk_init_check(&argc, &argv)) {
        std::cerr << "rallyscope: cannot start the windowing system (is a display available?)" << std::endl;
        return 1;
    }
    gtk::GtkShell shell(app, delegate, std::move(args));
    return shell.run();
}

}  // namespace rs::platform

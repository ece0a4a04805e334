// The GTK 3 + WebKitGTK 4.1 backend of the platform layer.
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

#include "bridge/wire.hpp"
#include "platform/gtk/deep_links.hpp"
#include "platform/gtk/dialogs.hpp"
#include "platform/gtk/main_window.hpp"
#include "platform/gtk/menu.hpp"
#include "platform/gtk/opener.hpp"
#include "platform/paths.hpp"
#include "platform/shell.hpp"
#include "util/percent.hpp"

namespace rs::platform {
namespace gtk {
namespace {

// The private origin the program's pages are served from.
constexpr const char* kScheme = "rs-app";
constexpr const char* kOrigin = "rs-app://localhost";
constexpr const char* kDeepLinkEvent = "deep-link://new-url";

template <typename T>
struct GObjectDeleter {
    void operator()(T* p) const {
        if (p) g_object_unref(p);
    }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

void run_posted(std::function<void()> task) {
    auto owned = std::make_unique<std::function<void()>>(std::move(task));
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        +[](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        owned.release(), +[](gpointer data) { std::unique_ptr<std::function<void()>>(static_cast<std::function<void()>*>(data)); });
}

bool from_own_origin(WebKitWebView* view) {
    const char* uri = view ? webkit_web_view_get_uri(view) : nullptr;
    const std::string prefix = std::string(kOrigin) + "/";
    return uri != nullptr && std::string_view(uri).starts_with(prefix);
}

void finish(WebKitURISchemeRequest* request, const HttpReply& reply) {
    GBytes* bytes = g_bytes_new(reply.body.data(), reply.body.size());
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
    g_bytes_unref(bytes);
    GObjectPtr<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(reply.body.size())));
    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(reply.status), nullptr);
    webkit_uri_scheme_response_set_content_type(response.get(), reply.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", reply.content_type.c_str());
    soup_message_headers_append(headers, "Cache-Control", "no-cache");
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

std::string read_body(WebKitURISchemeRequest* request) {
    GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
    std::string out;
    if (body == nullptr) return out;
    char buf[16 * 1024];
    for (;;) {
        gsize n = 0;
        if (!g_input_stream_read_all(body, buf, sizeof buf, &n, nullptr, nullptr)) break;
        out.append(buf, n);
        if (n < sizeof buf) break;
    }
    g_object_unref(body);
    return out;
}

class GtkShell final : public Shell {
public:
    GtkShell(const AppDefinition& app, Delegate& delegate, std::vector<std::string> argv)
        : app_(app), delegate_(delegate), argv_(std::move(argv)) {}

    ~GtkShell() override = default;

    int run() {
        context_.reset(make_context());
        if (app_.automation_support && std::getenv("WEBKIT_INSPECTOR_SERVER") != nullptr) {
            automated_ = true;
            webkit_web_context_set_automation_allowed(context_.get(), TRUE);
            g_signal_connect(context_.get(), "automation-started", G_CALLBACK(on_automation_started), this);
        }

        register_scheme_handler(app_.identifier, app_.product_name);
        deep_links_ = std::make_unique<DeepLinkReceiver>(
            app_.identifier, [this](const std::string& text) { deliver_app_event(kDeepLinkEvent, text); });

        if (auto ready = delegate_.setup(*this); !ready) {
            std::cerr << "rallyscope: Failed to setup app: " << ready.error() << std::endl;
            return 1;
        }

        WebKitWebView* view = make_web_view();
        auto state_dir = app_config_dir(app_.identifier);
        window_ = std::make_unique<MainWindow>(app_.window, view,
                                               state_dir ? *state_dir / app_.window_state_file
                                                         : std::filesystem::path(app_.window_state_file));
        dialogs_ = std::make_unique<GtkDialogs>(window_->gtk_window());
        if (!menu_.empty()) {
            window_->set_menu_bar(build_menu_bar(menu_, window_->gtk_window(), view,
                                                 {[this] { show_about(); }, [this] { quit(); }}));
        }
        g_signal_connect(window_->gtk_window(), "delete-event", G_CALLBACK(on_delete), this);
        g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), this);
        window_->restore_state();

        webkit_web_view_load_uri(view, (std::string(kOrigin) + "/").c_str());
        gtk_main();

        // Tear down the view while the context and the loop still exist.
        deep_links_.reset();
        dialogs_.reset();
        window_.reset();
        return exit_status_;
    }

    // Shell
    Window& main_window() override { return *window_; }
    Dialogs& dialogs() override { return *dialogs_; }
    Opener& opener() override { return opener_; }
    void set_menu(const std::vector<Submenu>& menu) override { menu_ = menu; }

    void listen(std::string_view app_event, std::function<void(const nlohmann::json&)> handler) override {
        app_listeners_.emplace(std::string(app_event), std::move(handler));
    }

    void post(std::function<void()> task) override { run_posted(std::move(task)); }

    void emit(std::string_view event, const nlohmann::ordered_json& payload) override {
        const std::string script =
            "window.__RS_HOST__ && window.__RS_HOST__.__emit(" + nlohmann::json(std::string(event)).dump() + ", " +
            payload.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + ");";
        post([this, script] {
            if (!window_) return;
            webkit_web_view_evaluate_javascript(window_->web_view(), script.c_str(), -1, nullptr, nullptr, nullptr,
                                                nullptr, nullptr);
        });
    }

    void quit() override {
        if (quitting_) return;
        quitting_ = true;
        if (window_) window_->save_state();
        gtk_main_quit();
    }

    Result<void> restart() override {
        gchar* exe = g_file_read_link("/proc/self/exe", nullptr);
        if (exe == nullptr) return fail("cannot find the program's own executable");
        std::vector<gchar*> argv;
        argv.push_back(exe);
        for (std::size_t i = 1; i < argv_.size(); ++i) argv.push_back(argv_[i].data());
        argv.push_back(nullptr);
        GError* error = nullptr;
        const bool spawned =
            g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error);
        g_free(exe);
        if (!spawned) {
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
        const std::string base = data_dir ? (*data_dir / "webview").string() : std::string();
        WebKitWebsiteDataManager* manager =
            base.empty() ? webkit_website_data_manager_new_ephemeral()
                         : webkit_website_data_manager_new("base-data-directory", base.c_str(),
                                                           "base-cache-directory", (base + "/cache").c_str(), nullptr);
        WebKitWebContext* ctx = webkit_web_context_new_with_website_data_manager(manager);
        g_object_unref(manager);
        webkit_web_context_register_uri_scheme(ctx, kScheme, on_scheme_request, this, nullptr);
        WebKitSecurityManager* security = webkit_web_context_get_security_manager(ctx);
        webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
        return ctx;
    }

    WebKitWebView* make_web_view() {
        WebKitUserContentManager* content = webkit_user_content_manager_new();
        for (const std::string& source : app_.page_scripts) {
            WebKitUserScript* script =
                webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
            webkit_user_content_manager_add_script(content, script);
            webkit_user_script_unref(script);
        }
        auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                                  "user-content-manager", content, "is-controlled-by-automation",
                                                  automated_ ? TRUE : FALSE, nullptr));
        g_object_unref(content);
        WebKitSettings* settings = webkit_web_view_get_settings(view);
        webkit_settings_set_enable_developer_extras(settings, FALSE);
        webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
        webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
        return view;
    }

    void show_about() {
        gtk_show_about_dialog(window_ ? window_->gtk_window() : nullptr, "program-name", app_.product_name.c_str(),
                              "version", app_.version.c_str(), nullptr);
    }

    void deliver_app_event(const std::string& name, const std::string& payload_text) {
        const nlohmann::json payload = nlohmann::json::parse(payload_text, nullptr, false);
        auto [first, last] = app_listeners_.equal_range(name);
        for (auto it = first; it != last; ++it) it->second(payload);
    }

    static void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
        auto* self = static_cast<GtkShell*>(data);
        const std::string_view method = webkit_uri_scheme_request_get_http_method(request);
        const std::string_view path = webkit_uri_scheme_request_get_path(request);
        if (method == "POST" && path.starts_with(bridge::kCallPathPrefix)) {
            // Only the program's own pages may use the bridge.
            if (!from_own_origin(webkit_uri_scheme_request_get_web_view(request))) {
                finish(request, {403, "text/plain; charset=utf-8", "Bridge calls are only accepted from the program's own pages"});
                return;
            }
            const std::string command = util::percent_decode(path.substr(bridge::kCallPathPrefix.size()));
            const std::string body = read_body(request);
            g_object_ref(request);
            self->delegate_.call(command, body, [request](HttpReply reply) {
                run_posted([request, reply = std::move(reply)] {
                    finish(request, reply);
                    g_object_unref(request);
                });
            });
            return;
        }
        finish(request, self->delegate_.serve_asset(util::percent_decode(path)));
    }

    static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
        static_cast<GtkShell*>(data)->quit();
        return TRUE;
    }

    static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<GtkShell*>(data);
        if (event != WEBKIT_LOAD_FINISHED || self->startup_links_delivered_) return;
        // Links the program was started with go out once the page can hear them.
        self->startup_links_delivered_ = true;
        if (!self->app_.deep_links.empty()) {
            self->deliver_app_event(kDeepLinkEvent, nlohmann::json(self->app_.deep_links).dump());
        }
    }

    static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
        auto* self = static_cast<GtkShell*>(data);
        WebKitApplicationInfo* info = webkit_application_info_new();
        webkit_application_info_set_name(info, self->app_.product_name.c_str());
        webkit_application_info_set_version(info, 1, 45, 0);
        webkit_automation_session_set_application_info(session, info);
        webkit_application_info_unref(info);
        g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), self);
    }

    static WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer data) {
        auto* self = static_cast<GtkShell*>(data);
        return self->window_ ? self->window_->web_view() : nullptr;
    }

    const AppDefinition& app_;
    Delegate& delegate_;
    std::vector<std::string> argv_;
    GObjectPtr<WebKitWebContext> context_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<GtkDialogs> dialogs_;
    std::unique_ptr<DeepLinkReceiver> deep_links_;
    XdgOpener opener_;
    std::vector<Submenu> menu_;
    std::multimap<std::string, std::function<void(const nlohmann::json&)>> app_listeners_;
    bool automated_ = false;
    bool quitting_ = false;
    bool startup_links_delivered_ = false;
    int exit_status_ = 0;
};

}  // namespace
}  // namespace gtk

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

#pragma once
// The windowing and web-view layer as the rest of the host sees it. Only
// platform/<backend>/ includes toolkit headers; a Windows (WebView2) backend
// implements the same interfaces.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "util/result.hpp"

namespace rs::platform {

struct WindowDefinition {
    std::string label;
    std::string title;
    int width = 0;
    int height = 0;
    int min_width = 0;
    int min_height = 0;
    bool visible = false;
    bool decorations = true;
    bool resizable = true;
};

enum class MenuItem { About, Separator, Quit, Undo, Redo, Cut, Copy, Paste, SelectAll };

struct Submenu {
    std::string title;
    std::vector<MenuItem> items;
};

struct Size {
    int width = 0;
    int height = 0;
};

struct Position {
    int x = 0;
    int y = 0;
};

// The main window; UI thread only.
class Window {
public:
    virtual ~Window() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void close() = 0;
    virtual void set_title(const std::string& title) = 0;
    virtual Result<void> start_dragging() = 0;
    virtual void toggle_maximize() = 0;

    virtual std::string title() const = 0;
    virtual Size inner_size() const = 0;
    virtual Size outer_size() const = 0;
    virtual Position inner_position() const = 0;
    virtual Position outer_position() const = 0;
    virtual double scale_factor() const = 0;
    virtual std::string theme() const = 0;  // "light" or "dark"
    virtual bool is_visible() const = 0;
    virtual bool is_maximized() const = 0;
    virtual bool is_minimized() const = 0;
    virtual bool is_fullscreen() const = 0;
    virtual bool is_focused() const = 0;
    virtual bool is_decorated() const = 0;
    virtual bool is_resizable() const = 0;
};

struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;
};

// Native dialogs; UI thread only. Callbacks run on the UI thread.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void message(const std::string& title, const std::string& message,
                         const std::string& kind, std::function<void()> done) = 0;
    virtual void open_file(const std::string& title, const std::vector<FileFilter>& filters,
                           std::function<void(std::optional<std::string>)> done) = 0;
};

// Hands addresses and files to the system; callable from any thread.
class Opener {
public:
    virtual ~Opener() = default;
    virtual Result<void> open_url(const std::string& url) = 0;
    virtual Result<void> reveal(const std::string& path) = 0;
};

// The running application.
class Shell {
public:
    virtual ~Shell() = default;
    virtual Window& main_window() = 0;
    virtual Dialogs& dialogs() = 0;
    virtual Opener& opener() = 0;
    virtual void set_menu(const std::vector<Submenu>& menu) = 0;

    // Application events of the windowing layer (kDeepLinkEvent in events.hpp).
    // Handlers run on the UI thread.
    virtual void listen(std::string_view app_event,
                        std::function<void(const nlohmann::json&)> handler) = 0;

    // Thread-safe: runs the task on the UI thread, later. Once the event loop has
    // ended the task is dropped.
    virtual void post(std::function<void()> task) = 0;
    // Thread-safe: broadcasts a host event to every listener of the page. Once the
    // event loop has ended the event is dropped.
    virtual void emit(std::string_view event, const nlohmann::ordered_json& payload) = 0;
    // Ends the event loop after saving the window state.
    virtual void quit() = 0;
    // Starts a new process of this program's executable with the same arguments,
    // then quits. On failure (the system's reason) nothing has changed.
    virtual Result<void> restart() = 0;
};

// An answer the platform writes to the web view for a request of the program's
// own origin.
struct HttpReply {
    int status = 200;
    std::string content_type;
    std::string body;
};

// What the platform asks of the host. All calls arrive on the UI thread. The
// platform knows nothing of the bridge's wire format: it asks whether a request
// is a call and hands the call over.
class Delegate {
public:
    virtual ~Delegate() = default;
    // The set-up step, run once the event loop is ready and before the main window
    // is created. A failure stops start-up with "Failed to setup app: " + error.
    virtual Result<void> setup(Shell& shell) = 0;
    // The command a request of the program's origin calls (method and path as they
    // arrived, the path still percent-encoded); none when it is not a bridge call.
    virtual std::optional<std::string> bridge_command(std::string_view method, std::string_view path) const = 0;
    // Any other request, for a percent-decoded path of the program's origin.
    virtual HttpReply serve_asset(std::string_view path) = 0;
    // A bridge call from one of the program's own pages; reply may be called later
    // and from any thread. A reply that comes after the event loop has ended is
    // dropped.
    virtual void call(std::string_view command, std::string_view body,
                      std::function<void(HttpReply)> reply) = 0;
    // The event loop has ended and the windows are gone; called once, just before
    // run returns (not when start-up failed). Events and replies are dropped from
    // now on; work that would outlive the shell must stop here.
    virtual void shutdown() = 0;
};

struct AppDefinition {
    std::string product_name;
    std::string version;
    std::string identifier;
    WindowDefinition window;
    std::string window_state_file;      // name in the per-user configuration folder
    std::vector<std::string> page_scripts;  // injected before any page script
    std::vector<std::string> deep_links;    // links this process was started with
    bool automation_support = false;        // honour WEBKIT_INSPECTOR_SERVER
    // The executables that may make themselves the desktop's handler of the
    // program's scheme; any other (a test program, a copy, another build folder)
    // leaves the user's registration alone.
    std::vector<std::string> registering_executables;
};

// Runs the windowing event loop until the main window closes or the program quits.
// Returns the process exit status; fatal start-up errors are reported by the
// platform and give a non-zero status.
int run(const AppDefinition& app, Delegate& delegate, int argc, char** argv);

// Offers deep links to a running instance of the program. True when one took
// them, so this process can end.
bool forward_deep_links(const std::string& identifier, const std::vector<std::string>& links);

}  // namespace rs::platform

#pragma once
// The main GtkWindow: its web view, menu bar, saved state and the Window
// interface the commands see.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <optional>

#include "platform/shell.hpp"
#include "platform/window_state/window_state.hpp"

namespace rs::platform::gtk {

// The main GtkWindow with its menu bar and web view.
class MainWindow final : public Window {
public:
    MainWindow(const WindowDefinition& def, WebKitWebView* view, std::filesystem::path state_file);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    GtkWindow* gtk_window() const { return window_; }
    WebKitWebView* web_view() const { return view_; }
    void set_menu_bar(GtkWidget* menu_bar);

    // Applies the saved state, if any; shows the window only when it was visible.
    void restore_state();
    void save_state();

    void show() override;
    void hide() override;
    void close() override;
    void set_title(const std::string& title) override;
    Result<void> start_dragging() override;
    void toggle_maximize() override;

    std::string title() const override;
    Size inner_size() const override;
    Size outer_size() const override;
    Position inner_position() const override;
    Position outer_position() const override;
    double scale_factor() const override;
    std::string theme() const override;
    bool is_visible() const override;
    bool is_maximized() const override;
    bool is_minimized() const override;
    bool is_fullscreen() const override;
    bool is_focused() const override;
    bool is_decorated() const override;
    bool is_resizable() const override;

private:
    static gboolean on_button_press(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self);
    static gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self);

    GtkWindow* window_;
    GtkWidget* box_;
    WebKitWebView* view_;
    std::filesystem::path state_file_;
    std::string label_;
    GdkWindowState state_flags_ = static_cast<GdkWindowState>(0);
    // The geometry to save is the normal one, not the maximised or full-screen one.
    WindowState normal_;
    struct Press {
        int button;
        int root_x;
        int root_y;
        guint32 time;
    };
    std::optional<Press> last_press_;
};

}  // namespace rs::platform::gtk

/*
 * Builds and owns the top-level GTK window, a vertical box holding the web view and, once set, a
 * menu bar, and answers Window queries from GTK's state. Three signal handlers keep the state that
 * commands read: the last button press, the window-state flags, and the normal geometry, which is
 * recorded only while the window is neither maximised nor full-screen. save_state writes that
 * geometry with the current flags. restore_state applies a saved record and shows the window only
 * if it was visible. Sizes and positions are physical pixels: GTK's logical values times the
 * integer scale factor.
 */
#include "platform/gtk/main_window.hpp"

#include <iostream>

namespace rs::platform::gtk {

MainWindow::MainWindow(const WindowDefinition& def, WebKitWebView* view, std::filesystem::path state_file)
    : window_(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL))),
      box_(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)),
      view_(view),
      state_file_(std::move(state_file)),
      label_(def.label) {
    // Takes a reference of this object's own, dropped in the destructor after gtk_widget_destroy,
    // so window_ stays valid until then.
    g_object_ref_sink(window_);
    gtk_window_set_title(window_, def.title.c_str());
    gtk_window_set_default_size(window_, def.width, def.height);
    // Only the minimum size is honoured, because the mask names GDK_HINT_MIN_SIZE alone; the other
    // zeroed fields are ignored.
    GdkGeometry hints{};
    hints.min_width = def.min_width;
    hints.min_height = def.min_height;
    gtk_window_set_geometry_hints(window_, nullptr, &hints, GDK_HINT_MIN_SIZE);
    gtk_window_set_resizable(window_, def.resizable);
    gtk_window_set_decorated(window_, def.decorations);
    gtk_window_set_role(window_, def.label.c_str());
    // Starts from the definition's size, so a save made before any configure event still has one.
    normal_.width = def.width;
    normal_.height = def.height;

    gtk_container_add(GTK_CONTAINER(window_), box_);
    // Packed at the end, so a menu bar packed at the start later sits above the view.
    gtk_box_pack_end(GTK_BOX(box_), GTK_WIDGET(view_), TRUE, TRUE, 0);
    gtk_widget_show_all(box_);

    // Presses are recorded on the view because start_dragging needs the press that began a drag in
    // the page.
    g_signal_connect(view_, "button-press-event", G_CALLBACK(on_button_press), this);
    g_signal_connect(window_, "window-state-event", G_CALLBACK(on_window_state), this);
    g_signal_connect(window_, "configure-event", G_CALLBACK(on_configure), this);
}

// Handlers are disconnected before destruction so signals sent during teardown cannot reach this
// object.
MainWindow::~MainWindow() {
    g_signal_handlers_disconnect_by_data(view_, this);
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(GTK_WIDGET(window_));
    g_object_unref(window_);
}

void MainWindow::set_menu_bar(GtkWidget* menu_bar) {
    gtk_box_pack_start(GTK_BOX(box_), menu_bar, FALSE, FALSE, 0);
    gtk_widget_show_all(menu_bar);
}

// With no saved record nothing changes and the window stays hidden; otherwise normal_ takes the
// loaded geometry, so a save with no configure in between writes it back.
void MainWindow::restore_state() {
    const auto saved = load_window_state(state_file_, label_);
    if (!saved) return;
    normal_ = *saved;
    gtk_window_set_default_size(window_, saved->width, saved->height);
    gtk_window_move(window_, saved->x, saved->y);
    gtk_window_set_decorated(window_, saved->decorated);
    if (saved->maximized) gtk_window_maximize(window_);
    if (saved->fullscreen) gtk_window_fullscreen(window_);
    if (saved->visible) show();
}

// A failure is only logged; callers get no result.
void MainWindow::save_state() {
    WindowState s = normal_;
    s.maximized = is_maximized();
    s.fullscreen = is_fullscreen();
    s.visible = is_visible();
    s.decorated = is_decorated();
    if (auto saved = save_window_state(state_file_, label_, s); !saved) {
        std::cerr << "rallyscope: could not save the window state: " << saved.error() << "\n";
    }
}

gboolean MainWindow::on_button_press(GtkWidget*, GdkEventButton* event, gpointer self) {
    auto* w = static_cast<MainWindow*>(self);
    // The extra double- and triple-click events are skipped; each press also arrives as a
    // GDK_BUTTON_PRESS.
    if (event->type == GDK_BUTTON_PRESS) {
        w->last_press_ = Press{static_cast<int>(event->button), static_cast<int>(event->x_root),
                               static_cast<int>(event->y_root), event->time};
    }
    return FALSE;  // the page still gets the press
}

gboolean MainWindow::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self) {
    // Replaced wholesale; before the first event, minimized and fullscreen both read false.
    static_cast<MainWindow*>(self)->state_flags_ = event->new_window_state;
    return FALSE;
}

gboolean MainWindow::on_configure(GtkWidget*, GdkEventConfigure*, gpointer self) {
    auto* w = static_cast<MainWindow*>(self);
    // Maximised or full-screen geometry is not the size to return to, so it is never recorded.
    if (!w->is_maximized() && !w->is_fullscreen()) {
        gtk_window_get_position(w->window_, &w->normal_.x, &w->normal_.y);
        gtk_window_get_size(w->window_, &w->normal_.width, &w->normal_.height);
    }
    return FALSE;
}

void MainWindow::show() {
    gtk_widget_show(GTK_WIDGET(window_));
    // Presenting also raises the window and asks for focus.
    gtk_window_present(window_);
}

void MainWindow::hide() { gtk_widget_hide(GTK_WIDGET(window_)); }

void MainWindow::close() { gtk_window_close(window_); }

void MainWindow::set_title(const std::string& title) { gtk_window_set_title(window_, title.c_str()); }

Result<void> MainWindow::start_dragging() {
    // Any earlier press of any button serves, because last_press_ is only ever overwritten.
    if (!last_press_) return fail("no mouse button is pressed");
    gtk_window_begin_move_drag(window_, last_press_->button, last_press_->root_x, last_press_->root_y,
                               last_press_->time);
    return {};
}

void MainWindow::toggle_maximize() {
    if (is_maximized()) {
        gtk_window_unmaximize(window_);
    } else {
        gtk_window_maximize(window_);
    }
}

std::string MainWindow::title() const {
    const char* t = gtk_window_get_title(window_);
    // A window without a title gives an empty string.
    return t ? t : "";
}

// The view's allocation is the area below the menu bar: 800×560 at scale 2 gives 1600×1120.
Size MainWindow::inner_size() const {
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
    GtkAllocation a;
    gtk_widget_get_allocation(GTK_WIDGET(view_), &a);
    return {a.width * scale, a.height * scale};
}

Size MainWindow::outer_size() const {
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
    int w = 0, h = 0;
    gtk_window_get_size(window_, &w, &h);
    return {w * scale, h * scale};
}

Position MainWindow::inner_position() const {
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
    GdkWindow* gw = gtk_widget_get_window(GTK_WIDGET(view_));
    int x = 0, y = 0;
    // Before the view is realized there is no GdkWindow, and (0, 0) is returned.
    if (gw != nullptr) gdk_window_get_origin(gw, &x, &y);
    return {x * scale, y * scale};
}

Position MainWindow::outer_position() const {
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
    int x = 0, y = 0;
    gtk_window_get_position(window_, &x, &y);
    return {x * scale, y * scale};
}

// GTK's scale factor is an integer, so this never returns a fraction.
double MainWindow::scale_factor() const { return gtk_widget_get_scale_factor(GTK_WIDGET(window_)); }

// Reads only the prefer-dark setting of the default GtkSettings, not the theme's name.
std::string MainWindow::theme() const {
    gboolean dark = FALSE;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
    return dark ? "dark" : "light";
}

bool MainWindow::is_visible() const { return gtk_widget_get_visible(GTK_WIDGET(window_)); }
bool MainWindow::is_maximized() const { return gtk_window_is_maximized(window_); }
bool MainWindow::is_minimized() const { return (state_flags_ & GDK_WINDOW_STATE_ICONIFIED) != 0; }
bool MainWindow::is_fullscreen() const { return (state_flags_ & GDK_WINDOW_STATE_FULLSCREEN) != 0; }
bool MainWindow::is_focused() const { return gtk_window_is_active(window_); }
bool MainWindow::is_decorated() const { return gtk_window_get_decorated(window_); }
bool MainWindow::is_resizable() const { return gtk_window_get_resizable(window_); }

}  // namespace rs::platform::gtk

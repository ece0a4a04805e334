/*
 * Builds a GtkMenuBar from submenu descriptions. Each item gets a mnemonic label, an optional
 * shortcut on one accelerator group attached to the window, and an activate action. About and Quit
 * run the given callbacks, and the editing items run the matching WebKit editing command on the
 * view. Each action is a heap-owned std::function whose life ends with its signal connection.
 */
#include "platform/gtk/menu.hpp"

#include <memory>

namespace rs::platform::gtk {
namespace {

// The label uses an underscore for its mnemonic; a key of 0 means no shortcut.
struct Item {
    const char* label;
    guint key;
    GdkModifierType mods;
};

// Separator and out-of-range values give an empty label and no shortcut; build_menu_bar handles
// separators before calling this.
Item describe(MenuItem item) {
    switch (item) {
        case MenuItem::About: return {"_About", 0, static_cast<GdkModifierType>(0)};
        case MenuItem::Quit: return {"_Quit", GDK_KEY_q, GDK_CONTROL_MASK};
        case MenuItem::Undo: return {"_Undo", GDK_KEY_z, GDK_CONTROL_MASK};
        case MenuItem::Redo:
            return {"_Redo", GDK_KEY_z, static_cast<GdkModifierType>(GDK_CONTROL_MASK | GDK_SHIFT_MASK)};
        case MenuItem::Cut: return {"Cu_t", GDK_KEY_x, GDK_CONTROL_MASK};
        case MenuItem::Copy: return {"_Copy", GDK_KEY_c, GDK_CONTROL_MASK};
        case MenuItem::Paste: return {"_Paste", GDK_KEY_v, GDK_CONTROL_MASK};
        case MenuItem::SelectAll: return {"Select _All", GDK_KEY_a, GDK_CONTROL_MASK};
        case MenuItem::Separator: break;
    }
    return {"", 0, static_cast<GdkModifierType>(0)};
}

// Null for About, Quit and Separator, which build_menu_bar routes elsewhere before asking.
const char* editing_command(MenuItem item) {
    switch (item) {
        case MenuItem::Undo: return WEBKIT_EDITING_COMMAND_UNDO;
        case MenuItem::Redo: return WEBKIT_EDITING_COMMAND_REDO;
        case MenuItem::Cut: return WEBKIT_EDITING_COMMAND_CUT;
        case MenuItem::Copy: return WEBKIT_EDITING_COMMAND_COPY;
        case MenuItem::Paste: return WEBKIT_EDITING_COMMAND_PASTE;
        case MenuItem::SelectAll: return WEBKIT_EDITING_COMMAND_SELECT_ALL;
        default: return nullptr;
    }
}

// The function is given to GLib as the handler's data, and the destroy notify wraps it back in a
// unique_ptr to delete it once the handler is disconnected.
void connect(GtkWidget* widget, std::function<void()> action) {
    auto owned = std::make_unique<std::function<void()>>(std::move(action));
    g_signal_connect_data(
        widget, "activate",
        G_CALLBACK(+[](GtkMenuItem*, gpointer data) { (*static_cast<std::function<void()>*>(data))(); }),
        owned.release(),
        +[](gpointer data, GClosure*) { std::unique_ptr<std::function<void()>>(static_cast<std::function<void()>*>(data)); },
        G_CONNECT_DEFAULT);
}

}  // namespace

GtkWidget* build_menu_bar(const std::vector<Submenu>& menu, GtkWindow* window, WebKitWebView* view,
                          const MenuActions& actions) {
    // One group for all submenus, attached to the window so shortcuts fire while the menus are
    // closed.
    GtkAccelGroup* accel = gtk_accel_group_new();
    gtk_window_add_accel_group(window, accel);
    g_object_unref(accel);  // the window keeps it

    GtkWidget* bar = gtk_menu_bar_new();
    for (const Submenu& sub : menu) {
        GtkWidget* top = gtk_menu_item_new_with_label(sub.title.c_str());
        GtkWidget* items = gtk_menu_new();
        gtk_menu_set_accel_group(GTK_MENU(items), accel);
        for (MenuItem item : sub.items) {
            if (item == MenuItem::Separator) {
                gtk_menu_shell_append(GTK_MENU_SHELL(items), gtk_separator_menu_item_new());
                continue;
            }
            const Item d = describe(item);
            GtkWidget* w = gtk_menu_item_new_with_mnemonic(d.label);
            if (d.key != 0) {
                // GTK_ACCEL_VISIBLE shows the shortcut beside the label, e.g. Shift+Ctrl+Z for
                // Redo.
                gtk_widget_add_accelerator(w, "activate", accel, d.key, d.mods, GTK_ACCEL_VISIBLE);
            }
            if (item == MenuItem::About) {
                connect(w, actions.about);
            } else if (item == MenuItem::Quit) {
                connect(w, actions.quit);
            } else {
                // The command string is captured by value, and view as a raw pointer.
                connect(w, [view, command = editing_command(item)] {
                    webkit_web_view_execute_editing_command(view, command);
                });
            }
            gtk_menu_shell_append(GTK_MENU_SHELL(items), w);
        }
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), items);
        gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
    }
    // Returned without a parent; set_menu_bar is the step that packs it into the window.
    return bar;
}

}  // namespace rs::platform::gtk

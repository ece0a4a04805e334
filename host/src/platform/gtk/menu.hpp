#pragma once
// The application menu bar, built from the configuration's predefined items.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <vector>

#include "platform/shell.hpp"

namespace rs::platform::gtk {

struct MenuActions {
    std::function<void()> about;
    std::function<void()> quit;
};

// Builds the menu bar from the predefined items, with their standard shortcuts.
GtkWidget* build_menu_bar(const std::vector<Submenu>& menu, GtkWindow* window, WebKitWebView* view,
                          const MenuActions& actions);

}  // namespace rs::platform::gtk

#pragma once
// Keeps the web view on the program's own origin. Whatever the page, a click or
// a drop asks for, the view never loads anything but rs-app://localhost/: a
// followed link to the web or a mail address goes to the system's default
// handler instead, and every other address (file://, data:, another scheme) is
// refused.
#include <webkit2/webkit2.h>

#include <string_view>

#include "platform/shell.hpp"

namespace rs::platform::gtk {

enum class Navigation {
    Allow,        // the program's own origin, in its one window
    OpenOutside,  // a followed link to http, https, mailto or tel: the opener's
    Refuse,
};

// What happens to a navigation to address. followed_link: the user (or the page)
// activated a link, as opposed to a script, a form, a reload or a drop.
// new_window: the page asked for another window (target "_blank", window.open).
Navigation judge_navigation(std::string_view address, bool followed_link, bool new_window);

// Applies judge_navigation to every navigation of view; addresses to open outside
// go to opener, which must outlive the view.
void guard_navigation(WebKitWebView* view, Opener& opener);

}  // namespace rs::platform::gtk

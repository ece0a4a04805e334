/*
 * Declares the GTK implementation of Dialogs: message boxes and file pickers that answer through a
 * done callback, each shown against the parent window given at construction.
 */
#pragma once
// Native GTK dialogs behind the platform's Dialogs interface.
#include <gtk/gtk.h>

#include "platform/shell.hpp"

namespace rs::platform::gtk {

class GtkDialogs final : public Dialogs {
public:
    explicit GtkDialogs(GtkWindow* parent) : parent_(parent) {}
    void message(const std::string& title, const std::string& message, const std::string& kind,
                 std::function<void()> done) override;
    void open_file(const std::string& title, const std::vector<FileFilter>& filters,
                   std::function<void(std::optional<std::string>)> done) override;

private:
    GtkWindow* parent_;
};

}  // namespace rs::platform::gtk

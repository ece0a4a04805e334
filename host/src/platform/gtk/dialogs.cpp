/*
 * Shows modal message boxes and native file choosers that report their result through a callback
 * instead of blocking. Each call moves done into a heap Callback owned by the signal connection.
 * The response handler runs done, then destroys or releases the dialog. The connection's destroy
 * notifier frees the Callback once the handler is disconnected.
 */
#include "platform/gtk/dialogs.hpp"

#include <memory>

namespace rs::platform::gtk {
namespace {

GtkMessageType message_type(const std::string& kind) {
    if (kind == "error") return GTK_MESSAGE_ERROR;
    if (kind == "warning") return GTK_MESSAGE_WARNING;
    return GTK_MESSAGE_INFO;
}

template <typename F>
struct Callback {
    F done;
};

}  // namespace

void GtkDialogs::message(const std::string& title, const std::string& message, const std::string& kind,
                         std::function<void()> done) {
    // Any kind other than "error" or "warning" shows as an information message.
    GtkWidget* dialog = gtk_message_dialog_new(parent_, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                               message_type(kind), GTK_BUTTONS_OK, "%s", message.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    auto cb = std::make_unique<Callback<std::function<void()>>>(Callback<std::function<void()>>{std::move(done)});
    g_signal_connect_data(
        dialog, "response",
        G_CALLBACK(+[](GtkDialog* d, gint, gpointer data) {
            // done runs before the dialog is destroyed; destroying it disconnects the handler and
            // frees the Callback.
            static_cast<Callback<std::function<void()>>*>(data)->done();
            gtk_widget_destroy(GTK_WIDGET(d));
        }),
        cb.release(),
        +[](gpointer data, GClosure*) {
            // The temporary unique_ptr deletes the Callback at once.
            std::unique_ptr<Callback<std::function<void()>>>(static_cast<Callback<std::function<void()>>*>(data));
        },
        G_CONNECT_DEFAULT);
    gtk_widget_show(dialog);
}

void GtkDialogs::open_file(const std::string& title, const std::vector<FileFilter>& filters,
                           std::function<void(std::optional<std::string>)> done) {
    // An empty title falls back to "Open File".
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        title.empty() ? "Open File" : title.c_str(), parent_, GTK_FILE_CHOOSER_ACTION_OPEN, "_Open", "_Cancel");
    for (const FileFilter& f : filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, f.name.c_str());
        for (const std::string& ext : f.extensions) {
            // Case-insensitive pattern, since scout files come as .dvw and .DVW.
            std::string pattern = "*.";
            for (char c : ext) {
                if (g_ascii_isalpha(c)) {
                    pattern += '[';
                    pattern += g_ascii_tolower(c);
                    pattern += g_ascii_toupper(c);
                    pattern += ']';
                } else {
                    pattern += c;
                }
            }
            gtk_file_filter_add_pattern(filter, pattern.c_str());
        }
        gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), filter);
    }
    using Done = Callback<std::function<void(std::optional<std::string>)>>;
    auto cb = std::make_unique<Done>(Done{std::move(done)});
    g_signal_connect_data(
        chooser, "response",
        G_CALLBACK(+[](GtkNativeDialog* d, gint response, gpointer data) {
            std::optional<std::string> path;
            if (response == GTK_RESPONSE_ACCEPT) {
                // A choice with no local path leaves path empty, so done gets nullopt, as it does
                // on cancel.
                if (gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(d))) {
                    path = file;
                    g_free(file);
                }
            }
            // done gets the path or nullopt before the chooser's reference is dropped.
            static_cast<Done*>(data)->done(std::move(path));
            // The native chooser is a plain GObject, not a widget, so its creation reference is
            // released rather than destroyed.
            g_object_unref(d);
        }),
        cb.release(), +[](gpointer data, GClosure*) { std::unique_ptr<Done>(static_cast<Done*>(data)); },
        G_CONNECT_DEFAULT);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

}  // namespace rs::platform::gtk

/*
 * Takes drags of files off the web view before WebKit sees them and turns them into enter, over,
 * leave and drop payloads for the report callback. All four signal handlers share one Drag record,
 * keyed by its GdkDragContext. The first motion of a new drag asks for the URI list. on_data then
 * turns it into local paths and reports enter, and later motions report over. GTK sends drag-leave
 * before every drop, so on_leave only reports after an idle turn in which no drop or new motion
 * arrived. A drop that comes before the paths is remembered with its time and finished in on_data.
 */
#include "platform/gtk/file_drops.hpp"

namespace rs::platform::gtk {
namespace {

// The only target ever requested; a drag that does not offer it is left to WebKit.
constexpr const char* kUriList = "text/uri-list";

// The names are the payload's "type" values; the empty string comes back only for a value outside
// the four enumerators.
const char* stage_name(DropStage stage) {
    switch (stage) {
        case DropStage::Enter: return "enter";
        case DropStage::Over: return "over";
        case DropStage::Leave: return "leave";
        case DropStage::Drop: return "drop";
    }
    return "";
}

// Compares interned atoms, so a drag that offers text/uri-list among other targets still counts.
bool offers_uri_list(GdkDragContext* context) {
    const GdkAtom uri_list = gdk_atom_intern_static_string(kUriList);
    for (GList* t = gdk_drag_context_list_targets(context); t != nullptr; t = t->next) {
        if (GDK_POINTER_TO_ATOM(t->data) == uri_list) return true;
    }
    return false;
}

}  // namespace

// ordered_json keeps the keys in this order; e.g. Over at (10, 20) with one path gives
// {"type":"over","paths":["/a"],"position":{"x":10,"y":20}}.
nlohmann::ordered_json drop_payload(DropStage stage, const std::vector<std::string>& paths, int x, int y) {
    nlohmann::ordered_json payload;
    payload["type"] = stage_name(stage);
    payload["paths"] = paths;
    payload["position"] = {{"x", x}, {"y", y}};
    return payload;
}

std::vector<std::string> local_paths(const std::vector<std::string>& uris) {
    std::vector<std::string> paths;
    for (const std::string& uri : uris) {
        // Only file:// addresses of this machine have a local path.
        gchar* host = nullptr;
        gchar* path = g_filename_from_uri(uri.c_str(), &host, nullptr);
        if (path != nullptr && (host == nullptr || std::string_view(host) == "localhost")) paths.emplace_back(path);
        g_free(host);
        g_free(path);
    }
    return paths;
}

FileDrops::FileDrops(WebKitWebView* view, Report report) : view_(view), report_(std::move(report)) {
    // Connected before WebKit's own class handlers run, so a drag taken here
    // never reaches them.
    g_signal_connect(view_, "drag-motion", G_CALLBACK(on_motion), this);
    g_signal_connect(view_, "drag-leave", G_CALLBACK(on_leave), this);
    g_signal_connect(view_, "drag-drop", G_CALLBACK(on_drop), this);
    // gtk_drag_get_data answers through this signal, so the URI list comes back to on_data.
    g_signal_connect(view_, "drag-data-received", G_CALLBACK(on_data), this);
}

// The pending idle callback holds this as its data, so it is removed before the object goes away.
FileDrops::~FileDrops() {
    if (pending_leave_ != 0) g_source_remove(pending_leave_);
    g_signal_handlers_disconnect_by_data(view_, this);
}

bool FileDrops::takes(GdkDragContext* context) const {
    if (context == drag_.context) return true;
    // A drag that started in the page (text, an image, a link) is the page's own.
    return gtk_drag_get_source_widget(context) != GTK_WIDGET(view_) && offers_uri_list(context);
}

// GTK gives logical pixels and the payload wants physical ones: at scale 2, (100, 50) becomes
// (200, 100).
void FileDrops::set_position(int x, int y) {
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(view_));
    drag_.x = x * scale;
    drag_.y = y * scale;
}

void FileDrops::report(DropStage stage) { report_(drop_payload(stage, drag_.paths, drag_.x, drag_.y)); }

// Cancelling the pending leave keeps its idle callback from reporting a leave for a drag that
// already ended.
void FileDrops::end_drag() {
    if (pending_leave_ != 0) g_source_remove(pending_leave_);
    pending_leave_ = 0;
    drag_ = Drag{};
}

gboolean FileDrops::on_motion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time, gpointer data) {
    auto* self = static_cast<FileDrops*>(data);
    if (!self->takes(context)) return FALSE;
    if (self->pending_leave_ != 0) {
        // Back over the view before the leave was reported: the same drag goes on.
        g_source_remove(self->pending_leave_);
        self->pending_leave_ = 0;
    }
    self->set_position(x, y);
    if (context != self->drag_.context) {
        self->end_drag();
        self->drag_.context = context;
        // end_drag cleared x and y together with the rest of drag_, so the position is set again.
        self->set_position(x, y);
        // The paths arrive in on_data, which reports the enter.
        gtk_drag_get_data(widget, context, gdk_atom_intern_static_string(kUriList), time);
    } else if (self->drag_.entered) {
        self->report(DropStage::Over);
    }
    gdk_drag_status(context, GDK_ACTION_COPY, time);
    return TRUE;
}

void FileDrops::on_leave(GtkWidget*, GdkDragContext* context, guint, gpointer data) {
    auto* self = static_cast<FileDrops*>(data);
    if (context != self->drag_.context) return;
    g_signal_stop_emission_by_name(self->view_, "drag-leave");
    // One queued idle check per leave is enough.
    if (self->pending_leave_ != 0) return;
    // A drop comes right after this, in the same turn of the loop; only when none
    // did is it a real leave.
    self->pending_leave_ = g_idle_add(
        +[](gpointer data) -> gboolean {
            auto* self = static_cast<FileDrops*>(data);
            self->pending_leave_ = 0;
            if (self->drag_.entered && !self->drag_.dropping) self->report(DropStage::Leave);
            // A drop still waiting for its paths keeps drag_, so on_data can finish it.
            if (!self->drag_.dropping) self->drag_ = Drag{};
            return G_SOURCE_REMOVE;
        },
        self);
}

gboolean FileDrops::on_drop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time, gpointer data) {
    auto* self = static_cast<FileDrops*>(data);
    if (!self->takes(context)) return FALSE;
    if (context != self->drag_.context) {
        // Dropped without a motion seen first.
        self->end_drag();
        self->drag_.context = context;
    }
    self->set_position(x, y);
    // The paths are already here: report at once and finish the drop as a successful copy that
    // deletes nothing.
    if (self->drag_.entered) {
        self->report(DropStage::Drop);
        self->end_drag();
        gtk_drag_finish(context, TRUE, FALSE, time);
        return TRUE;
    }
    // The paths are still on their way; on_data reports the drop.
    self->drag_.dropping = true;
    // Kept because gtk_drag_finish, called later in on_data, needs the drop's timestamp.
    self->drag_.drop_time = time;
    gtk_drag_get_data(widget, context, gdk_atom_intern_static_string(kUriList), time);
    return TRUE;
}

void FileDrops::on_data(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* selection, guint, guint,
                        gpointer data) {
    auto* self = static_cast<FileDrops*>(data);
    if (context != self->drag_.context) return;
    g_signal_stop_emission_by_name(self->view_, "drag-data-received");
    std::vector<std::string> uris;
    // A selection that is not a URI list gives null, and enter is then reported with no paths.
    if (gchar** list = gtk_selection_data_get_uris(selection)) {
        for (gchar** uri = list; *uri != nullptr; ++uri) uris.emplace_back(*uri);
        g_strfreev(list);
    }
    self->drag_.paths = local_paths(uris);
    if (self->drag_.dropping) {
        const guint time = self->drag_.drop_time;
        // Enter goes out right before drop, so the page always sees an enter first.
        self->report(DropStage::Enter);
        self->report(DropStage::Drop);
        self->end_drag();
        gtk_drag_finish(context, TRUE, FALSE, time);
        return;
    }
    // Later data for the same drag only replaces the paths; enter is not reported twice.
    if (!self->drag_.entered) {
        self->drag_.entered = true;
        self->report(DropStage::Enter);
    }
}

}  // namespace rs::platform::gtk

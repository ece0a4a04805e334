#pragma once
// Files dragged onto the web view from elsewhere (a file manager, another
// window). Left to WebKit, a dropped file replaces the program with a file://
// page; here such drags never reach WebKit and are reported to the page as they
// go instead: enter, over, leave and drop, each with the dragged files' paths and
// the pointer's position in physical pixels of the web view. Drags that start in
// the page itself stay with WebKit.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace rs::platform::gtk {

enum class DropStage { Enter, Over, Leave, Drop };

// The host event's payload: {"type": "enter"|"over"|"leave"|"drop", "paths":
// [...], "position": {"x", "y"}}.
nlohmann::ordered_json drop_payload(DropStage stage, const std::vector<std::string>& paths, int x, int y);

// The local paths among the lines of a text/uri-list; other addresses are left out.
std::vector<std::string> local_paths(const std::vector<std::string>& uris);

class FileDrops {
public:
    using Report = std::function<void(const nlohmann::ordered_json& payload)>;

    // Takes over file drags on view, which must outlive this; report runs on the
    // UI thread.
    FileDrops(WebKitWebView* view, Report report);
    ~FileDrops();
    FileDrops(const FileDrops&) = delete;
    FileDrops& operator=(const FileDrops&) = delete;

private:
    // The drag in progress, if it is ours.
    struct Drag {
        GdkDragContext* context = nullptr;  // identity only, never dereferenced once over
        std::vector<std::string> paths;
        bool entered = false;       // the paths have arrived and enter was reported
        bool dropping = false;      // dropped before the paths arrived
        guint drop_time = 0;
        int x = 0;
        int y = 0;
    };

    bool takes(GdkDragContext* context) const;
    void report(DropStage stage);
    void set_position(int x, int y);
    void end_drag();

    static gboolean on_motion(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time, gpointer self);
    static void on_leave(GtkWidget*, GdkDragContext* context, guint time, gpointer self);
    static gboolean on_drop(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time, gpointer self);
    static void on_data(GtkWidget*, GdkDragContext* context, gint x, gint y, GtkSelectionData* data, guint info,
                        guint time, gpointer self);

    WebKitWebView* view_;
    Report report_;
    Drag drag_;
    guint pending_leave_ = 0;  // GTK announces a leave before every drop; it waits a turn to see which it is
};

}  // namespace rs::platform::gtk

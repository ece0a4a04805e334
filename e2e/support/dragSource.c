// A small window holding files that the real pointer drags out of it, as
// from a file manager: it offers them as a text/uri-list GTK drag, so the
// program under test receives a drop through its own toolkit.
//
// Usage: drag-source X Y PATH... — the window sits at X, Y of the screen;
// "ready CX CY" (its centre) is printed once it is shown, and the program ends
// when its standard input closes.

#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>

static gchar** uris;

static void on_get(GtkWidget* widget, GdkDragContext* context, GtkSelectionData* data, guint info, guint time,
                   gpointer unused) {
    (void)widget, (void)context, (void)info, (void)time, (void)unused;
    gtk_selection_data_set_uris(data, uris);
}

// A drag let go of where nothing takes it ends at once, without the animation
// back to the source that would hold the pointer meanwhile.
static gboolean on_failed(GtkWidget* widget, GdkDragContext* context, GtkDragResult result, gpointer unused) {
    (void)widget, (void)context, (void)result, (void)unused;
    return TRUE;
}

static gboolean report_ready(gpointer window) {
    int x = 0, y = 0, w = 0, h = 0;
    gtk_window_get_position(GTK_WINDOW(window), &x, &y);
    gtk_window_get_size(GTK_WINDOW(window), &w, &h);
    printf("ready %d %d\n", x + w / 2, y + h / 2);
    fflush(stdout);
    return G_SOURCE_REMOVE;
}

static gboolean on_stdin(GIOChannel* channel, GIOCondition condition, gpointer unused) {
    (void)unused;
    gchar buffer[64];
    gsize read = 0;
    if ((condition & G_IO_IN) &&
        g_io_channel_read_chars(channel, buffer, sizeof buffer, &read, NULL) == G_IO_STATUS_NORMAL && read > 0) {
        return G_SOURCE_CONTINUE;
    }
    gtk_main_quit();
    return G_SOURCE_REMOVE;
}

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc < 4) {
        fprintf(stderr, "usage: %s X Y PATH...\n", argv[0]);
        return 2;
    }
    uris = g_new0(gchar*, argc - 2);
    for (int i = 3; i < argc; i++) {
        GError* error = NULL;
        uris[i - 3] = g_filename_to_uri(argv[i], NULL, &error);
        if (uris[i - 3] == NULL) {
            fprintf(stderr, "%s: %s\n", argv[i], error->message);
            return 2;
        }
    }

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "drag source");
    gtk_window_set_default_size(GTK_WINDOW(window), 120, 120);
    gtk_window_move(GTK_WINDOW(window), atoi(argv[1]), atoi(argv[2]));
    GtkWidget* box = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(window), box);
    GtkTargetEntry target = {(gchar*)"text/uri-list", 0, 0};
    gtk_drag_source_set(box, GDK_BUTTON1_MASK, &target, 1, GDK_ACTION_COPY);
    g_signal_connect(box, "drag-data-get", G_CALLBACK(on_get), NULL);
    g_signal_connect(box, "drag-failed", G_CALLBACK(on_failed), NULL);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    gtk_widget_show_all(window);
    // Once the window is mapped and placed, the pointer may go to it.
    g_timeout_add(300, report_ready, window);

    GIOChannel* input = g_io_channel_unix_new(0);
    g_io_add_watch(input, G_IO_IN | G_IO_HUP | G_IO_ERR, on_stdin, NULL);
    gtk_main();
    g_io_channel_unref(input);
    g_strfreev(uris);
    return 0;
}

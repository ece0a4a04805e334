#include "platform/gtk/scheme_handler.hpp"

#include <libsoup/soup.h>

#include <string>
#include <utility>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/ui_thread.hpp"
#include "util/percent.hpp"

namespace rs::platform::gtk {
namespace {

constexpr const char* kScheme = "rs-app";

bool from_own_origin(WebKitWebView* view) {
    const char* uri = view ? webkit_web_view_get_uri(view) : nullptr;
    return uri != nullptr && std::string_view(uri).starts_with(kStartAddress);
}

// The body moves into the GBytes that WebKit reads, which frees it when its last
// reader lets go: an upload slice of 64 MiB is not copied once more on its way.
GBytes* take_body(std::string&& body) {
    auto* owned = new std::string(std::move(body));
    return g_bytes_new_with_free_func(owned->data(), owned->size(),
                                      +[](gpointer data) { delete static_cast<std::string*>(data); }, owned);
}

void finish(WebKitURISchemeRequest* request, HttpReply reply) {
    const auto size = static_cast<gint64>(reply.body.size());
    GBytes* bytes = take_body(std::move(reply.body));
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
    g_bytes_unref(bytes);
    GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), size));
    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(reply.status), nullptr);
    webkit_uri_scheme_response_set_content_type(response.get(), reply.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", reply.content_type.c_str());
    // The assets change with every build of the program; never answer from a
    // cache filled by an older one.
    soup_message_headers_append(headers, "Cache-Control", "no-cache");
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

std::string read_body(WebKitURISchemeRequest* request) {
    GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
    std::string out;
    if (body == nullptr) return out;
    char buf[16 * 1024];
    for (;;) {
        gsize n = 0;
        if (!g_input_stream_read_all(body, buf, sizeof buf, &n, nullptr, nullptr)) break;
        out.append(buf, n);
        if (n < sizeof buf) break;
    }
    g_object_unref(body);
    return out;
}

struct Handler {
    Delegate& delegate;
    UiQueue ui;
};

void on_request(WebKitURISchemeRequest* request, gpointer data) {
    auto& handler = *static_cast<Handler*>(data);
    Delegate& delegate = handler.delegate;
    const std::string_view method = webkit_uri_scheme_request_get_http_method(request);
    const std::string_view path = webkit_uri_scheme_request_get_path(request);
    const auto command = delegate.bridge_command(method, path);
    if (!command) return finish(request, delegate.serve_asset(util::percent_decode(path)));

    // Only the program's own pages may use the bridge.
    if (!from_own_origin(webkit_uri_scheme_request_get_web_view(request))) {
        return finish(request,
                      {403, "text/plain; charset=utf-8", "Bridge calls are only accepted from the program's own pages"});
    }
    const std::string body = read_body(request);
    // The request stays alive until its answer, which may come from any thread
    // and is written on the UI thread. An answer dropped because the program is
    // ending keeps its reference: releasing it there could touch WebKit from a
    // worker, and the process is about to go anyway.
    g_object_ref(request);
    delegate.call(*command, body, [request, ui = handler.ui](HttpReply reply) {
        ui.post([request, reply = std::move(reply)]() mutable {
            finish(request, std::move(reply));
            g_object_unref(request);
        });
    });
}

}  // namespace

void register_app_scheme(WebKitWebContext* context, Delegate& delegate, UiQueue ui) {
    webkit_web_context_register_uri_scheme(context, kScheme, on_request, new Handler{delegate, std::move(ui)},
                                           +[](gpointer data) { delete static_cast<Handler*>(data); });
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
}

}  // namespace rs::platform::gtk

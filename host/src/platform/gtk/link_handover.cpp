/*
 * Lets a single running instance receive deep links that later processes send over a Unix socket
 * in the user's runtime directory. DeepLinkReceiver binds the socket unless another instance
 * already answers on it. For each connection it starts a chain of asynchronous reads that gathers
 * at most kMaxMessage bytes and hands the whole text to the handler once the sender closes.
 * forward_deep_links is the sending side: it connects, writes the links as one JSON array, closes,
 * and reports whether every step worked.
 */
#include "platform/gtk/link_handover.hpp"

#include <gio/gunixsocketaddress.h>
#include <unistd.h>

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/shell.hpp"

namespace rs::platform {
namespace fs = std::filesystem;

namespace gtk {
namespace {

// A connection whose data would exceed this is dropped without calling the handler.
constexpr gsize kMaxMessage = 64 * 1024;

// State of one connection's read loop; handler points at the receiver's handler_, and buf is the
// fixed buffer each read fills.
struct Reader {
    DeepLinkReceiver::Handler* handler;
    GSocketConnection* connection;
    std::string data;
    char buf[4096];
};

void read_more(std::unique_ptr<Reader> reader);

// The Reader travels through the async call as a raw pointer and is owned again here, so it is
// freed unless it is passed on to the next read.
void on_read(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Reader> reader(static_cast<Reader*>(data));
    const gssize n = g_input_stream_read_finish(G_INPUT_STREAM(source), result, nullptr);
    // With 4096-byte reads, 16 full chunks reach exactly 65536 and still fit; a 17th makes the
    // data too long and ends the loop.
    if (n > 0 && reader->data.size() + static_cast<gsize>(n) <= kMaxMessage) {
        reader->data.append(reader->buf, static_cast<std::size_t>(n));
        read_more(std::move(reader));
        return;
    }
    // Zero means the sender closed, so the message is complete; an error or an overlong message is
    // dropped. The connection reference is released either way.
    if (n == 0) (*reader->handler)(reader->data);
    g_object_unref(reader->connection);
}

void read_more(std::unique_ptr<Reader> reader) {
    GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(reader->connection));
    // The heap Reader keeps buf at a fixed address while the read is outstanding.
    Reader* raw = reader.release();
    g_input_stream_read_async(in, raw->buf, sizeof raw->buf, G_PRIORITY_DEFAULT, nullptr, on_read, raw);
}

}  // namespace

fs::path deep_link_socket_path(const std::string& identifier) {
    // For runtime directory R and identifier "app" this is R/app/deep-links.sock.
    return fs::path(g_get_user_runtime_dir()) / identifier / "deep-links.sock";
}

DeepLinkReceiver::DeepLinkReceiver(const std::string& identifier, Handler handler)
    : path_(deep_link_socket_path(identifier)), handler_(std::move(handler)) {
    std::error_code ec;
    fs::create_directories(path_.parent_path(), ec);
    // Replaces the directory's permissions with owner read, write and search only; errors here are
    // ignored and surface as a failed bind.
    fs::permissions(path_.parent_path(), fs::perms::owner_all, ec);
    // Another live instance keeps the socket; a stale file from a crash is replaced.
    if (fs::exists(path_, ec)) {
        // A synchronous probe: if a connection succeeds, a live instance owns the socket.
        GSocketClient* client = g_socket_client_new();
        GSocketAddress* address = g_unix_socket_address_new(path_.c_str());
        GSocketConnection* live =
            g_socket_client_connect(client, G_SOCKET_CONNECTABLE(address), nullptr, nullptr);
        g_object_unref(address);
        g_object_unref(client);
        if (live != nullptr) {
            g_object_unref(live);
            // service_ stays null, so the destructor neither stops anything nor removes the live
            // instance's socket.
            return;
        }
        fs::remove(path_, ec);
    }
    service_ = g_socket_service_new();
    GSocketAddress* address = g_unix_socket_address_new(path_.c_str());
    GError* error = nullptr;
    // If binding fails, the receiver stays inert with service_ null.
    if (!g_socket_listener_add_address(G_SOCKET_LISTENER(service_), address, G_SOCKET_TYPE_STREAM,
                                       G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, &error)) {
        std::cerr << "rallyscope: deep links from other processes are unavailable: " << error->message << "\n";
        g_error_free(error);
        g_object_unref(service_);
        service_ = nullptr;
    } else {
        // this is the signal's data, so the object must keep its address; copying is deleted.
        g_signal_connect(service_, "incoming", G_CALLBACK(on_incoming), this);
        g_socket_service_start(service_);
    }
    g_object_unref(address);
}

DeepLinkReceiver::~DeepLinkReceiver() {
    if (service_ == nullptr) return;
    g_socket_service_stop(service_);
    g_socket_listener_close(G_SOCKET_LISTENER(service_));
    g_object_unref(service_);
    std::error_code ec;
    // Removing the file lets the next start bind without a stale-file check.
    fs::remove(path_, ec);
}

gboolean DeepLinkReceiver::on_incoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer self) {
    auto reader = std::make_unique<Reader>();
    reader->handler = &static_cast<DeepLinkReceiver*>(self)->handler_;
    // This reference is released in on_read when the read loop ends; returning TRUE marks the
    // connection as handled.
    reader->connection = G_SOCKET_CONNECTION(g_object_ref(connection));
    read_more(std::move(reader));
    return TRUE;
}

}  // namespace gtk

// Returns false when nothing accepts the connection. The links {"a","b"} go out as ["a","b"], and
// the close is the end of stream on which the receiver calls its handler.
bool forward_deep_links(const std::string& identifier, const std::vector<std::string>& links) {
    const fs::path path = gtk::deep_link_socket_path(identifier);
    GSocketClient* client = g_socket_client_new();
    GSocketAddress* address = g_unix_socket_address_new(path.c_str());
    GSocketConnection* connection = g_socket_client_connect(client, G_SOCKET_CONNECTABLE(address), nullptr, nullptr);
    g_object_unref(address);
    g_object_unref(client);
    if (connection == nullptr) return false;
    const std::string message = nlohmann::json(links).dump();
    GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
    const bool sent = g_output_stream_write_all(out, message.data(), message.size(), nullptr, nullptr, nullptr) &&
                      g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
    g_object_unref(connection);
    return sent;
}

}  // namespace rs::platform

#pragma once
// The hand-over of deep links between processes of the program: the running
// instance listens on a per-user socket, and a process the desktop starts with
// links (see forward_deep_links in shell.hpp) writes them there and ends, so
// one window gets every link.
#include <gio/gio.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace rs::platform::gtk {

std::filesystem::path deep_link_socket_path(const std::string& identifier);

class DeepLinkReceiver {
public:
    using Handler = std::function<void(const std::string& json_array)>;
    DeepLinkReceiver(const std::string& identifier, Handler handler);
    ~DeepLinkReceiver();
    DeepLinkReceiver(const DeepLinkReceiver&) = delete;
    DeepLinkReceiver& operator=(const DeepLinkReceiver&) = delete;

private:
    static gboolean on_incoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer self);

    GSocketService* service_ = nullptr;
    std::filesystem::path path_;
    Handler handler_;
};

}  // namespace rs::platform::gtk

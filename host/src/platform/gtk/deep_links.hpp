#pragma once
// Deep links of the program's scheme: registration with the desktop, and a
// per-user socket through which a second process hands its links to the running
// instance.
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

// Writes the desktop entry that makes the desktop hand links of the scheme to this
// executable, and makes it the scheme's default handler. Does nothing when the
// entry is already current.
void register_scheme_handler(const std::string& identifier, const std::string& product_name);

}  // namespace rs::platform::gtk

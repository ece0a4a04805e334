#pragma once
// The platform's Opener on Linux: the desktop's default handler through xdg-open.
#include "platform/shell.hpp"

namespace rs::platform::gtk {

// Hands addresses to xdg-open, the desktop's default handler.
class XdgOpener final : public Opener {
public:
    Result<void> open_url(const std::string& url) override;
    Result<void> reveal(const std::string& path) override;
};

}  // namespace rs::platform::gtk

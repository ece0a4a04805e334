#pragma once
// The opener plug-in: addresses and folders handed to the system.
#include <functional>

#include "bridge/dispatcher.hpp"
#include "platform/shell.hpp"

namespace rs::commands {

// "plugin:opener|open_url" {url}, "plugin:opener|reveal_item_in_dir" {path} and
// "plugin:opener|open_path" {path} (the last is outside the capability set).
void register_opener_plugin(bridge::Dispatcher& dispatcher, std::function<platform::Opener*()> opener);

// Only web and mail addresses may be handed to the system's default handler.
bool is_openable_url(std::string_view url);

}  // namespace rs::commands

#pragma once
// The window plug-in: queries and actions on the main window.
#include <functional>

#include "bridge/dispatcher.hpp"
#include "platform/shell.hpp"

namespace rs::commands {

// The window plug-in: "plugin:window|<operation>" on the main window.
void register_window_plugin(bridge::Dispatcher& dispatcher, std::function<platform::Window*()> window);

}  // namespace rs::commands

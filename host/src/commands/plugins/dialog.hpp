#pragma once
// The dialog plug-in: the platform's native message and file dialogs.
#include <functional>

#include "bridge/dispatcher.hpp"
#include "platform/shell.hpp"

namespace rs::commands {

// "plugin:dialog|message" {message, title?, kind?} and
// "plugin:dialog|open" {title?, filters?: [{name, extensions}]} -> path or null.
void register_dialog_plugin(bridge::Dispatcher& dispatcher, std::function<platform::Dialogs*()> dialogs);

}  // namespace rs::commands

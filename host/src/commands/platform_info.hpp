#pragma once
// Commands about the program itself, answered on the UI thread.
#include <functional>
#include <string>

#include "bridge/dispatcher.hpp"

namespace rs::commands {

// get_platform, relaunch and set_screen_edge_bg: answered on the UI thread.
// relaunch ends this process once it has started the new one; its error (the
// whole rejection text) means the program goes on running.
void register_platform_commands(bridge::Dispatcher& dispatcher, std::string platform_name,
                                std::function<Result<void>()> relaunch);

}  // namespace rs::commands

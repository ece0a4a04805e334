#pragma once
// The app plug-in: constant facts about the program.
#include <string>

#include "bridge/dispatcher.hpp"

namespace rs::commands {

struct AppInfo {
    std::string name;
    std::string version;
    std::string identifier;
    std::string framework_version;
    std::string bundle_type;
};

// "plugin:app|version", "name", "identifier", "framework_version", "bundle_type".
void register_app_plugin(bridge::Dispatcher& dispatcher, const AppInfo& info);

}  // namespace rs::commands

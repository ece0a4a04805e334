#pragma once
// The compiled application configuration: settings, the main window's definition,
// the application menu and the capability set.
#include <string>
#include <vector>

#include "bridge/dispatcher.hpp"
#include "platform/shell.hpp"

namespace rs::app {

struct AppConfig {
    std::string product_name;
    std::string version;
    std::string identifier;     // also the deep-link scheme
    std::string platform_name;  // "linux", "windows"
    platform::WindowDefinition main_window;
    std::vector<platform::Submenu> menu;
    bridge::Capabilities capabilities;  // plug-in commands the main window may call
    std::string window_state_file;
    bool automation_support = false;
};

AppConfig build_config();

// The plug-in commands that the "main" window may call.
bridge::Capabilities main_window_capabilities();

}  // namespace rs::app

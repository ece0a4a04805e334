#pragma once
// The compiled application configuration: settings, the main window's definition,
// the application menu and the capability set.
#include <string>
#include <string_view>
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
    // Where the program may register itself as the scheme's handler from (a
    // build setting: the installed program and the make-run build).
    std::vector<std::string> registering_executables;
};

AppConfig build_config();

// The paths of a list joined by ":", as the build passes them; empty entries
// are left out.
std::vector<std::string> split_path_list(std::string_view list);

// The plug-in commands that the "main" window may call.
bridge::Capabilities main_window_capabilities();

}  // namespace rs::app

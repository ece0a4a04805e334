/*
 * Builds the compiled-in AppConfig from build settings and fixed values. The identifier, platform
 * name and version must be defined by the build or compilation stops, while automation falls back
 * to off and the registering-executable list falls back to empty. split_path_list turns the
 * build's colon-joined executable list into separate paths. main_window_capabilities is the fixed
 * set of plug-in command names that the main window may call.
 */
#include "app/config.hpp"

#ifndef RS_APP_IDENTIFIER
#error "RS_APP_IDENTIFIER must be set by the build"
#endif
#ifndef RS_PLATFORM_NAME
#error "RS_PLATFORM_NAME must be set by the build"
#endif
#ifndef RS_VERSION
#error "RS_VERSION must be set by the build (from web/package.json)"
#endif
#ifndef RS_AUTOMATION
// build_config tests RS_AUTOMATION != 0, so any value other than 0 turns automation support on.
#define RS_AUTOMATION 0
#endif
// Without the setting, no executable registers itself.
#ifndef RS_REGISTERING_EXECUTABLES
#define RS_REGISTERING_EXECUTABLES ""
#endif

namespace rs::app {

AppConfig build_config() {
    using platform::MenuItem;
    AppConfig c;
    c.product_name = "Rallyscope";
    c.version = RS_VERSION;
    c.identifier = RS_APP_IDENTIFIER;
    c.platform_name = RS_PLATFORM_NAME;
    // The window is defined as not visible; plugin:window|show is among the capabilities granted
    // below.
    c.main_window = platform::WindowDefinition{
        .label = "main",
        .title = "Rallyscope",
        .width = 1280,
        .height = 800,
        .min_width = 1024,
        .min_height = 600,
        .visible = false,
        .decorations = true,
        .resizable = true,
    };
    c.menu = {
        {"Rallyscope", {MenuItem::About, MenuItem::Separator, MenuItem::Quit}},
        {"Edit",
         {MenuItem::Undo, MenuItem::Redo, MenuItem::Separator, MenuItem::Cut, MenuItem::Copy, MenuItem::Paste,
          MenuItem::SelectAll}},
    };
    c.capabilities = main_window_capabilities();
    c.window_state_file = ".window-state.json";
    c.automation_support = RS_AUTOMATION != 0;
    c.registering_executables = split_path_list(RS_REGISTERING_EXECUTABLES);
    return c;
}

std::vector<std::string> split_path_list(std::string_view list) {
    std::vector<std::string> paths;
    // Worked example: "a::b:" yields {"a", "b"}. Each find(':') cuts off one entry, and the empty
    // entries between doubled or trailing colons are skipped. When no colon is left (npos), the
    // remainder is the last entry and the loop ends. An empty list gives an empty vector.
    while (!list.empty()) {
        const auto end = list.find(':');
        const std::string_view entry = list.substr(0, end);
        if (!entry.empty()) paths.emplace_back(entry);
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return paths;
}

// Window commands are limited to queries, show, dragging and maximising, so commands such as close
// or set_size are not in the set.
bridge::Capabilities main_window_capabilities() {
    return {
        // Application information
        "plugin:app|version",
        "plugin:app|name",
        "plugin:app|identifier",
        "plugin:app|framework_version",
        "plugin:app|bundle_type",
        // Window: read-only queries, show, dragging and maximising
        "plugin:window|title",
        "plugin:window|inner_size",
        "plugin:window|outer_size",
        "plugin:window|inner_position",
        "plugin:window|outer_position",
        "plugin:window|scale_factor",
        "plugin:window|theme",
        "plugin:window|is_visible",
        "plugin:window|is_maximized",
        "plugin:window|is_minimized",
        "plugin:window|is_fullscreen",
        "plugin:window|is_focused",
        "plugin:window|is_decorated",
        "plugin:window|is_resizable",
        "plugin:window|show",
        "plugin:window|start_dragging",
        "plugin:window|toggle_maximize",
        "plugin:window|internal_toggle_maximize",
        // Dialogs
        "plugin:dialog|message",
        "plugin:dialog|open",
        // Opener
        "plugin:opener|open_url",
        "plugin:opener|reveal_item_in_dir",
    };
}

}  // namespace rs::app

/*
 * Registers one constant command per AppInfo field, each answering that field as a JSON string on
 * the UI thread. Like every `plugin:` command, each one is callable only if its name is in the
 * dispatcher's capability set.
 */
#include "commands/plugins/app_info.hpp"

namespace rs::commands {

void register_app_plugin(bridge::Dispatcher& dispatcher, const AppInfo& info) {
    // The helper captures dispatcher and info by reference, but only while registering. Each
    // command keeps its own copy of the value.
    auto constant = [&](std::string name, std::string value) {
        // For example, "plugin:app|version" answers info.version as it was at registration time.
        dispatcher.add({"plugin:app|" + name, {}, bridge::Runs::OnUiThread,
                        [value = std::move(value)](const bridge::Args&, bridge::Respond respond) {
                            respond(bridge::Value{nlohmann::json(value)});
                        }});
    };
    constant("version", info.version);
    constant("name", info.name);
    constant("identifier", info.identifier);
    constant("framework_version", info.framework_version);
    constant("bundle_type", info.bundle_type);
}

}  // namespace rs::commands

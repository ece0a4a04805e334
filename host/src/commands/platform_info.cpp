#include "commands/platform_info.hpp"

namespace rs::commands {

using bridge::ArgType;

void register_platform_commands(bridge::Dispatcher& dispatcher, std::string platform_name,
                                std::function<Result<void>()> relaunch) {
    dispatcher.add({"get_platform", {}, bridge::Runs::OnUiThread,
                    [name = std::move(platform_name)](const bridge::Args&, bridge::Respond respond) {
                        respond(bridge::Value{nlohmann::json(name)});
                    }});

    // A relaunch that works never answers: this process ends. One that cannot
    // start the new process says why, so the page is not left waiting.
    dispatcher.add({"relaunch", {}, bridge::Runs::OnUiThread,
                    [relaunch = std::move(relaunch)](const bridge::Args&, bridge::Respond respond) {
                        if (auto started = relaunch(); !started) respond(fail(started.error()));
                    }});

    // This host cannot tint the native frame around the web view; the colours are
    // accepted and the window is left as it is.
    dispatcher.add({"set_screen_edge_bg",
                    {{"topR", ArgType::F64},
                     {"topG", ArgType::F64},
                     {"topB", ArgType::F64},
                     {"botR", ArgType::F64},
                     {"botG", ArgType::F64},
                     {"botB", ArgType::F64}},
                    bridge::Runs::OnUiThread,
                    [](const bridge::Args&, bridge::Respond respond) { respond(bridge::Value{nullptr}); }});
}

}  // namespace rs::commands

#pragma once
// The command table of the bridge: finds a call's command, checks plug-in
// commands against the capability set, decodes the arguments and runs it where
// it belongs (UI thread or runtime).
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/args.hpp"
#include "bridge/reply.hpp"
#include "runtime/spawn.hpp"

namespace rs::bridge {

enum class Runs {
    OnUiThread,  // answered directly by the dispatcher (or later, by UI callbacks)
    Async,       // started as a task on the asynchronous runtime
};

struct Command {
    std::string name;
    std::vector<ArgSpec> args;
    Runs runs = Runs::Async;
    std::function<void(const Args&, Respond)> run;
};

// Plug-in commands (window, dialogs, opener, ...) carry this prefix; only those in
// the capability set may be called.
inline constexpr std::string_view kPluginPrefix = "plugin:";

using Capabilities = std::set<std::string, std::less<>>;

class Dispatcher {
public:
    // Async commands start through spawn_async (the runtime's io threads).
    Dispatcher(Capabilities capabilities, runtime::Spawn spawn_async);

    void add(Command command);

    // Decodes and runs one call; every outcome, including the bridge's own
    // rejections, goes through respond.
    void dispatch(std::string_view name, std::string_view body, Respond respond) const;

    bool has(std::string_view name) const { return commands_.find(name) != commands_.end(); }

private:
    Capabilities capabilities_;
    runtime::Spawn spawn_async_;
    std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace rs::bridge

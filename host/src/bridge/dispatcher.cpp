/*
 * Routes one bridge call to its registered command. Dispatch runs in a fixed order: look the name
 * up, check `plugin:` names against the capability set, parse the body, then decode the arguments
 * against the command's specs. Each rejection is answered through respond, and then dispatch
 * returns. A command that passes all checks runs inline for OnUiThread or as a task through
 * spawn_async_ for Async.
 */
#include "bridge/dispatcher.hpp"

#include <memory>
#include <utility>

namespace rs::bridge {

Dispatcher::Dispatcher(Capabilities capabilities, runtime::Spawn spawn_async)
    : capabilities_(std::move(capabilities)), spawn_async_(std::move(spawn_async)) {}

void Dispatcher::add(Command command) {
    // The name is copied out before the call because reading command.name while command is being
    // moved would depend on unspecified argument evaluation order. With insert_or_assign, a second
    // add under the same name replaces the earlier command.
    std::string name = command.name;
    commands_.insert_or_assign(std::move(name), std::move(command));
}

void Dispatcher::dispatch(std::string_view name, std::string_view body, Respond respond) const {
    const auto it = commands_.find(name);
    if (it == commands_.end()) {
        respond(fail("Command " + std::string(name) + " not found"));
        return;
    }
    const Command& command = it->second;
    // The lookup comes first, so an unknown `plugin:` name is answered "not found" rather than
    // "not allowed by ACL". Names without the prefix skip the capability check.
    if (name.starts_with(kPluginPrefix) && capabilities_.find(name) == capabilities_.end()) {
        respond(fail("Command " + std::string(name) + " not allowed by ACL"));
        return;
    }
    auto object = parse_call_body(name, body);
    if (!object) {
        respond(fail(object.error()));
        return;
    }
    auto args = decode_args(name, command.args, *object);
    if (!args) {
        respond(fail(args.error()));
        return;
    }
    if (command.runs == Runs::OnUiThread) {
        command.run(*args, std::move(respond));
        return;
    }
    // The task gets its own copy of run and takes ownership of the decoded args and respond. It
    // therefore holds no reference into commands_ or into this stack frame.
    spawn_async_([run = command.run, args = std::move(args).value(),
                  respond = std::move(respond)]() mutable { run(args, std::move(respond)); });
}

}  // namespace rs::bridge

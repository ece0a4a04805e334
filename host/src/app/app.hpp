#pragma once
// The host put together: the platform Delegate that wires the configuration,
// the asset store, the command bridge and the services, and owns the runtime.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/config.hpp"
#include "assets/store.hpp"
#include "bridge/dispatcher.hpp"
#include "platform/events.hpp"
#include "platform/shell.hpp"
#include "runtime/runtime.hpp"

namespace rs::app {

// Wires the configuration, the asset store, the command bridge and the host
// services to the platform layer.
class App final : public platform::Delegate {
public:
    App(AppConfig config, std::span<const assets::Entry> assets);
    ~App() override;

    // What the platform needs to build the application and its main window.
    platform::AppDefinition definition(std::vector<std::string> deep_links) const;

    Result<void> setup(platform::Shell& shell) override;
    std::optional<std::string> bridge_command(std::string_view method, std::string_view path) const override;
    platform::HttpReply serve_asset(std::string_view path) override;
    void call(std::string_view command, std::string_view body,
              std::function<void(platform::HttpReply)> reply) override;

private:
    void register_commands();
    platform::EmitEvent emitter();

    AppConfig config_;
    assets::Store store_;
    runtime::Runtime runtime_;
    bridge::Dispatcher dispatcher_;
    // Set once by setup, on the UI thread, before any page exists; commands, which
    // only pages can start, read it from any thread without a lock.
    platform::Shell* shell_ = nullptr;
};

// Links of the program's own scheme among the command-line arguments.
std::vector<std::string> deep_links_in(std::span<char* const> args, const std::string& scheme);

}  // namespace rs::app

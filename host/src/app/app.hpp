#pragma once
// The host put together: the platform Delegate that wires the configuration,
// the asset store, the command bridge and the services, and owns the runtime.
#include <chrono>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/config.hpp"
#include "app/transfers.hpp"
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
    void shutdown() override;

    // False when a transfer was still running when shutdown gave up waiting for
    // it: the runtime's threads cannot be joined, and the process has to end
    // without destroying this App (std::_Exit).
    bool stopped_in_time() const { return stopped_in_time_; }

    // How long quitting or relaunching waits for cancelled transfers to end. A
    // cancelled transfer notices within about a second even while no bytes
    // arrive, and the whole exit stays under two seconds.
    static constexpr std::chrono::milliseconds kTransferStopBound{1500};

private:
    // The opener as worker threads may use it: through the shell while it
    // exists, refused once it is gone.
    class ShellOpener final : public platform::Opener {
    public:
        explicit ShellOpener(App& app) : app_(app) {}
        Result<void> open_url(const std::string& url) override;
        Result<void> reveal(const std::string& path) override;

    private:
        App& app_;
    };

    void register_commands();
    platform::EmitEvent emitter();
    // Stops every transfer and waits for them (bounded), then has the platform
    // start the new process and end this one, closing the window. On failure
    // the transfers come back and the page hears why.
    Result<void> relaunch();

    AppConfig config_;
    assets::Store store_;
    runtime::Runtime runtime_;
    Transfers transfers_;
    bridge::Dispatcher dispatcher_;
    ShellOpener opener_{*this};
    // Set by setup and cleared by shutdown, both on the UI thread. Commands that
    // run on the UI thread read it directly; workers (events, the opener) take
    // the lock, so none of them can reach a shell that is being destroyed.
    std::mutex shell_mutex_;
    platform::Shell* shell_ = nullptr;
    bool stopped_in_time_ = true;
};

// Links of the program's own scheme among the command-line arguments.
std::vector<std::string> deep_links_in(std::span<char* const> args, const std::string& scheme);

}  // namespace rs::app

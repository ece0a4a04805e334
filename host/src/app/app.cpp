#include "app/app.hpp"

#include <iostream>

#include "app/page_scripts.hpp"
#include "bridge/wire.hpp"
#include "commands/downloads.hpp"
#include "commands/export.hpp"
#include "commands/files.hpp"
#include "commands/oauth.hpp"
#include "commands/platform_info.hpp"
#include "commands/plugins/app_info.hpp"
#include "commands/plugins/dialog.hpp"
#include "commands/plugins/opener.hpp"
#include "commands/plugins/window.hpp"
#include "commands/uploads.hpp"
#include "commands/video_server.hpp"
#include "oauth/sign_in_links.hpp"
#include "platform/paths.hpp"
#include "storage/folder.hpp"

namespace rs::app {
namespace {

// The runtime's threads. Two io threads carry the sign-in listener, timers and
// command starts, none of which blocks; the video server, once started, adds as
// many single-threaded serving loops, so each connection stays on one thread
// from accept to close. Four blocking threads serve short file calls, so a
// burst of chunk reads for an upload never waits behind a transfer. Sixteen
// transfer threads let that many downloads, exports and part uploads run side
// by side, each holding its thread until its body is saved or sent.
constexpr unsigned kIoThreads = 2;
constexpr unsigned kBlockingThreads = 4;
constexpr unsigned kTransferThreads = 16;

}  // namespace

App::App(AppConfig config, std::span<const assets::Entry> assets)
    : config_(std::move(config)),
      store_(assets),
      runtime_(kIoThreads, kBlockingThreads, kTransferThreads),
      transfers_(runtime_.transfer_spawner()),
      dispatcher_(config_.capabilities, runtime_.io_spawner()) {
    register_commands();
}

App::~App() { runtime_.shutdown(); }

platform::EmitEvent App::emitter() {
    return [this](std::string_view event, const nlohmann::ordered_json& payload) {
        std::lock_guard lock(shell_mutex_);
        if (shell_ != nullptr) shell_->emit(event, payload);
    };
}

Result<void> App::ShellOpener::open_url(const std::string& url) {
    std::lock_guard lock(app_.shell_mutex_);
    if (app_.shell_ == nullptr) return fail("the program is not running a window");
    return app_.shell_->opener().open_url(url);
}

Result<void> App::ShellOpener::reveal(const std::string& path) {
    std::lock_guard lock(app_.shell_mutex_);
    if (app_.shell_ == nullptr) return fail("the program is not running a window");
    return app_.shell_->opener().reveal(path);
}

void App::register_commands() {
    commands::register_platform_commands(dispatcher_, config_.platform_name, [this] { return relaunch(); });
    const storage::FolderResolver local_videos = [id = config_.identifier] { return platform::local_video_dir(id); };
    commands::register_file_commands(dispatcher_, local_videos, runtime_.blocking_spawner());
    commands::register_download_commands(
        dispatcher_, {transfers_.downloads(), local_videos, emitter(), transfers_.spawner()});
    commands::register_export_command(
        dispatcher_, {[] { return platform::downloads_dir(); }, transfers_.spawner(), transfers_.export_stop()});
    commands::register_upload_commands(dispatcher_, {transfers_.part_uploads(), transfers_.spawner()});
    commands::register_video_server_command(dispatcher_, runtime_, local_videos, video::process_port_cell());
    commands::register_oauth_command(
        dispatcher_, runtime_.io(), [this](const std::string& address) { return opener_.open_url(address); },
        emitter());

    commands::register_app_plugin(dispatcher_, {config_.product_name, config_.version, config_.identifier,
                                                "webkitgtk", "none"});
    commands::register_window_plugin(dispatcher_,
                                     [this] { return shell_ ? &shell_->main_window() : nullptr; });
    commands::register_dialog_plugin(dispatcher_, [this] { return shell_ ? &shell_->dialogs() : nullptr; });
    commands::register_opener_plugin(dispatcher_, [this] { return &opener_; });
}

platform::AppDefinition App::definition(std::vector<std::string> deep_links) const {
    return platform::AppDefinition{
        .product_name = config_.product_name,
        .version = config_.version,
        .identifier = config_.identifier,
        .window = config_.main_window,
        .window_state_file = config_.window_state_file,
        .page_scripts = {platform_global_script(config_.platform_name), host_bridge_script(), link_click_script()},
        .deep_links = std::move(deep_links),
        .automation_support = config_.automation_support,
        .registering_executables = config_.registering_executables,
    };
}

Result<void> App::setup(platform::Shell& shell) {
    {
        std::lock_guard lock(shell_mutex_);
        shell_ = &shell;
    }
    shell.set_menu(config_.menu);
    shell.listen(platform::kDeepLinkEvent,
                 [emit = emitter()](const nlohmann::json& urls) { oauth::deliver_sign_in_links(urls, emit); });
    return {};
}

void App::shutdown() {
    {
        std::lock_guard lock(shell_mutex_);
        shell_ = nullptr;
    }
    transfers_.stop();
    stopped_in_time_ = transfers_.wait_until_idle(kTransferStopBound);
    // Joining a transfer thread that is still busy would wait for as long as it
    // does; in that case the threads are left to the end of the process.
    if (stopped_in_time_) runtime_.shutdown();
}

Result<void> App::relaunch() {
    platform::Shell* shell = shell_;  // the UI thread's own view of it
    if (shell == nullptr) return fail("Failed to relaunch: the program is not running a window");
    // The new instance must not find this one still writing a .part file it may
    // want to write itself. The window stays as it is meanwhile, so the state
    // saved on the way out is the one the user saw.
    transfers_.stop();
    if (!transfers_.wait_until_idle(kTransferStopBound)) {
        std::cerr << "rallyscope: relaunching while a transfer is still stopping\n";
    }
    if (auto started = shell->restart(); !started) {
        transfers_.resume();
        return fail("Failed to relaunch: " + started.error());
    }
    return {};
}

std::optional<std::string> App::bridge_command(std::string_view method, std::string_view path) const {
    return bridge::called_command(method, path);
}

platform::HttpReply App::serve_asset(std::string_view path) {
    auto asset = store_.serve(path);
    if (!asset) return {500, "text/plain; charset=utf-8", asset.error()};
    return {200, std::move(asset->content_type), std::move(asset->bytes)};
}

void App::call(std::string_view command, std::string_view body, std::function<void(platform::HttpReply)> reply) {
    dispatcher_.dispatch(command, body,
                         [reply = std::move(reply)](bridge::Outcome outcome) { reply(bridge::to_http(std::move(outcome))); });
}

std::vector<std::string> deep_links_in(std::span<char* const> args, const std::string& scheme) {
    std::vector<std::string> links;
    const std::string prefix = scheme + ":";
    for (const char* arg : args) {
        if (arg == nullptr) continue;
        std::string text(arg);
        if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0) links.push_back(text);
    }
    return links;
}

}  // namespace rs::app

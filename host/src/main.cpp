#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/app.hpp"
#include "app/config.hpp"
#include "assets/table.hpp"
#include "platform/shell.hpp"
#include "platform/startup_thread.hpp"

namespace {

[[noreturn]] void fatal(const std::string& message) {
    std::cerr << "rallyscope: " << message << std::endl;
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    // The configuration is built off the main thread's stack.
    std::optional<rs::app::AppConfig> config;
    const bool started = rs::platform::run_on_thread_with_stack(8 * 1024 * 1024, [&config] {
        try {
            config = rs::app::build_config();
        } catch (...) {
            config.reset();
        }
    });
    if (!started) fatal("unable to create thread with 8MiB stack");
    if (!config) fatal("the generated context panicked during creation");

    // A link of our scheme opened while another instance runs goes to that one.
    auto links = rs::app::deep_links_in({argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)},
                                        config->identifier);
    if (!links.empty() && rs::platform::forward_deep_links(config->identifier, links)) return 0;

    rs::app::App app(std::move(*config), rs::assets::web_ui_table());
    const auto definition = app.definition(std::move(links));
    const int status = rs::platform::run(definition, app, argc, argv);
    if (!app.stopped_in_time()) {
        // A transfer that did not stop when cancelled (a disk that hangs) would
        // keep the process alive for as long as it does. Its .part file stays as
        // far as it got; no file is ever renamed into place half written.
        std::cerr << "rallyscope: a transfer did not stop in time; ending without it" << std::endl;
        std::_Exit(status);
    }
    return status;
}

/*
 * Registers the opener plug-in's commands, each running on the runtime. Each command asks the
 * opener provider for a platform::Opener on every call and runs one operation on it. The result
 * becomes null or a rejection. open_url first passes the address through is_openable_url.
 */
#include "commands/plugins/opener.hpp"

#include <cctype>

namespace rs::commands {

using bridge::ArgType;
using bridge::Args;
using bridge::Respond;
using bridge::Value;
using nlohmann::json;

bool is_openable_url(std::string_view url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:") ||
           lower.starts_with("tel:");
}

void register_opener_plugin(bridge::Dispatcher& dispatcher, std::function<platform::Opener*()> opener) {
    // Wraps an operation into a run function. A null opener rejects with "the opener is not
    // available", and the operation's Result<void> becomes null or its error text.
    auto run = [opener](auto op) {
        return [opener, op](const Args& a, Respond respond) {
            platform::Opener* o = opener();
            if (o == nullptr) return respond(fail("the opener is not available"));
            auto done = op(*o, a);
            if (!done) return respond(fail(done.error()));
            respond(Value{json(nullptr)});
        };
    };
    dispatcher.add({"plugin:opener|open_url", {{"url", ArgType::String}}, bridge::Runs::Async,
                    run([](platform::Opener& o, const Args& a) -> Result<void> {
                        // A page must not be able to launch local programs or files
                        // through a crafted address.
                        if (!is_openable_url(a.str("url"))) {
                            // The rejection text repeats the address as the page sent it.
                            return fail("Not allowed to open url " + a.str("url"));
                        }
                        return o.open_url(a.str("url"));
                    })});
    // The path goes to Opener::reveal as given.
    dispatcher.add({"plugin:opener|reveal_item_in_dir", {{"path", ArgType::String}}, bridge::Runs::Async,
                    run([](platform::Opener& o, const Args& a) { return o.reveal(a.str("path")); })});
    // The path is handed to the opener's open_url.
    dispatcher.add({"plugin:opener|open_path", {{"path", ArgType::String}}, bridge::Runs::Async,
                    run([](platform::Opener& o, const Args& a) { return o.open_url(a.str("path")); })});
}

}  // namespace rs::commands

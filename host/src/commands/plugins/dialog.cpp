/*
 * Registers the dialog plug-in's message and open commands on the UI thread. Both commands ask the
 * dialogs provider for a platform::Dialogs on every call. They answer only when the dialog calls
 * back. parse_filters checks the open command's free-form filters argument before any dialog is
 * shown.
 */
#include "commands/plugins/dialog.hpp"

namespace rs::commands {

using bridge::ArgType;
using bridge::Args;
using bridge::Respond;
using bridge::Value;
using nlohmann::json;

namespace {

// Null or an absent value gives an empty list. Any malformed entry rejects the whole list. For
// example, [{"name":"Video","extensions":["mp4","mov"]}] gives one filter with two extensions.
Result<std::vector<platform::FileFilter>> parse_filters(const json& value) {
    std::vector<platform::FileFilter> filters;
    if (value.is_null()) return filters;
    if (!value.is_array()) return fail("filters must be a list of {name, extensions}");
    for (const json& f : value) {
        // contains is checked before operator[] because a const json's operator[] must not be used
        // on a missing key.
        if (!f.is_object() || !f.contains("name") || !f["name"].is_string() || !f.contains("extensions") ||
            !f["extensions"].is_array()) {
            return fail("filters must be a list of {name, extensions}");
        }
        platform::FileFilter filter{f["name"].get<std::string>(), {}};
        for (const json& ext : f["extensions"]) {
            // For example, "extensions":["mp4",3] rejects with this text, even though earlier
            // entries were fine.
            if (!ext.is_string()) return fail("filter extensions must be strings");
            filter.extensions.push_back(ext.get<std::string>());
        }
        filters.push_back(std::move(filter));
    }
    return filters;
}

}  // namespace

void register_dialog_plugin(bridge::Dispatcher& dispatcher, std::function<platform::Dialogs*()> dialogs) {
    dispatcher.add({"plugin:dialog|message",
                    {{"message", ArgType::String}, {"title", ArgType::OptionalString}, {"kind", ArgType::OptionalString}},
                    bridge::Runs::OnUiThread, [dialogs](const Args& a, Respond respond) {
                        // The provider is asked on every call and may return null, for instance
                        // before a window exists.
                        platform::Dialogs* d = dialogs();
                        if (d == nullptr) return respond(fail("dialogs are not available"));
                        // The title defaults to empty and the kind to "info". The null answer is
                        // sent only from the dialog's callback.
                        d->message(a.opt_str("title").value_or(""), a.str("message"),
                                   a.opt_str("kind").value_or("info"),
                                   [respond] { respond(Value{json(nullptr)}); });
                    }});
    dispatcher.add({"plugin:dialog|open",
                    {{"title", ArgType::OptionalString}, {"filters", ArgType::OptionalJson}},
                    bridge::Runs::OnUiThread, [dialogs](const Args& a, Respond respond) {
                        platform::Dialogs* d = dialogs();
                        if (d == nullptr) return respond(fail("dialogs are not available"));
                        // For example, a bad extension answers "invalid args `filters` for command
                        // `plugin:dialog|open`: filter extensions must be strings".
                        auto filters = parse_filters(a.json("filters"));
                        if (!filters) {
                            return respond(fail("invalid args `filters` for command `plugin:dialog|open`: " +
                                                filters.error()));
                        }
                        d->open_file(a.opt_str("title").value_or(""), *filters,
                                     [respond](std::optional<std::string> path) {
                                         // An empty optional from the dialog is answered as null.
                                         respond(Value{path ? json(*path) : json(nullptr)});
                                     });
                    }});
}

}  // namespace rs::commands

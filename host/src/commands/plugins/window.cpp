/*
 * Registers the page's window commands, each under a "plugin:window|" name and run on the UI
 * thread against whatever window the supplied getter returns at call time. Each operation goes
 * through the local add helper. The helper turns a missing window or a failed operation into a
 * rejection and any other result into the answer's JSON value. Actions answer null, queries answer
 * what the window reports, and the size and position queries answer small objects.
 */
#include "commands/plugins/window.hpp"

namespace rs::commands {

using bridge::Args;
using bridge::Respond;
using bridge::Value;
using nlohmann::json;

void register_window_plugin(bridge::Dispatcher& dispatcher, std::function<platform::Window*()> window) {
    // Every window operation is answered on the UI thread from the main window.
    auto add = [&](std::string name, std::vector<bridge::ArgSpec> args,
                   std::function<Result<json>(platform::Window&, const Args&)> op) {
        dispatcher.add({"plugin:window|" + name, std::move(args), bridge::Runs::OnUiThread,
                        [window, op = std::move(op)](const Args& a, Respond respond) {
                            // The getter runs on every call rather than once at registration, so a
                            // window that appears or goes away later is seen.
                            platform::Window* w = window();
                            if (w == nullptr) return respond(fail("the main window does not exist"));
                            // An operation returns either a JSON value or an error text; the error
                            // becomes the rejection as it stands.
                            auto value = op(*w, a);
                            if (!value) return respond(fail(value.error()));
                            respond(Value{std::move(value).value()});
                        }});
    };
    // Adapts a void window call into an operation that ignores its arguments and answers null.
    auto action = [](auto f) {
        return [f](platform::Window& w, const Args&) -> Result<json> {
            f(w);
            return json(nullptr);
        };
    };
    // Adapts a getter into an operation whose answer is the getter's return value converted to
    // JSON.
    auto query = [](auto f) {
        return [f](platform::Window& w, const Args&) -> Result<json> { return json(f(w)); };
    };
    // For example, a window 800 wide and 600 high answers {"width":800,"height":600}.
    auto size_json = [](platform::Size s) { return json{{"width", s.width}, {"height", s.height}}; };
    auto pos_json = [](platform::Position p) { return json{{"x", p.x}, {"y", p.y}}; };

    add("show", {}, action([](platform::Window& w) { w.show(); }));
    add("hide", {}, action([](platform::Window& w) { w.hide(); }));
    add("close", {}, action([](platform::Window& w) { w.close(); }));
    // The only operation with an argument, a string named "value"; it answers null.
    add("set_title", {{"value", bridge::ArgType::String}}, [](platform::Window& w, const Args& a) -> Result<json> {
        w.set_title(a.str("value"));
        return json(nullptr);
    });
    // Unlike the plain actions, starting a drag can fail, and its error text is passed back as the
    // rejection.
    add("start_dragging", {}, [](platform::Window& w, const Args&) -> Result<json> {
        auto done = w.start_dragging();
        if (!done) return fail(done.error());
        return json(nullptr);
    });
    add("toggle_maximize", {}, action([](platform::Window& w) { w.toggle_maximize(); }));
    // A second name for the same toggle, so both command names reach one behaviour.
    add("internal_toggle_maximize", {}, action([](platform::Window& w) { w.toggle_maximize(); }));

    // Queries from here on read the window's state and change nothing.
    add("title", {}, query([](platform::Window& w) { return w.title(); }));
    add("inner_size", {}, query([=](platform::Window& w) { return size_json(w.inner_size()); }));
    add("outer_size", {}, query([=](platform::Window& w) { return size_json(w.outer_size()); }));
    add("inner_position", {}, query([=](platform::Window& w) { return pos_json(w.inner_position()); }));
    add("outer_position", {}, query([=](platform::Window& w) { return pos_json(w.outer_position()); }));
    add("scale_factor", {}, query([](platform::Window& w) { return w.scale_factor(); }));
    add("theme", {}, query([](platform::Window& w) { return w.theme(); }));
    add("is_visible", {}, query([](platform::Window& w) { return w.is_visible(); }));
    add("is_maximized", {}, query([](platform::Window& w) { return w.is_maximized(); }));
    add("is_minimized", {}, query([](platform::Window& w) { return w.is_minimized(); }));
    add("is_fullscreen", {}, query([](platform::Window& w) { return w.is_fullscreen(); }));
    add("is_focused", {}, query([](platform::Window& w) { return w.is_focused(); }));
    add("is_decorated", {}, query([](platform::Window& w) { return w.is_decorated(); }));
    add("is_resizable", {}, query([](platform::Window& w) { return w.is_resizable(); }));
}

}  // namespace rs::commands

/*
 * Produces the JavaScript source strings injected into the program's pages: a global naming the
 * platform, the __RS_HOST__ bridge object, and a click handler for outside links. Values from C++
 * are embedded through nlohmann::json dump, so they land as quoted, escaped JS string literals.
 * The link script calls window.__RS_HOST__.invoke at click time, so it relies on the bridge script
 * having run.
 */
#include "app/page_scripts.hpp"

#include <nlohmann/json.hpp>

#include "bridge/wire.hpp"

namespace rs::app {

std::string platform_global_script(std::string_view platform_name) {
    // Example: platform "linux" gives window.__RS_PLATFORM__ = "linux";
    return "window.__RS_PLATFORM__ = " + nlohmann::json(std::string(platform_name)).dump() + ";";
}

std::string host_bridge_script() {
    // The call path prefix becomes a JSON string literal spliced into the fetch call, so each
    // request goes to the prefix followed by the URI-encoded command name.
    const std::string prefix = nlohmann::json(std::string(bridge::kCallPathPrefix)).dump();
    // The early return makes re-running the script a no-op. The object is frozen and defined
    // non-writable and non-configurable, so page code cannot replace invoke, listen or __emit.
    // Non-200 replies reject with the body text, octet-stream replies resolve to an ArrayBuffer,
    // and an empty body resolves to null.
    return R"JS((() => {
  if (window.__RS_HOST__) return;
  const listeners = new Map();
  const invoke = async (command, args) => {
    let body;
    try {
      body = JSON.stringify(args === undefined ? {} : args);
    } catch (e) {
      throw 'invalid args for command `' + command + '`: ' + e;
    }
    let response;
    try {
      response = await fetch()JS" + prefix + R"JS( + encodeURIComponent(String(command)), {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body,
      });
    } catch (e) {
      throw 'the host did not answer: ' + e;
    }
    if (response.status !== 200) throw await response.text();
    const type = response.headers.get('Content-Type') || '';
    if (type.startsWith('application/octet-stream')) return response.arrayBuffer();
    const text = await response.text();
    return text === '' ? null : JSON.parse(text);
  };
  const listen = (event, handler) => {
    const key = String(event);
    if (!listeners.has(key)) listeners.set(key, new Set());
    const entry = (payload) => handler(payload);
    listeners.get(key).add(entry);
    return () => {
      const set = listeners.get(key);
      if (set) set.delete(entry);
    };
  };
  const emit = (event, payload) => {
    const set = listeners.get(event);
    if (!set) return;
    for (const handler of Array.from(set)) {
      try {
        handler(payload);
      } catch (e) {
        console.error('listener for ' + event + ' failed', e);
      }
    }
  };
  Object.defineProperty(window, '__RS_HOST__', {
    value: Object.freeze({ invoke, listen, __emit: emit }),
    writable: false,
    configurable: false,
  });
})();)JS";
}

std::string link_click_script() {
    // Only a plain left click on a link qualifies, and the link must have target _blank or be
    // clicked with Ctrl or Shift. Its resolved protocol must also be http, https, mailto or tel.
    // Anything else falls through to the web view. Example: a Ctrl-click on a relative href
    // resolves against the page URL, so it keeps the page's protocol.
    return R"JS((() => {
  const external = ['http:', 'https:', 'mailto:', 'tel:'];
  // Bubbling listener on window, so the page's own handlers run first and can
  // claim the click with preventDefault.
  window.addEventListener('click', (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const start = event.target instanceof Element ? event.target : null;
    const link = start && start.closest('a[href]');
    if (!link || !link.href) return;
    if (!(link.target === '_blank' || event.ctrlKey || event.shiftKey)) return;
    let url;
    try {
      url = new URL(link.href, window.location.href);
    } catch {
      return;
    }
    if (!external.includes(url.protocol)) return;
    event.preventDefault();
    window.__RS_HOST__.invoke('plugin:opener|open_url', { url: url.href }).catch((e) => console.error(e));
  });
})();)JS";
}

}  // namespace rs::app

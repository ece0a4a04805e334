// The part of the bench that drives the real panel inside a page, the same
// text in both engines: installed through toString() as window.__panelProbe.
//
// "First paint" is the first animation frame after the DOM holds what is
// awaited, plus a message posted from it, which runs once that frame has been
// drawn. WebKit has no `longtask` entries, so jank is the longest gap between
// animation frames while the page works; Chromium reports its long tasks too.

export function installPanelProbe() {
  if (window.__panelProbe) return true;
  const GIVE_UP_MS = 20_000;

  const painted = () =>
    new Promise((done) =>
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => done(performance.now());
        channel.port2.postMessage(null);
      }),
    );

  // A press the way a mouse makes it: some controls act on pointer or mouse down.
  function press(element) {
    const init = { bubbles: true, cancelable: true, composed: true, button: 0, buttons: 1, view: window };
    element.dispatchEvent(new PointerEvent('pointerdown', { ...init, pointerType: 'mouse', isPrimary: true }));
    element.dispatchEvent(new MouseEvent('mousedown', init));
    element.dispatchEvent(new PointerEvent('pointerup', { ...init, buttons: 0, pointerType: 'mouse', isPrimary: true }));
    element.dispatchEvent(new MouseEvent('mouseup', { ...init, buttons: 0 }));
    element.dispatchEvent(new MouseEvent('click', { ...init, buttons: 0 }));
  }

  const named = (selector, name) =>
    [...document.querySelectorAll(selector)].find(
      (element) => (element.getAttribute('aria-label') ?? element.textContent ?? '').trim() === name,
    );

  const tab = (name) => named('[role="tab"]', name);

  // Resolves with the time `check` first holds, looking after every change to the page.
  function until(check, what) {
    return new Promise((done, fail) => {
      if (check()) {
        done(performance.now());
        return;
      }
      const observer = new MutationObserver(() => {
        if (!check()) return;
        const at = performance.now();
        observer.disconnect();
        clearTimeout(timer);
        done(at);
      });
      const timer = setTimeout(() => {
        observer.disconnect();
        fail(new Error(`gave up waiting for ${what}`));
      }, GIVE_UP_MS);
      observer.observe(document.body, { childList: true, subtree: true, attributes: true, attributeFilter: ['aria-selected', 'aria-expanded'] });
    });
  }

  const setView = (setId) => document.querySelector(`[data-set-id="${setId}"]`);
  const pointsOf = (setId) => setView(setId)?.querySelectorAll('[data-point-id]').length ?? 0;
  const actionsOf = (setId) => setView(setId)?.querySelectorAll('[data-action-id]').length ?? 0;

  // The nearest ancestor that scrolls.
  function scroller(element) {
    for (let at = element; at; at = at.parentElement) {
      const { overflowY } = getComputedStyle(at);
      if ((overflowY === 'auto' || overflowY === 'scroll') && at.scrollHeight > at.clientHeight) return at;
    }
    return document.scrollingElement;
  }

  // Animation frame times and, where the engine has them, long tasks, between start() and stop().
  function frameRecorder() {
    const frames = [];
    const longTasks = [];
    let running = true;
    const step = (time) => {
      frames.push(time);
      if (running) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
    let observer = null;
    if (PerformanceObserver.supportedEntryTypes?.includes('longtask')) {
      observer = new PerformanceObserver((list) => longTasks.push(...list.getEntries().map((entry) => entry.duration)));
      observer.observe({ type: 'longtask' });
    }
    return {
      stop() {
        running = false;
        observer?.disconnect();
        const gaps = frames.slice(1).map((time, i) => time - frames[i]);
        return { longestGap: Math.max(0, ...gaps), frames: frames.length, longestTask: longTasks.length ? Math.max(...longTasks) : null };
      },
    };
  }

  window.__panelProbe = {
    /** Whether the panel shows a tab of this name; for waiting on the page. */
    hasTab: (name) => Boolean(tab(name)),

    /** Makes `name` the active tab and waits for `setId`'s points when it is a set tab. */
    async show(name, setId, points) {
      const target = tab(name);
      if (!target) throw new Error(`no tab ${name}`);
      if (target.getAttribute('aria-selected') !== 'true') press(target);
      await until(() => target.getAttribute('aria-selected') === 'true' && (!setId || pointsOf(setId) >= points), `tab ${name}`);
      await painted();
      return true;
    },

    /** Milliseconds from pressing the set's tab to the first paint that shows its point rows. */
    async openSet(name, setId, points) {
      const target = tab(name);
      if (!target) throw new Error(`no tab ${name}`);
      if (setView(setId)) throw new Error(`${name} is already showing`);
      await painted();
      const start = performance.now();
      press(target);
      await until(() => pointsOf(setId) >= points, `${points} points of ${name}`);
      return (await painted()) - start;
    },

    /**
     * Expands every point of the showing set, then scrolls its list from top to
     * bottom `stepPx` at a time, one step per frame; answers how long the
     * expansion took to paint and the longest frame gaps of each phase.
     */
    async expandAndScroll(setId, actions, stepPx) {
      const button = named('button', 'Expand all');
      if (!button) throw new Error('no "Expand all" button');
      await painted();
      const expanding = frameRecorder();
      const start = performance.now();
      press(button);
      await until(() => actionsOf(setId) >= actions, `${actions} action rows`);
      const expandMs = (await painted()) - start;
      const expand = expanding.stop();

      const list = scroller(setView(setId).querySelector('[data-action-id]'));
      list.scrollTop = 0;
      await painted();
      const scrolling = frameRecorder();
      let steps = 0;
      while (list.scrollTop + list.clientHeight < list.scrollHeight - 1) {
        list.scrollTop += stepPx;
        steps += 1;
        await new Promise((done) => requestAnimationFrame(done));
      }
      const scroll = scrolling.stop();

      // Back as it was, so the next round starts alike.
      list.scrollTop = 0;
      const collapse = named('button', 'Collapse all');
      if (collapse) press(collapse);
      await until(() => actionsOf(setId) === 0, 'the points to close');
      await painted();
      return { expandMs, expand, scroll, steps, scrollHeight: list.scrollHeight };
    },
  };
  return true;
}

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

  // The panel has one content area; a set tab fills it with the set's point list.
  const content = () => document.querySelector('[data-panel-scroll]');
  const points = () => content()?.querySelectorAll('ol[aria-label="Points"] > li').length ?? 0;
  const actionRows = () => content()?.querySelectorAll('[title="Play from this action"]').length ?? 0;
  const selected = (element) => element.getAttribute('aria-selected') === 'true';

  // Animation frame times and, where the engine has them, long tasks, until
  // stop(). Work starts once `ready` resolves, after a first frame is on
  // record: a task run before it would leave no gap behind.
  function frameRecorder() {
    const frames = [];
    const longTasks = [];
    let running = true;
    let first;
    const ready = new Promise((done) => {
      first = done;
    });
    const step = (time) => {
      frames.push(time);
      first();
      if (running) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
    let observer = null;
    if (PerformanceObserver.supportedEntryTypes?.includes('longtask')) {
      observer = new PerformanceObserver((list) => longTasks.push(...list.getEntries().map((entry) => entry.duration)));
      observer.observe({ type: 'longtask' });
    }
    return {
      ready,
      stop() {
        running = false;
        observer?.disconnect();
        const gaps = frames.slice(1).map((time, i) => time - frames[i]);
        return {
          longestGap: Math.max(0, ...gaps),
          gaps: gaps.length,
          gapsOver50: gaps.filter((gap) => gap > 50).length,
          longestTask: longTasks.length ? Math.max(...longTasks) : null,
        };
      },
    };
  }

  let scrolled = null;

  window.__panelProbe = {
    /** Makes `name` the active tab and waits for `pointCount` point rows when it is a set tab. */
    async show(name, pointCount = 0) {
      const target = tab(name);
      if (!target) throw new Error(`no tab ${name}`);
      if (!selected(target)) press(target);
      await until(() => selected(target) && points() >= pointCount, `tab ${name}`);
      await painted();
      return true;
    },

    /** Milliseconds from pressing a set's tab to the first paint that shows its point rows. */
    async openSet(name, pointCount) {
      const target = tab(name);
      if (!target) throw new Error(`no tab ${name}`);
      if (selected(target)) throw new Error(`${name} is already showing`);
      await painted();
      const start = performance.now();
      press(target);
      await until(() => selected(target) && points() === pointCount, `${pointCount} points of ${name}`);
      return (await painted()) - start;
    },

    /** Expands every point of the showing set: milliseconds to the first paint with all rows, and its frame gaps. */
    async expandAll(actionCount) {
      const button = named('button', 'Expand all');
      if (!button) throw new Error('no "Expand all" button');
      await painted();
      const frames = frameRecorder();
      await frames.ready;
      const start = performance.now();
      press(button);
      await until(() => actionRows() >= actionCount, `${actionCount} action rows`);
      const expandMs = (await painted()) - start;
      return { expandMs, ...frames.stop() };
    },

    /**
     * Starts scrolling the content from top to bottom, `stepPx` a frame; the
     * driver then polls scrolled(), as one call may not outlast its timeout.
     */
    startScroll(stepPx) {
      const list = content();
      list.scrollTop = 0;
      scrolled = null;
      const scrolling = painted().then(async () => {
        const frames = frameRecorder();
        await frames.ready;
        let steps = 0;
        while (list.scrollTop + list.clientHeight < list.scrollHeight - 1) {
          list.scrollTop += stepPx;
          steps += 1;
          await new Promise((done) => requestAnimationFrame(done));
        }
        return { ...frames.stop(), steps, scrollHeight: list.scrollHeight };
      });
      scrolling.then((result) => {
        scrolled = result;
      });
      return true;
    },

    /** The scroll's figures once it reached the bottom, else null. */
    scrolled: () => scrolled,

    /** Closes every point again, so the next round starts alike. */
    async collapseAll() {
      content().scrollTop = 0;
      const button = named('button', 'Collapse all');
      if (button) press(button);
      await until(() => actionRows() === 0, 'the points to close');
      await painted();
      return true;
    },
  };
  return true;
}

// The part of the bench that drives the real panel inside a page, the same
// text in both engines: installed through toString() as window.__panelProbe,
// after the shared page timing (bench/support/pageTiming.mjs). WebKit has no
// `longtask` entries, so jank is the longest gap between animation frames
// while the page works; Chromium reports its long tasks too.

export function installPanelProbe() {
  if (window.__panelProbe) return true;
  const { painted, press, until: untilChange, frameRecorder: record } = window.__pageTiming;
  const until = (check, what) => untilChange(check, what, { attributeFilter: ['aria-selected', 'aria-expanded'], text: false });

  const named = (selector, name) =>
    [...document.querySelectorAll(selector)].find(
      (element) => (element.getAttribute('aria-label') ?? element.textContent ?? '').trim() === name,
    );

  const tab = (name) => named('[role="tab"]', name);

  // The panel has one content area; a set tab fills it with the set's point list.
  const content = () => document.querySelector('[data-panel-scroll]');
  const points = () => content()?.querySelectorAll('ol[aria-label="Points"] > li').length ?? 0;
  const actionRows = () => content()?.querySelectorAll('[title="Play from this action"]').length ?? 0;
  const selected = (element) => element.getAttribute('aria-selected') === 'true';

  // The recorded frames summed up: the longest gap, how many gaps, how many over 50 ms, the longest task.
  function frameRecorder() {
    const frames = record();
    return {
      ready: frames.ready,
      stop() {
        const { gaps, longTasks } = frames.stop();
        return {
          longestGap: Math.max(0, ...gaps),
          gaps: gaps.length,
          gapsOver50: gaps.filter((gap) => gap > 50).length,
          longestTask: longTasks?.length ? Math.max(...longTasks) : null,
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

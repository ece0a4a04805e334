// The part of the workspace bench that runs inside the program's page,
// installed through toString() as window.__workspaceProbe after the shared
// page timing (bench/support/pageTiming.mjs). Jank is the worst long task
// where the engine reports them (PerformanceObserver "longtask"); WebKitGTK
// does not, and there it is the worst gap between animation frames.

export function installWorkspaceProbe() {
  if (window.__workspaceProbe) return true;
  const { painted, press, until: untilChange, frameRecorder } = window.__pageTiming;
  // Under the driver's request timeout, so a wait that never ends reports what it waited for.
  const GIVE_UP_MS = 20_000;
  const LONG_MS = 50;
  const until = (check, what) => untilChange(check, what, { giveUpMs: GIVE_UP_MS });

  const mouse = { bubbles: true, cancelable: true, composed: true, button: 0, view: window };
  function doublePress(element) {
    press(element, 1);
    press(element, 2);
    element.dispatchEvent(new MouseEvent('dblclick', { ...mouse, detail: 2 }));
  }
  const key = (element, name) => element.dispatchEvent(new KeyboardEvent('keydown', { key: name, bubbles: true, cancelable: true }));

  const shown = (element) => element.getClientRects().length > 0;
  const tree = () => document.querySelector('[role="tree"][aria-label="Leagues"]');
  const rows = () => [...(tree()?.querySelectorAll('[role="treeitem"]') ?? [])];
  // A row's own text, without the rows nested in it.
  function ownText(element) {
    let text = '';
    for (const node of element.childNodes) {
      if (node.nodeType === Node.TEXT_NODE) text += node.textContent;
      else if (node.nodeType === Node.ELEMENT_NODE && !node.matches('[role="treeitem"], [role="group"]')) text += ` ${ownText(node)}`;
    }
    return text.replace(/\s+/g, ' ').trim();
  }
  const rowStarting = (text, after = null) => {
    const all = rows();
    const from = after ? all.indexOf(after) + 1 : 0;
    return all.slice(from).find((row) => (row.getAttribute('aria-label') ?? ownText(row)).startsWith(text)) ?? null;
  };
  const expanded = (row) => row.getAttribute('aria-expanded') === 'true';
  const loading = () => (tree()?.textContent ?? '').includes('Loading matches…');

  // The worst task while the recorder ran: long tasks where the engine reports them, else frame gaps.
  function recorder() {
    const frames = frameRecorder();
    return {
      ready: frames.ready,
      stop() {
        const { gaps, longTasks } = frames.stop();
        const spans = longTasks ?? gaps;
        return { worst: Math.max(0, ...spans), over50: spans.filter((span) => span > LONG_MS).length, counted: spans.length };
      },
    };
  }

  const level = (row) => Number(row?.getAttribute('aria-level'));
  // The row right below `row`, when it is one of its children.
  const childOf = (row) => {
    const all = rows();
    const next = all[all.indexOf(row) + 1];
    return next && level(next) > level(row) ? next : null;
  };

  /**
   * Shows the tree from its top with the league `name` open, until `text`
   * shows below it. The tree draws only the rows in view, so when the latest
   * edition's matches push `text` out of it, that edition is closed first.
   */
  async function openLeague(name, text) {
    const box = scroller();
    if (box) box.scrollTop = 0;
    await painted();
    const league = () => rowStarting(name);
    // The tree draws the rows for the new scroll position once it has handled the scroll event.
    await until(league, `the league row ${name}`);
    if (!expanded(league())) press(league());
    await until(() => expanded(league()) && childOf(league()) && !loading(), `${name} to open`);
    // Opening the league also selects its latest edition, which the route then reveals (opens) once,
    // possibly after a first close: close it until it stays closed.
    for (let attempt = 0; attempt < 5 && !rowStarting(text, league()); attempt++) {
      const latest = childOf(league());
      if (expanded(latest)) key(latest, 'ArrowLeft');
      await until(() => !expanded(childOf(league())), 'the latest edition to close');
      await new Promise((done) => setTimeout(done, 250));
    }
    await until(() => rowStarting(text, league()) && !loading(), `${text} under ${name}`);
    await painted();
  }

  /** The scrolling box of the tree: the tree itself or the nearest ancestor that scrolls. */
  function scroller() {
    for (let element = tree(); element; element = element.parentElement) {
      const overflow = getComputedStyle(element).overflowY;
      if ((overflow === 'auto' || overflow === 'scroll') && element.scrollHeight > element.clientHeight) return element;
    }
    return null;
  }

  let scrolled = null;
  const visibleAnalysis = () => [...document.querySelectorAll('[data-panel-scroll]')].find(shown) ?? null;
  // A match's overview and analysis tabs share its label; the analysis tab, opened from the overview, comes last.
  const tabNamed = (label) =>
    [...document.querySelectorAll('[role="tablist"][aria-label="Workspace tabs"] [role="tab"]')].findLast(
      (tab) => tab.textContent.replace(/\s+/g, ' ').trim() === label || tab.getAttribute('title') === label,
    );

  window.__workspaceProbe = {
    method: PerformanceObserver.supportedEntryTypes?.includes('longtask') ? 'PerformanceObserver longtask' : 'gaps between animation frames',
    rowCount: () => rows().length,
    openLeague,

    /**
     * Expands an edition of a league: milliseconds to the first paint that
     * shows its matches, the rows it added, and the worst task meanwhile. An
     * expanded edition is closed first (ArrowLeft), so every round expands.
     */
    async expandEdition(leagueName, year) {
      await openLeague(leagueName, year);
      const edition = () => rowStarting(year, rowStarting(leagueName));
      if (expanded(edition())) {
        edition().focus();
        key(edition(), 'ArrowLeft');
        await until(() => !expanded(edition()), `${year} to close`);
      }
      edition().scrollIntoView({ block: 'nearest' });
      await painted();
      const before = tree().scrollHeight;
      const frames = recorder();
      await frames.ready;
      const start = performance.now();
      press(edition());
      // The tree draws only the rows in view: the edition shows its matches once the row after it is one of them.
      await until(() => expanded(edition()) && !loading() && childOf(edition()), `the matches of ${year}`);
      const ms = (await painted()) - start;
      return { ms, grewPx: tree().scrollHeight - before, ...frames.stop() };
    },

    /** Starts scrolling the tree from top to bottom, `stepPx` a frame; the driver polls scrolled(). */
    startScroll(stepPx) {
      const box = scroller();
      if (!box) throw new Error('the tree does not scroll');
      box.scrollTop = 0;
      scrolled = null;
      painted().then(async () => {
        const frames = recorder();
        await frames.ready;
        let steps = 0;
        while (box.scrollTop + box.clientHeight < box.scrollHeight - 1) {
          box.scrollTop += stepPx;
          steps += 1;
          await new Promise((done) => requestAnimationFrame(done));
        }
        scrolled = { ...frames.stop(), steps, scrollHeight: box.scrollHeight };
      });
      return true;
    },
    scrolled: () => scrolled,

    /** Opens a match of the shown tree in its analysis tab: double click for its tab, then Full Analysis. */
    async openAnalysis(title) {
      const row = rowStarting(title);
      if (!row) throw new Error(`no match row ${title}`);
      const target = [...row.querySelectorAll('*')].find((element) => element.textContent.trim() === title) ?? row;
      doublePress(target);
      const full = () => [...document.querySelectorAll('button')].find((button) => button.textContent.trim() === 'Full Analysis' && shown(button));
      await until(full, 'Full Analysis');
      press(full());
      await until(visibleAnalysis, `the analysis of ${title}`);
      await painted();
      return true;
    },

    /** Milliseconds from pressing the tab `label` to the first paint that shows its analysis screen. */
    async switchTo(label) {
      const tab = tabNamed(label);
      if (!tab) throw new Error(`no tab ${label}`);
      const before = visibleAnalysis();
      await painted();
      const start = performance.now();
      press(tab);
      await until(() => {
        const now = visibleAnalysis();
        return tab.getAttribute('aria-selected') === 'true' && now && now !== before && (!before || !shown(before));
      }, `the analysis of ${label}`);
      return (await painted()) - start;
    },
  };
  return true;
}

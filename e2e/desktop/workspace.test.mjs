// The desktop workspace in the real program at 1280×800: matches opened from
// the explorer tree come up as a preview tab that the next preview replaces,
// a double click on the tab keeps it, a pinned tab survives "Close all"; a
// video tab sits beside the preview pane and its back button closes it; the
// pane sizes survive a restart on the same folders; the account menu's
// entries open their tabs.

import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { startDevserver } from '../support/devserver.mjs';
import { makeUserDirs } from '../support/processes.mjs';
import { clickNamed, shootWindow, waitUntil } from '../support/windowSteps.mjs';
import { startSession } from './driver.mjs';

// An administrator sees every account menu entry and both demo editions.
const SUPERADMIN = 'superadmin@demo.rallyscope.app';
const WINDOW = { width: 1280, height: 800 };
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

// Demo fixtures of the current edition whose titles appear once in the tree,
// and the label of one scout file of each (the uploading team, else the scout).
const ROUND_2 = { title: 'Pallavolo Lago Como vs Volley Aurora Milano', tab: 'Pallavolo Lago Como – Volley Aurora Milano', file: 'Pallavolo Lago Como' };
const ROUND_3 = { title: 'Faro Genova Volley vs Laguna Venezia Volley', tab: 'Faro Genova Volley – Laguna Venezia Volley', file: 'Stefano Ricci' };

// In the page: the innermost shown element under `scope` whose whole text (or
// label) is `name`, the thing a person reads and points at.
const FIND_TEXT = `(scope, name) => {
  const shown = (element) => element.getClientRects().length > 0;
  const named = (element) => element.getAttribute('aria-label') === name || element.textContent.replace(/\\s+/g, ' ').trim() === name;
  for (const root of document.querySelectorAll(scope)) {
    for (const element of root.querySelectorAll('*')) {
      if (!named(element) || !shown(element)) continue;
      if ([...element.children].some((child) => named(child) && shown(child))) continue;
      return element;
    }
  }
  return null;
}`;

const TREE = '[role="tree"][aria-label="Leagues"]';
const STRIP = '[role="tablist"][aria-label="Workspace tabs"]';
const MENU = '[role="menu"]';

// In the page: the tab strip as a person reads it, each tab's full label (its
// title), whether it is the active one and whether it has a close button.
const READ_STRIP = `(() => {
  const strip = document.querySelector('${STRIP}');
  if (!strip) return null;
  return [...strip.querySelectorAll('[role="tab"]')].map((tab) => {
    const titled = tab.getAttribute('title') || [...tab.querySelectorAll('[title]')].find((e) => !e.closest('button'))?.getAttribute('title');
    const label = titled || tab.textContent.replace(/\\s+/g, ' ').trim();
    const scope = tab.closest('[data-tab-key]') ?? tab.parentElement;
    return {
      label,
      selected: tab.getAttribute('aria-selected') === 'true',
      closable: [...scope.querySelectorAll('button')].some((button) => button.getAttribute('aria-label') === 'Close ' + label),
    };
  });
})()`;

describe('the desktop workspace', { timeout: 600_000 }, () => {
  let api;
  let user; // the program's folders, kept across its restart
  let session;

  before(async () => {
    assert.ok(process.env.DISPLAY, 'no DISPLAY: run the suite under xvfb-run');
    api = await startDevserver();
    user = await makeUserDirs();
    session = await startSession({ user });
    await session.setWindowRect(WINDOW);
    await session.storeTokens(await api.mintSession(SUPERADMIN));
    await openHome();
  });

  after(async () => {
    await session?.close();
    await user?.remove();
    await api?.dispose();
  });

  async function openHome() {
    await session.navigate('rs-app://localhost/app/home');
    await waitUntil(session, `document.querySelector('${STRIP}')`, 'the workspace');
  }

  const readStrip = () => waitUntil(session, `JSON.stringify(${READ_STRIP})`, 'the tab strip').then(JSON.parse);

  /** Waits for the element whose text is `name` under `scope`, and answers its WebDriver reference. */
  async function findText(scope, name) {
    const args = JSON.stringify([scope, name]);
    await waitUntil(session, `(${FIND_TEXT})(...${args}) !== null`, `"${name}" in ${scope}`);
    return session.executeAsync(`const [scope, name, done] = arguments; done((${FIND_TEXT})(scope, name));`, [scope, name]);
  }

  async function click(scope, name) {
    const element = await findText(scope, name);
    await session.command('POST', `/element/${element[ELEMENT]}/click`, {});
  }

  /** Two presses of the left button on the element, close enough for the page to see a double click. */
  async function doubleClick(scope, name) {
    const element = await findText(scope, name);
    await session.command('POST', '/actions', {
      actions: [{
        type: 'pointer',
        id: 'mouse',
        parameters: { pointerType: 'mouse' },
        actions: [
          { type: 'pointerMove', origin: element, x: 0, y: 0 },
          { type: 'pointerDown', button: 0 },
          { type: 'pointerUp', button: 0 },
          { type: 'pointerDown', button: 0 },
          { type: 'pointerUp', button: 0 },
        ],
      }],
    });
    await session.command('DELETE', '/actions');
  }

  /**
   * Opens the context menu of the element named `name` at its centre, and
   * answers its items. The event is sent from the page: WebKitWebDriver ends a
   * right-button press with a left click on the same spot, which a real mouse
   * never does and which would act on the row or tab under the menu.
   */
  async function openContextMenu(scope, name) {
    await findText(scope, name);
    await session.executeAsync(
      `const [scope, name, done] = arguments;
       const target = (${FIND_TEXT})(scope, name);
       const box = target.getBoundingClientRect();
       target.dispatchEvent(new MouseEvent('contextmenu', {
         bubbles: true, cancelable: true, composed: true, button: 2, buttons: 2,
         clientX: box.x + box.width / 2, clientY: box.y + box.height / 2, view: window,
       }));
       done(null);`,
      [scope, name],
    );
    const items = await waitUntil(
      session,
      `(() => { const menu = document.querySelector('${MENU}');
         return menu && JSON.stringify([...menu.querySelectorAll('[role^="menuitem"]')].map((item) => ({
           label: item.textContent.trim(), disabled: item.getAttribute('aria-disabled') === 'true' }))); })()`,
      'the context menu',
    );
    return JSON.parse(items);
  }

  async function closeMenu() {
    await session.executeAsync(
      `const done = arguments[0];
       const menu = document.querySelector('${MENU}');
       (menu ?? document).dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
       done(null);`,
    );
    await waitUntil(session, `!document.querySelector('${MENU}')`, 'the context menu to close');
  }

  /** Opens a match row of the tree, then clicks one of its scout files: a preview tab. */
  async function previewScoutFile(match) {
    if (!(await session.executeAsync(`const [s, n, done] = arguments; done(Boolean((${FIND_TEXT})(s, n)));`, [TREE, match.file]))) {
      await click(TREE, match.title);
    }
    await click(TREE, match.file);
    await waitUntil(session, `(${READ_STRIP})?.some((tab) => tab.label === ${JSON.stringify(match.tab)} && tab.selected)`, `${match.tab} active`);
  }

  it('opens a match as a preview tab that the next preview replaces; a double click keeps it; a pin survives Close all', async () => {
    assert.deepEqual(await readStrip(), [{ label: 'Analytics', selected: true, closable: false }]);
    await shootWindow(session, 'desktop-workspace-start.png');

    await previewScoutFile(ROUND_2);
    await shootWindow(session, 'desktop-workspace-tree-expanded.png');
    assert.deepEqual((await readStrip()).map((tab) => tab.label), ['Analytics', ROUND_2.tab]);

    await previewScoutFile(ROUND_3);
    assert.deepEqual(await readStrip(), [
      { label: 'Analytics', selected: false, closable: false },
      { label: ROUND_3.tab, selected: true, closable: true },
    ], 'the second preview took the first one\'s place');

    const previewMenu = await openContextMenu(STRIP, shortLabel(ROUND_3.tab));
    assert.ok(previewMenu.some((item) => item.label === 'Keep open'), 'a preview tab offers Keep open');
    await closeMenu();

    // The tab's label is shortened; its full label is its title, so the double click goes to the tab itself.
    await doubleClickTab(ROUND_3.tab);
    await previewScoutFile(ROUND_2);
    assert.deepEqual((await readStrip()).map((tab) => tab.label), ['Analytics', ROUND_3.tab, ROUND_2.tab], 'the kept tab stayed');

    const keptMenu = await openContextMenu(STRIP, shortLabel(ROUND_3.tab));
    assert.ok(!keptMenu.some((item) => item.label === 'Keep open'), 'a kept tab offers no Keep open');
    await shootWindow(session, 'desktop-workspace-context-menu.png');
    await clickNamed(session, '[role="menuitem"]', 'Pin tab', MENU);
    await waitUntil(session, `!(${READ_STRIP}).find((tab) => tab.label === ${JSON.stringify(ROUND_3.tab)}).closable`, 'the pinned tab to lose its close button');

    const pinnedMenu = await openContextMenu(STRIP, shortLabel(ROUND_3.tab));
    assert.deepEqual(
      pinnedMenu.filter((item) => ['Close', 'Unpin tab'].includes(item.label)),
      [{ label: 'Close', disabled: true }, { label: 'Unpin tab', disabled: false }],
    );
    await closeMenu();

    await openContextMenu(STRIP, shortLabel(ROUND_2.tab));
    await clickNamed(session, '[role="menuitem"]', 'Close all', MENU);
    await waitUntil(session, `(${READ_STRIP}).length === 2`, 'Close all to close the unpinned tab');
    assert.deepEqual((await readStrip()).map((tab) => tab.label), ['Analytics', ROUND_3.tab], 'analytics and the pinned tab stay');
  });

  it('opens the video tab beside the preview pane and closes it with its back button', async () => {
    await click(STRIP, shortLabel(ROUND_3.tab));
    await clickNamed(session, 'button', 'Full Analysis');
    await waitUntil(session, `(${READ_STRIP}).length === 3 && (${READ_STRIP})[2].selected`, 'the video tab');
    assert.equal((await readStrip())[2].label, ROUND_3.tab);
    await waitUntil(
      session,
      `[...document.querySelectorAll('aside[aria-label="Match Preview"]')].some((pane) => pane.getClientRects().length > 0)`,
      'the preview pane beside the video tab',
    );
    // The data side keeps room for its tables beside the match list and the
    // preview, and a long team name stays on one line.
    const side = JSON.parse(await waitUntil(
      session,
      `(() => {
        const scroll = [...document.querySelectorAll('[data-panel-scroll]')].find((element) => element.getClientRects().length > 0);
        const data = scroll?.closest('.as-data-panel');
        const names = [...(data?.querySelectorAll('.as-view__team-name') ?? [])];
        if (!data || names.length !== 2) return null;
        return JSON.stringify({
          width: data.getBoundingClientRect().width,
          lines: names.map((name) => name.getBoundingClientRect().height / parseFloat(getComputedStyle(name).lineHeight)),
        });
      })()`,
      'the statistics in the data panel',
    ));
    assert.ok(side.width >= 340, `the data side is ${side.width} px wide`);
    assert.ok(side.lines.every((lines) => lines < 1.5), `team names take ${side.lines.join(' and ')} lines`);
    await shootWindow(session, 'desktop-workspace-video-tab.png');

    await clickNamed(session, 'button', 'Back');
    await waitUntil(session, `(${READ_STRIP}).length === 2`, 'the video tab to close');
    assert.deepEqual((await readStrip()).map((tab) => tab.label), ['Analytics', ROUND_3.tab]);
  });

  it('keeps the pane sizes across a restart', async () => {
    const leftWidth = () => session.executeAsync(`arguments[0](document.getElementById('ws-left')?.getBoundingClientRect().width ?? null)`);
    const before = await waitUntil(session, `document.getElementById('ws-left')?.getBoundingClientRect().width`, 'the left pane');
    // The divider takes the keyboard like any control: two steps to the right.
    const divider = await session.executeAsync(
      `const done = arguments[0];
       const left = document.getElementById('ws-left');
       done(document.querySelector('[role="separator"][aria-controls="ws-left"]') ?? left?.nextElementSibling ?? null);`,
    );
    assert.ok(divider, 'a divider beside the left pane');
    // What was saved before the drag: the wait below is for the save the drag makes, not an older one.
    const savedLayout = `JSON.stringify(JSON.parse(localStorage.getItem('rallyscope-workspace') ?? '{}').state?.panelLayout ?? null)`;
    const savedBefore = await session.executeAsync(`arguments[0](${savedLayout})`);
    await session.command('POST', `/element/${divider[ELEMENT]}/value`, { text: '\uE014\uE014' });
    const widened = await waitUntil(session, `(() => { const w = document.getElementById('ws-left').getBoundingClientRect().width; return w > ${before} + 4 && w; })()`, 'the left pane to widen');
    await waitUntil(session, `(() => { const now = ${savedLayout}; return now !== 'null' && now !== ${JSON.stringify(savedBefore)}; })()`, 'the new sizes to be saved');
    // Both steps have landed by the time their sizes are saved.
    const settled = await leftWidth();
    assert.ok(settled >= widened);

    await session.quit();
    session = await startSession({ user });
    await session.setWindowRect(WINDOW);
    await openHome();
    const restored = await waitUntil(session, `document.getElementById('ws-left')?.getBoundingClientRect().width`, 'the left pane after the restart');
    assert.ok(Math.abs(restored - settled) <= 1, `the left pane is ${restored} px wide after the restart, ${settled} px before`);
    assert.ok(Math.abs((await leftWidth()) - settled) <= 1);
    assert.deepEqual(await readStrip(), [{ label: 'Analytics', selected: true, closable: false }], 'tabs live as long as the window');
  });

  it('opens My Teams, Search Members and Admin Console from the account menu as tabs', async () => {
    for (const entry of ['My Teams', 'Search Members', 'Admin Console']) {
      await clickNamed(session, 'button', 'Account');
      await clickNamed(session, '[role="menuitem"]', entry);
      await waitUntil(session, `(${READ_STRIP}).some((tab) => tab.label === ${JSON.stringify(entry)} && tab.selected)`, `the ${entry} tab`);
    }
    assert.deepEqual((await readStrip()).map((tab) => tab.label), ['Analytics', 'My Teams', 'Search Members', 'Admin Console']);
    assert.match(await session.currentUrl(), /\/app\/home/, 'the workspace stays on the home address');
  });

  it('keeps the workspace in the smallest window the program allows', async () => {
    // The window stops at 1024 px, the narrowest width that still gets the
    // desktop presentation, so the program never shows the narrow layout.
    const rect = await session.setWindowRect({ width: 800, height: 600 });
    try {
      assert.equal(rect.width, 1024);
      assert.equal(await session.executeAsync(`arguments[0](innerWidth)`), 1024);
      await waitUntil(session, `document.querySelector('${STRIP}') && document.querySelector('${TREE}')`, 'the workspace at 1024 px');
    } finally {
      await session.setWindowRect(WINDOW);
    }
  });

  /** The label the strip prints: each side of " – " cut to 14 characters. */
  function shortLabel(label) {
    return label.split(' – ').map((side) => (side.length > 14 ? `${side.slice(0, 13)}…` : side)).join(' – ');
  }

  async function doubleClickTab(label) {
    await doubleClick(STRIP, shortLabel(label));
  }
});

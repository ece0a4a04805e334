// Dropdown menus in the real WebKit window stay attached to their triggers at
// 80 % and 130 %: WebKit reports element rectangles in other units than
// Chromium once the page is zoomed, so the browser suite alone cannot show it.

import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { startDevserver } from '../support/devserver.mjs';
import { startSession } from './driver.mjs';

const COACH = 'coach@demo.rallyscope.app';
const GAP = 8;
// Rectangles come in whole device pixels; a detached menu is off by tens.
const TOLERANCE = 1.5;

// Runs in the page: opens the menu of the trigger labelled `label` and, once its
// opening animation is over, reports both rectangles together with how many
// rectangle units one CSS pixel of the page is (a probe of known width).
const OPEN_AND_MEASURE = `
  const [label, done] = arguments;
  const trigger = document.querySelector('[aria-label="' + label + '"]');
  if (!trigger) { done({ error: 'no trigger ' + label }); return; }
  trigger.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true, button: 0, pointerType: 'mouse' }));
  trigger.click();
  const deadline = Date.now() + 5000;
  const check = () => {
    const menu = document.querySelector('[role="menu"]');
    if (menu && menu.getAnimations().length === 0) {
      const probe = document.createElement('div');
      probe.style.cssText = 'position:fixed;left:0;top:0;width:100px;height:1px;visibility:hidden';
      document.body.appendChild(probe);
      const unit = probe.getBoundingClientRect().width / 100;
      probe.remove();
      const box = (r) => ({ x: r.x, y: r.y, width: r.width, height: r.height });
      done({ menu: box(menu.getBoundingClientRect()), trigger: box(trigger.getBoundingClientRect()), unit });
    } else if (Date.now() > deadline) done({ error: 'menu did not open' });
    else setTimeout(check, 25);
  };
  check();`;

const CLOSE_MENU = `
  const done = arguments[0];
  document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
  document.querySelector('[role="menu"]')?.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
  const deadline = Date.now() + 5000;
  const check = () => (!document.querySelector('[role="menu"]') || Date.now() > deadline ? done(!document.querySelector('[role="menu"]')) : setTimeout(check, 25));
  check();`;

function assertAttached({ menu, trigger, unit, error }, side) {
  assert.equal(error, undefined, error);
  const near = (actual, expected, what) =>
    assert.ok(Math.abs(actual - expected) <= TOLERANCE, `${what}: ${actual.toFixed(1)}, expected ${expected.toFixed(1)}`);
  if (side === 'below') near(menu.y, trigger.y + trigger.height + GAP * unit, 'menu top');
  else near(menu.y + menu.height, trigger.y - GAP * unit, 'menu bottom');
  // Both menus are right-aligned with their triggers.
  near(menu.x + menu.width, trigger.x + trigger.width, 'menu right edge');
}

describe('dropdown menus in the real window', { timeout: 120_000 }, () => {
  let api;
  let session;

  before(async () => {
    api = await startDevserver();
    session = await startSession();
    const tokens = await api.mintSession(COACH);
    await session.storeTokens(tokens);
    await session.navigate('rs-app://localhost/app/home');
    // The frame's own bar controls stand in until the workspace arrives and puts its own there.
    assert.ok(
      await session.waitInPage(`document.querySelector('[role="tablist"][aria-label="Workspace tabs"]') && document.querySelector('[aria-label="Account"]')`, 15_000),
      'no account button in the workspace',
    );
  });

  after(async () => {
    await session?.close();
    await api?.dispose();
  });

  for (const scale of [80, 130]) {
    it(`keeps menus on their triggers at ${scale} %`, async () => {
      // The zoom shortcut, pressed until the status bar shows the scale.
      const reached = await session.executeAsync(
        `const [scale, done] = arguments;
         const label = () => document.querySelector('[aria-label^="App size "]')?.getAttribute('aria-label') ?? '';
         const deadline = Date.now() + 5000;
         const step = () => {
           const current = Number(label().replace(/\\D/g, ''));
           if (current === scale || Date.now() > deadline) { done(label()); return; }
           window.dispatchEvent(new KeyboardEvent('keydown', { key: current < scale ? '=' : '-', ctrlKey: true, bubbles: true }));
           setTimeout(step, 50);
         };
         step();`,
        [scale],
      );
      assert.equal(reached, `App size ${scale}%`);

      assertAttached(await session.executeAsync(OPEN_AND_MEASURE, ['Account']), 'below');
      assert.equal(await session.executeAsync(CLOSE_MENU), true);
      assertAttached(await session.executeAsync(OPEN_AND_MEASURE, [`App size ${scale}%`]), 'above');
      assert.equal(await session.executeAsync(CLOSE_MENU), true);
    });
  }
});

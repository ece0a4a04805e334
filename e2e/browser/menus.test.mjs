// Dropdown menus stay attached to their triggers at every UI scale, in
// Chromium: the account menu opens below its trigger at the top of the window,
// the app-size menu above its trigger in the status bar, both aligned with
// their trigger's right edge, with the 8 px gap and edge margin scaled with
// the page.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { browserSuite, signedInPage } from '../support/browserSuite.mjs';

const WIDE = { width: 1280, height: 800 };
const GAP = 8;
const EDGE = 8;
// Rectangles come in whole device pixels and a zoomed page lays out in
// fractions of them; a detached menu is off by tens of pixels.
const TOLERANCE = 1.5;

/** Presses the zoom shortcut until the status bar shows `scale`. */
async function setScale(page, scale) {
  const label = async () => (await page.locator('[aria-label^="App size "]').first().getAttribute('aria-label')) ?? '';
  for (let step = 0; step < 10 && (await label()) !== `App size ${scale}%`; step++) {
    const current = Number((await label()).replace(/\D/g, ''));
    await page.keyboard.press(current < scale ? 'Control+Equal' : 'Control+Minus');
    await page.locator(`[aria-label="App size ${current + (current < scale ? 10 : -10)}%"]`).waitFor({ state: 'attached' });
  }
  assert.equal(await label(), `App size ${scale}%`);
}

/** Measures the open menu, once its opening animation is over, and its trigger. */
async function measure(page, trigger) {
  const menu = page.getByRole('menu');
  await menu.waitFor();
  await page.waitForFunction(() => document.querySelector('[role="menu"]')?.getAnimations().length === 0);
  return { menu: await menu.boundingBox(), trigger: await trigger.boundingBox() };
}

// Found by label: a modal menu would hide the rest of the page from roles.
const byLabel = (page, label) => page.locator(`[aria-label="${label}"]`);

function assertNear(actual, expected, what) {
  assert.ok(Math.abs(actual - expected) <= TOLERANCE, `${what}: ${actual.toFixed(1)} px, expected ${expected.toFixed(1)} px`);
}

/** The right-aligned rule in screen pixels: every page length grows with the zoom. */
function assertAttached({ menu, trigger }, side, zoom) {
  const gap = GAP * zoom;
  if (side === 'below') assertNear(menu.y, trigger.y + trigger.height + gap, 'menu top');
  else assertNear(menu.y + menu.height, trigger.y - gap, 'menu bottom');
  const wanted = trigger.x + trigger.width - menu.width;
  const left = Math.max(EDGE * zoom, Math.min(wanted, WIDE.width - EDGE * zoom - menu.width));
  assertNear(menu.x, left, 'menu left');
}

describe('dropdown menus at every UI scale', { timeout: 180_000 }, () => {
  const suite = browserSuite();

  for (const scale of [80, 130]) {
    it(`stay attached to their triggers at ${scale} %`, async () => {
      const { context, page } = await signedInPage(suite, 'coach@demo.rallyscope.app', WIDE);
      await page.locator('[aria-label="App size 100%"]').waitFor({ state: 'attached' });
      // The frame's own bar controls stand in until the workspace arrives and puts its own there.
      await page.getByRole('tablist', { name: 'Workspace tabs' }).waitFor();
      await setScale(page, scale);
      const zoom = scale / 100;

      await byLabel(page, 'Account').click();
      assertAttached(await measure(page, byLabel(page, 'Account')), 'below', zoom);
      await page.keyboard.press('Escape');
      await page.getByRole('menu').waitFor({ state: 'detached' });

      await byLabel(page, `App size ${scale}%`).click();
      assertAttached(await measure(page, byLabel(page, `App size ${scale}%`)), 'above', zoom);

      // Changing the scale from the open menu moves its trigger; the menu follows.
      const next = scale === 80 ? 90 : 120;
      await page.getByRole('menu').getByRole('button', { name: scale === 80 ? 'Increase' : 'Decrease' }).click();
      await byLabel(page, `App size ${next}%`).waitFor({ state: 'attached' });
      assertAttached(await measure(page, byLabel(page, `App size ${next}%`)), 'above', next / 100);

      // Any scroll outside the menu closes it.
      await page.evaluate(() => document.dispatchEvent(new Event('scroll')));
      await page.getByRole('menu').waitFor({ state: 'detached' });
      await context.close();
    });
  }
});

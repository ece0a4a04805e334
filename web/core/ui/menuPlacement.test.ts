import { describe, expect, it } from 'vitest';
import { placeMenu, type MenuAlign, type MenuPlacement, type PageRect, type PageSize } from './menuPlacement';

const WINDOW: PageSize = { width: 1280, height: 800 };
const MENU: PageSize = { width: 200, height: 150 };

/** A 30 px tall, 80 px wide trigger with its top left corner at (left, top). */
const trigger = (left: number, top: number): PageRect => ({ left, top, right: left + 80, bottom: top + 30 });

describe('menu placement', () => {
  it.each<[string, PageRect, PageSize, PageSize, MenuAlign, MenuPlacement]>([
    ['below with a gap, left edges aligned', trigger(100, 100), MENU, WINDOW, 'start', { side: 'below', top: 138, left: 100, maxHeight: 598 }],
    ['right edges aligned for an end menu', trigger(400, 100), MENU, WINDOW, 'end', { side: 'below', top: 138, left: 280, maxHeight: 598 }],
    ['below with exactly 200 px left under the trigger', trigger(100, 570), MENU, WINDOW, 'start', { side: 'below', top: 608, left: 100, maxHeight: 128 }],
    ['above with 199 px left under the trigger', trigger(100, 571), MENU, WINDOW, 'start', { side: 'above', top: 413, left: 100, maxHeight: 563 }],
    ['above a trigger at the bottom, as tall as the room above', trigger(1100, 760), { width: 200, height: 900 }, WINDOW, 'end', { side: 'above', top: 0, left: 980, maxHeight: 752 }],
    ['below, a tall menu limited to the room down to the reserve', trigger(100, 100), { width: 200, height: 900 }, WINDOW, 'start', { side: 'below', top: 138, left: 100, maxHeight: 598 }],
    ['never shorter than 120 px, even in a low window', trigger(100, 60), MENU, { width: 1280, height: 280 }, 'start', { side: 'above', top: -68, left: 100, maxHeight: 120 }],
    ['kept 8 px inside the right edge', trigger(1200, 100), MENU, WINDOW, 'start', { side: 'below', top: 138, left: 1072, maxHeight: 598 }],
    ['kept 8 px inside the left edge', trigger(20, 100), MENU, WINDOW, 'end', { side: 'below', top: 138, left: 8, maxHeight: 598 }],
    ['a menu wider than the window keeps to the left edge', trigger(100, 100), { width: 1300, height: 150 }, WINDOW, 'start', { side: 'below', top: 138, left: 8, maxHeight: 598 }],
    // A 1280 × 800 window at 130 %: the page is 984.6 × 615.4 units large.
    ['in zoomed page units', trigger(884.6, 580), MENU, { width: 1280 / 1.3, height: 800 / 1.3 }, 'end', { side: 'above', top: 422, left: 764.6, maxHeight: 572 }],
  ])('%s', (_case, triggerRect, menu, viewport, align, expected) => {
    const placement = placeMenu(triggerRect, menu, viewport, align);
    expect(placement.side).toBe(expected.side);
    expect(placement.top).toBeCloseTo(expected.top, 6);
    expect(placement.left).toBeCloseTo(expected.left, 6);
    expect(placement.maxHeight).toBeCloseTo(expected.maxHeight, 6);
  });
});

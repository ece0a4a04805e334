import { describe, expect, it } from 'vitest';
import { placeContextMenu, placeSubmenu, type ContextMenuPlacement, type PagePoint } from './contextMenuPlacement';
import type { PageRect, PageSize } from './menuPlacement';

const WINDOW: PageSize = { width: 1280, height: 800 };
const MENU: PageSize = { width: 200, height: 150 };

describe('context menu placement', () => {
  it.each<[string, PagePoint, PageSize, PageSize, Omit<ContextMenuPlacement, 'maxHeight'>]>([
    ['at the pointer in open space', { x: 300, y: 200 }, MENU, WINDOW, { left: 300, top: 200 }],
    ['flipped left at the right edge', { x: 1100, y: 200 }, MENU, WINDOW, { left: 900, top: 200 }],
    ['at the pointer when it just fits the right margin', { x: 1072, y: 200 }, MENU, WINDOW, { left: 1072, top: 200 }],
    ['flipped up at the bottom edge', { x: 300, y: 700 }, MENU, WINDOW, { left: 300, top: 550 }],
    ['flipped both ways in the bottom right corner', { x: 1250, y: 780 }, MENU, WINDOW, { left: 1050, top: 630 }],
    ['kept inside the left margin', { x: 2, y: 200 }, MENU, WINDOW, { left: 8, top: 200 }],
    ['kept inside the top margin', { x: 300, y: 3 }, MENU, WINDOW, { left: 300, top: 8 }],
    ['a menu wider than the room on both sides keeps to the left margin', { x: 150, y: 200 }, { width: 1270, height: 150 }, WINDOW, { left: 8, top: 200 }],
    ['a menu taller than the window keeps to the top margin', { x: 300, y: 400 }, { width: 200, height: 1000 }, WINDOW, { left: 300, top: 8 }],
    ['in zoomed page units (130 %)', { x: 900, y: 560 }, MENU, { width: 1280 / 1.3, height: 800 / 1.3 }, { left: 700, top: 410 }],
  ])('%s', (_, point, menu, viewport, expected) => {
    const placement = placeContextMenu(point, menu, viewport);
    expect(placement.left).toBeCloseTo(expected.left, 6);
    expect(placement.top).toBeCloseTo(expected.top, 6);
    expect(placement.maxHeight).toBeCloseTo(viewport.height - 16, 6);
  });

  const item = (left: number, top: number): PageRect => ({ left, top, right: left + 200, bottom: top + 32 });

  it.each<[string, PageRect, PageSize, { side: 'left' | 'right'; left: number; top: number }]>([
    ['opens on the right with room there', item(300, 200), MENU, { side: 'right', left: 500, top: 200 }],
    ['opens on the left at the right edge', item(1000, 200), MENU, { side: 'left', left: 800, top: 200 }],
    ['is lifted to stay above the bottom margin', item(300, 700), MENU, { side: 'right', left: 500, top: 642 }],
    ['keeps right and inside when neither side has room', item(100, 200), { width: 1100, height: 150 }, { side: 'right', left: 172, top: 200 }],
  ])('a submenu %s', (_, itemRect, submenu, expected) => {
    expect(placeSubmenu(itemRect, submenu, WINDOW)).toMatchObject(expected);
  });
});

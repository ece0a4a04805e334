import { describe, expect, it } from 'vitest';
import { clampPanelOffset, homeBox } from './panelOffset';

// A 300 × 200 panel in the bottom right corner of a 1000 × 800 window.
const home = { left: 688, top: 562, right: 988, bottom: 762 };
const viewport = { width: 1000, height: 800 };

describe('dragging the tasks panel', () => {
  it.each([
    ['stays where it is dropped inside the window', { x: -300, y: -200 }, { x: -300, y: -200 }],
    ['stops at the right and bottom edges', { x: 50, y: 90 }, { x: 12, y: 38 }],
    ['stops at the left and top edges', { x: -900, y: -700 }, { x: -688, y: -562 }],
  ])('%s', (_case, offset, expected) => {
    expect(clampPanelOffset(offset, home, viewport)).toEqual(expected);
  });

  it('keeps the top left corner in view when the panel is bigger than the window', () => {
    expect(clampPanelOffset({ x: 100, y: 100 }, home, { width: 200, height: 150 })).toEqual({ x: -688, y: -562 });
  });

  it('finds where the panel sits without its offset', () => {
    expect(homeBox({ left: 400, top: 300, right: 700, bottom: 500 }, { x: -288, y: -262 })).toEqual(home);
  });
});

import { describe, expect, it } from 'vitest';
import { ROW_BLOCK, visibleRange } from './useRowWindow';

const ROW = 28;
const VIEW = 600;

describe('visibleRange', () => {
  it.each([
    { name: 'the top of a long list', top: 0, count: 400, expected: [0, 4 * ROW_BLOCK] },
    { name: 'a short list, all of it', top: 0, count: 5, expected: [0, 5] },
    { name: 'an empty list', top: 0, count: 0, expected: [0, 0] },
    { name: 'the middle, a block to spare each side', top: 100 * ROW, count: 400, expected: [88, 136] },
    { name: 'the end, cut at the last row', top: 400 * ROW - VIEW, count: 400, expected: [368, 400] },
    { name: 'a scroll position past the end (the list just shrank)', top: 900 * ROW, count: 400, expected: [400, 400] },
    { name: 'an overscrolled top', top: -50, count: 400, expected: [0, 4 * ROW_BLOCK] },
  ])('draws $name', ({ top, count, expected }) => {
    expect(visibleRange(top, VIEW, count, ROW)).toEqual(expected);
  });

  it('starts and ends on whole blocks away from the ends of the list', () => {
    for (let top = 0; top < 300 * ROW; top += 37) {
      const [first, last] = visibleRange(top, VIEW, 400, ROW);
      expect(first % ROW_BLOCK).toBe(0);
      expect(last % ROW_BLOCK).toBe(0);
    }
  });

  it('always covers the rows in view', () => {
    for (let top = 0; top <= 400 * ROW - VIEW; top += 13) {
      const [first, last] = visibleRange(top, VIEW, 400, ROW);
      expect(first * ROW).toBeLessThanOrEqual(top);
      expect(last * ROW).toBeGreaterThanOrEqual(Math.min(400 * ROW, top + VIEW));
    }
  });

  it('stays the same while the scroll stays within a block', () => {
    const start = 40 * ROW;
    const ranges = new Set<string>();
    for (let top = start; top < start + ROW_BLOCK * ROW; top += 4) ranges.add(visibleRange(top, VIEW, 400, ROW).join());
    // The view's two edges each cross one block boundary at most.
    expect(ranges.size).toBeLessThanOrEqual(3);
  });
});

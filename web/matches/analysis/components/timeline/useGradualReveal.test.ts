import { describe, expect, it } from 'vitest';
import { afterOpenChange, AT_ONCE, revealNext } from './useGradualReveal';

const ORDER = ['p1', 'p2', 'p3', 'p4', 'p5', 'p6'];
const ROWS: Record<string, number> = { p1: 10, p2: 12, p3: 30, p4: 5, p5: 8, p6: 9 };
const rowsOf = (id: string) => ROWS[id] ?? 0;
const set = (...ids: string[]) => new Set(ids);
const sorted = (ids: ReadonlySet<string>) => [...ids].sort();

describe('revealing open points a frame at a time', () => {
  it.each([
    { case: 'fills in list order until the budget is spent', open: ORDER, shown: [], budget: 25, next: ['p1', 'p2'] },
    { case: 'goes on after the points already showing', open: ORDER, shown: ['p1', 'p2'], budget: 40, next: ['p1', 'p2', 'p3', 'p4'] },
    { case: 'always takes the first waiting point, however long', open: ORDER, shown: ['p1', 'p2'], budget: 5, next: ['p1', 'p2', 'p3'] },
    { case: 'skips closed points and drops the ones closed since', open: ['p2', 'p5'], shown: ['p1', 'p2'], budget: 40, next: ['p2', 'p5'] },
    { case: 'stays put once every open point shows', open: ['p4'], shown: ['p4'], budget: 40, next: ['p4'] },
  ])('$case', ({ open, shown, budget, next }) => {
    expect(sorted(revealNext(ORDER, set(...open), set(...shown), rowsOf, budget))).toEqual(next);
  });
});

describe('a change of the open points', () => {
  const few = ORDER.slice(0, AT_ONCE);
  it.each([
    { case: 'shows a point opened on its own at once', previous: ['p1'], open: ['p1', 'p4'], shown: ['p1'], after: ['p1', 'p4'] },
    { case: 'shows a few opened together at once', previous: [], open: few, shown: [], after: [...few].sort() },
    { case: 'holds back a crowd opened together', previous: [], open: ORDER, shown: [], after: [] },
    { case: 'keeps what showed when a crowd joins it', previous: ['p1'], open: ORDER, shown: ['p1'], after: ['p1'] },
    { case: 'hides the points closed', previous: ORDER, open: ['p2'], shown: ['p1', 'p2', 'p3'], after: ['p2'] },
    { case: 'shows one opened while a crowd still waits', previous: ['p1', 'p2', 'p3', 'p4', 'p5'], open: ORDER, shown: ['p1'], after: ['p1', 'p6'] },
  ])('$case', ({ previous, open, shown, after }) => {
    expect(sorted(afterOpenChange(set(...previous), set(...open), set(...shown)))).toEqual(after);
  });
});

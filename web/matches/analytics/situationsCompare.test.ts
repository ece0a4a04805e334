import { describe, expect, it } from 'vitest';
import { baselineLine, compareSituations } from './situationsCompare';
import type { SituationsRecord } from './teamRecords';

const split = (label: string, win_pct: number, rallies: number) => ({ key: label.toLowerCase(), label, rallies, win_pct, delta: 0 });
const first: SituationsRecord = {
  total_rallies: 400,
  baseline_win_pct: 0.52,
  splits: [split('After a timeout', 0.6, 25), split('Fifth set', 0.5, 19)],
};
const second: SituationsRecord = {
  total_rallies: 380,
  baseline_win_pct: 0.48,
  splits: [split('Fifth set', 0.5, 40), split('After a substitution', 0.4, 30), split('After a timeout', 0.55, 20)],
};

describe('situations of two teams', () => {
  it('match situations by label, first team order then the second team’s others, marking the better win rate', () => {
    expect(compareSituations(first, second).map((row) => [row.label, row.better])).toEqual([
      ['After a timeout', 'first'],
      ['Fifth set', null],
      ['After a substitution', null],
    ]);
  });

  it('give each side its win rate, rallies and small-sample mark, none for a side that never met the situation', () => {
    const rows = compareSituations(first, second);
    expect(rows[1]!.sides).toEqual([
      { winPct: '50.0%', rallies: '19 rallies', smallSample: true },
      { winPct: '50.0%', rallies: '40 rallies', smallSample: false },
    ]);
    expect(rows[2]!.sides[0]).toBeNull();
  });

  it('have no rows when neither team met a situation', () => {
    expect(compareSituations({ ...first, splits: [] }, null)).toEqual([]);
  });

  it.each([
    ['a team with rallies', first, '52.0% baseline · 400 rallies'],
    ['a team without data', null, null],
  ])('card line of %s', (_case, record, line) => {
    expect(baselineLine(record)).toBe(line);
  });
});

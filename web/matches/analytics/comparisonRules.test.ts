import { describe, expect, it } from 'vitest';
import type { ComparisonSide } from './api/editionAnalyticsApi';
import { comparisonRows, sideSummary, sidesInOrder } from './comparisonRules';

const side = (team_id: string, rates: Partial<ComparisonSide> = {}): ComparisonSide => ({
  team_id,
  matches: 3,
  total: 90,
  efficiency: null,
  error_pct: null,
  positive_pct: null,
  ace_pct: null,
  kill_pct: null,
  ...rates,
});

describe('team comparison', () => {
  it.each([
    ['a lower error rate is better', { error_pct: 0.12 }, { error_pct: 0.09 }, 'Error %', 'second'],
    ['a higher positive rate is better', { positive_pct: 0.4 }, { positive_pct: 0.3 }, 'Positive %', 'first'],
    ['a higher efficiency is better', { efficiency: -0.05 }, { efficiency: 0.1 }, 'Efficiency', 'second'],
    ['a tie highlights neither', { kill_pct: 0.45 }, { kill_pct: 0.45 }, 'Kill %', null],
    ['a missing side highlights neither', { ace_pct: 0.1 }, {}, 'Ace %', null],
  ] as const)('%s', (_case, a, b, label, better) => {
    const row = comparisonRows(side('t1', a), side('t2', b)).find((candidate) => candidate.label === label);
    expect(row?.better).toBe(better);
  });

  it('shows a rate only when a side has it, efficiency always', () => {
    const rows = comparisonRows(side('t1', { error_pct: 0.1, kill_pct: 0.5 }), side('t2'));
    expect(rows.map((row) => row.label)).toEqual(['Error %', 'Kill %', 'Efficiency']);
    expect(rows[2]!.values).toEqual([null, null]);
  });

  it('puts the sides in the order the teams were chosen, null for one the answer lacks', () => {
    const [first, second] = sidesInOrder([side('t2'), side('t1')], ['t1', 't2']);
    expect([first?.team_id, second?.team_id]).toEqual(['t1', 't2']);
    expect(sidesInOrder([side('t2')], ['t1', 't2'])[0]).toBeNull();
  });

  it.each([
    [1, 30, '1 match · 30 actions'],
    [12, 410, '12 matches · 410 actions'],
    [0, 0, '0 matches · 0 actions'],
  ])('summarises %i matches and %i actions', (matches, total, text) => {
    expect(sideSummary(side('t1', { matches, total }))).toBe(text);
  });
});

import { describe, expect, it } from 'vitest';
import type { PcaEntry, PpsEntry } from './api/editionAnalyticsApi';
import { pcaChips, pcaTotal, ppsGroups } from './ratingRules';

const pca = (counts: Partial<PcaEntry>): PcaEntry => ({
  rank: 1,
  team_id: 't1',
  player_number: 4,
  player_name: 'Rossi',
  role: 'OH',
  kills: 0,
  set_assists: 0,
  first_touch: 0,
  aces: 0,
  blocks: 0,
  pca: 0,
  ...counts,
});

const pps = (player_number: number, role: string, score: number): PpsEntry => ({
  rank: 0,
  team_id: 't1',
  player_number,
  player_name: `#${player_number}`,
  role,
  total: 50,
  pps: score,
});

describe('point creation', () => {
  it('totals the five counts and shows a chip for each above zero', () => {
    const entry = pca({ kills: 12, set_assists: 0, first_touch: 5, aces: 2, blocks: 1 });
    expect(pcaTotal(entry)).toBe(20);
    expect(pcaChips(entry)).toEqual([
      { label: 'K', count: 12 },
      { label: '1T', count: 5 },
      { label: 'ACE', count: 2 },
      { label: 'BLK', count: 1 },
    ]);
  });

  it('a player without counts has no chips and a zero total', () => {
    expect(pcaChips(pca({}))).toEqual([]);
    expect(pcaTotal(pca({}))).toBe(0);
  });
});

describe('performance score groups', () => {
  it('orders setter, libero, OH, MB, OPP, field, then other roles alphabetically, numbering within each', () => {
    const groups = ppsGroups([
      pps(1, 'OPP', 60),
      pps(2, '', 40),
      pps(3, 'setter', 70),
      pps(4, 'MB', 55),
      pps(5, 'libero', 65),
      pps(6, 'OH', 50),
      pps(7, 'OH', 58),
      pps(8, 'universal', 45),
      pps(9, 'field', 41),
      pps(10, 'back', 30),
    ]);
    expect(groups.map((group) => group.role)).toEqual(['setter', 'libero', 'OH', 'MB', 'OPP', 'field', 'back', 'universal']);
    expect(groups[2]!.rows.map((row) => [row.number, row.entry.player_number])).toEqual([
      [1, 7],
      [2, 6],
    ]);
    expect(groups[5]!.rows.map((row) => [row.number, row.entry.player_number])).toEqual([
      [1, 9],
      [2, 2],
    ]);
  });

  it('has no groups without entries', () => {
    expect(ppsGroups([])).toEqual([]);
  });
});

import { describe, expect, it } from 'vitest';
import { attackZonesOf, situationsOf, startingLineupOf } from './teamRecords';

describe('team panel records', () => {
  it.each([
    ['missing', undefined],
    ['not an object', 'none'],
    ['without a set', { total_sets: 0, by_zone: [] }],
  ])('give no starting lineup when %s', (_case, value) => {
    expect(startingLineupOf(value)).toBeNull();
  });

  it('read a starting lineup, dropping entries that are not records', () => {
    expect(
      startingLineupOf({
        total_sets: 2,
        by_zone: [{ key: 'Z1', count: 2, pct: 1 }, 'junk'],
        by_setter: [{ key: '#7', count: 2, pct: 1, player_name: 'Rossi', role: 'setter', by_zone: [{ key: 'Z4', count: 2, pct: 1 }] }],
      }),
    ).toEqual({
      total_sets: 2,
      by_zone: [{ key: 'Z1', count: 2, pct: 1, player_name: null }],
      by_row: [],
      by_setter: [
        {
          key: '#7',
          count: 2,
          pct: 1,
          player_name: 'Rossi',
          role: 'setter',
          by_zone: [{ key: 'Z4', count: 2, pct: 1, player_name: null }],
          by_row: [],
        },
      ],
    });
  });

  it('give situations only with rallies', () => {
    expect(situationsOf({ total_rallies: 0, splits: [] })).toBeNull();
    expect(situationsOf({ total_rallies: 40, baseline_win_pct: 0.5, splits: [{ key: 'clutch', label: 'Clutch', rallies: 6, win_pct: 0.6 }] })).toEqual({
      total_rallies: 40,
      baseline_win_pct: 0.5,
      splits: [{ key: 'clutch', label: 'Clutch', rallies: 6, win_pct: 0.6, delta: 0 }],
    });
  });

  it('give attack zones only with a cell in either list', () => {
    expect(attackZonesOf({ total_attacks: 0, by_origin: [], by_target: [] })).toBeNull();
    expect(attackZonesOf({ total_attacks: 3, by_origin: [], by_target: [{ zone: 5, attempts: 3, kill_pct: 0.3333 }] })).toEqual({
      total_attacks: 3,
      by_origin: [],
      by_target: [{ zone: 5, attempts: 3, kill_pct: 0.3333 }],
    });
    expect(attackZonesOf({ total_attacks: 1, sde: 0.5, by_origin: [{ zone: 4, attempts: 1, kill_pct: 1 }] })?.sde).toBe(0.5);
  });
});

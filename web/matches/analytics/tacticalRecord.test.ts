import { describe, expect, it } from 'vitest';
import { tacticalOf } from './tacticalRecord';

describe('tactical record', () => {
  it.each([
    ['missing', undefined],
    ['a list', []],
    ['without a rally', { total_rallies: 0, by_rotation: [] }],
  ])('is absent when %s', (_case, value) => {
    expect(tacticalOf(value)).toBeNull();
  });

  it('reads a half-filled answer with zeroes, a zone label from the setter zone, and skips rows that are not records', () => {
    expect(tacticalOf({ total_rallies: 12, so_pct: 0.5, by_rotation: [{ setter_zone: 4, rallies: 12, point_diff: -2 }, 7] })).toEqual({
      total_rallies: 12,
      so_pct: 0.5,
      fbso_pct: 0,
      bp_pct: 0,
      by_rotation: [{ setter_zone: 4, zone: 'Z4', so_pct: 0, fbso_pct: 0, bp_pct: 0, point_diff: -2, rallies: 12 }],
    });
  });
});

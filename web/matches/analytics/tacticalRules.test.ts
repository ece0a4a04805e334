import { describe, expect, it } from 'vitest';
import type { RotationFigures, TacticalRecord } from './tacticalRecord';
import { courtZones, rotationRows } from './tacticalRules';

const rotation = (setter_zone: number, point_diff: number, rallies = 30, so_pct = 0.6): RotationFigures => ({
  setter_zone,
  zone: `Z${setter_zone}`,
  so_pct,
  fbso_pct: 0.4,
  bp_pct: 0.3,
  point_diff,
  rallies,
});
const record = (...by_rotation: RotationFigures[]): TacticalRecord => ({ total_rallies: 100, so_pct: 0.6, fbso_pct: 0.4, bp_pct: 0.3, by_rotation });

describe('rotation table rows', () => {
  it.each([
    ['a single rotation tints nothing', [rotation(1, 5)], [null]],
    ['every rotation level tints nothing', [rotation(1, 2), rotation(2, 2)], [null, null]],
    ['the highest and lowest point difference', [rotation(1, 3), rotation(2, -4), rotation(3, 0)], ['best', 'worst', null]],
    ['shared extremes tint every row that has them', [rotation(1, 3), rotation(2, 3), rotation(3, -1)], ['best', 'best', 'worst']],
  ])('%s', (_case, rotations, tints) => {
    expect(rotationRows(record(...rotations)).map((row) => row.tint)).toEqual(tints);
  });

  it.each([
    [4, 19, '+4', 'positive', '19 rallies', true],
    [0, 20, '0', 'neutral', '20 rallies', false],
    [-3, 1, '-3', 'negative', '1 rally', true],
  ])('point difference %i over %i rallies reads %s, tone %s, %s, small sample %s', (diff, rallies, rei, tone, text, small) => {
    const [row] = rotationRows(record(rotation(2, diff, rallies)));
    expect(row).toMatchObject({ rei, reiTone: tone, rallies: text, smallSample: small });
  });

  it('orders rows by setter zone', () => {
    expect(rotationRows(record(rotation(6, 0), rotation(1, 0), rotation(4, 0))).map((row) => row.rotation.zone)).toEqual(['Z1', 'Z4', 'Z6']);
  });
});

describe('setter zone court', () => {
  it('places the zones front row 4 3 2, back row 5 6 1, with REI and side-out where the team had the rotation', () => {
    const court = courtZones(rotationRows(record(rotation(1, 2, 30, 0.655), rotation(3, -1, 30, 0.5))));
    expect(court.map((line) => line.map((cell) => cell.zone))).toEqual([
      [4, 3, 2],
      [5, 6, 1],
    ]);
    expect(court[1]![2]).toMatchObject({ zone: 1, sideOut: '65.5% SO', row: { rei: '+2' } });
    expect(court[0]![1]).toMatchObject({ zone: 3, sideOut: '50.0% SO', row: { rei: '-1' } });
    expect(court[0]![0]).toEqual({ zone: 4, row: null, sideOut: null });
  });
});

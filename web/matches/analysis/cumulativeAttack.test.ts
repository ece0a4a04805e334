import { describe, expect, it } from 'vitest';
import type { DecoratedAction } from '../scout/types';
import { attackTrend, cumulativeAttackOfChart, cumulativeAttackOfSet, receivedCleanly } from './cumulativeAttack';
import { rally, STUTTGART_SETS } from './fixtures/scoutFixture';

function byPoint(actions: readonly DecoratedAction[]): Map<string, DecoratedAction[]> {
  const groups = new Map<string, DecoratedAction[]>();
  for (const action of actions) groups.set(action.point_id, [...(groups.get(action.point_id) ?? []), action]);
  return groups;
}

describe('running attack efficiency of a real set', () => {
  // Counted by hand from fixtures/scout/stuttgart-schwerin-2018.dvw, set 1
  // ([3SCOUT] lines 68–414): rallies end at the point lines ("*p", "ap"); a
  // side received cleanly when its first reception follows a serve that is
  // not "/", and its first attack after that is a reception attack:
  //   home RA 15 attacks, 6 kills, 2 errors, 0 blocked; TA 19, 7, 1, 1
  //   away RA 19 attacks, 6 kills, 2 errors, 2 blocked; TA 14, 7, 1, 0
  it('ends the set with the hand-counted buckets', () => {
    const set = STUTTGART_SETS[0]!;
    const chart = cumulativeAttackOfSet(set.points, byPoint(set.actions));
    const last = chart.get(set.points.at(-1)!.id)!;
    expect(last.home.ra).toBeCloseTo((4 / 15) * 100);
    expect(last.home.t).toBeCloseTo((5 / 19) * 100);
    expect(last.away.ra).toBeCloseTo((2 / 19) * 100);
    expect(last.away.t).toBeCloseTo((6 / 14) * 100);
    expect(chart.size).toBe(set.points.length);
  });
});

describe('reception attacks and transition attacks', () => {
  const efficiencyOf = (points: DecoratedAction[][]) => {
    const ids = points.map((actions) => ({ id: actions[0]!.point_id }));
    const chart = cumulativeAttackOfSet(ids, byPoint(points.flat()));
    return ids.map((point) => chart.get(point.id));
  };

  it.each<[string, string[], object]>([
    ['the first attack after a clean reception is a reception attack, the rest transition', ['*01S+', 'a06R+', 'a10E+', 'a03A#', '*05D+', '*02E+', '*07A#', 'a09D-', 'a10E-', 'a03A='], { away: { ra: 100, t: -100 }, home: { ra: 0, t: 100 } }],
    ['a point whose first action is a reception never makes a reception attack', ['a06R#', 'a10E+', 'a03A#'], { away: { ra: 0, t: 100 } }],
    ['a reception after a "/" serve makes the following attack a transition attack', ['*01S/', 'a06R/', 'a03A#'], { away: { ra: 0, t: 100 } }],
    ['a break-point attack is a transition attack', ['*01S+', 'a06R+', 'a03A#BP'], { away: { ra: 0, t: 100 } }],
    ['a blocked reception attack counts against it', ['*01S+', 'a06R+', 'a10E+', 'a03A/'], { away: { ra: -100, t: 0 } }],
  ])('%s', (_case, codes, expected) => {
    expect(efficiencyOf([rally('p1', codes)])[0]).toMatchObject(expected);
  });

  it('buckets carry on from point to point', () => {
    const [first, second] = efficiencyOf([
      rally('p1', ['*01S+', 'a06R+', 'a10E+', 'a03A#']),
      rally('p2', ['*01S+', 'a06R+', 'a10E+', 'a03A=', '*05D+', '*07A-']),
    ]);
    expect(first).toEqual({ home: { ra: 0, t: 0 }, away: { ra: 100, t: 0 } });
    expect(second).toEqual({ home: { ra: 0, t: 0 }, away: { ra: 0, t: 0 } });
  });

  it.each<[string, string[], boolean]>([
    ['after a scouted serve', ['*01S+', 'a06R+'], true],
    ['as the first touch', ['a06R+'], false],
    ['after a serve that forced an overpass', ['*01S/', 'a06R/'], false],
    ['with no serve just before', ['*01S+', '*02B+', 'a06R+'], false],
  ])('a reception %s is clean: %s', (_case, codes, clean) => {
    expect(receivedCleanly(rally('p', codes), 'away')).toBe(clean);
  });
});

describe('match scope and trends', () => {
  it('reads the server chart by point', () => {
    const chart = cumulativeAttackOfChart([{ point_id: 'p9', home: { ra: 40, t: 20 }, away: { ra: 10, t: 0 } }]);
    expect(chart.get('p9')).toEqual({ home: { ra: 40, t: 20 }, away: { ra: 10, t: 0 } });
  });

  it.each<[number, number | undefined, string]>([
    [50, undefined, ''],
    [50.6, 50, 'up'],
    [50.5, 50, ''],
    [49.4, 50, 'down'],
    [49.5, 50, ''],
  ])('%d after %s gives "%s"', (value, previous, trend) => {
    expect(attackTrend(value, previous)).toBe(trend);
  });
});

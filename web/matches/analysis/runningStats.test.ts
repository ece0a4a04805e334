import { describe, expect, it } from 'vitest';
import type { DecoratedAction } from '../scout/types';
import { rally, STUTTGART_SETS } from './fixtures/scoutFixture';
import { computeRunningStats, runningStatsOf, snapshotRates, type RunningKind, type RunningSnapshot, type RunningStats } from './runningStats';

// Expectations for the real sets were counted by hand from
// fixtures/scout/stuttgart-schwerin-2018.dvw, whose [3SCOUT] lines 68–414 are
// set 1 and 415–775 set 2. Attacks, serves and receptions of one player:
//   awk 'NR>=68 && NR<=414' FILE | grep -a '^\*07A' | cut -c1-6
// ("*" home, "a" away, then jersey, skill, tempo, result symbol). Setter
// counts walk the same lines with awk: a serve starts a rally; the other
// team's reception as the 2nd touch with # + or ! arms its set as the 3rd
// touch; that team's next attack feeds the setter.

const [SET_1, SET_2] = STUTTGART_SETS.map((set) => set.actions) as [DecoratedAction[], DecoratedAction[]];

/** The snapshot after the player's last action of that kind in the lists. */
function lastOf(stats: RunningStats, kind: RunningKind, actions: readonly DecoratedAction[], team: string, jersey: number, skill: string) {
  const mine = actions.filter((a) => a.team === team && a.player_number === jersey && a._skill_abbr === skill && stats[kind].has(a.id));
  return stats[kind].get(mine.at(-1)!.id);
}

describe('running statistics of a real match', () => {
  const setScope1 = computeRunningStats([SET_1], 'set');
  const matchScope = computeRunningStats([SET_1, SET_2], 'match');
  const setScope2 = computeRunningStats([SET_2], 'set');

  it.each<[string, RunningStats, RunningKind, DecoratedAction[], string, number, string, object]>([
    ['home #7 attacks, set 1', setScope1, 'attack', SET_1, 'home', 7, 'A', { total: 11, good: 3, errors: 1, blocks: 1, last: ['-', '#', '=', '/', '-'] }],
    ['away #3 attacks, set 1', setScope1, 'attack', SET_1, 'away', 3, 'A', { total: 11, good: 3, errors: 1, blocks: 2, last: ['-', '!', '=', '-', '#'] }],
    ['away #12 attacks, set 1', setScope1, 'attack', SET_1, 'away', 12, 'A', { total: 4, good: 4, errors: 0, blocks: 0, last: ['#', '#', '#', '#'] }],
    ['home #7 attacks carry into set 2 in match scope', matchScope, 'attack', SET_2, 'home', 7, 'A', { total: 17, good: 6, errors: 1, blocks: 1, last: ['-', '#', '-', '#', '#'] }],
    ['home #7 attacks start afresh in set scope', setScope2, 'attack', SET_2, 'home', 7, 'A', { total: 6, good: 3, errors: 0, blocks: 0 }],
    ['away #12 attacks through set 2', matchScope, 'attack', SET_2, 'away', 12, 'A', { total: 7, good: 6, last: ['#', '#', '#', '#', '-'] }],
    ['home #17 serves, set 1', setScope1, 'serve', SET_1, 'home', 17, 'S', { total: 3, good: 0, positives: 0, errors: 2, last: ['-', '=', '='] }],
    ['away #6 serves, set 1', setScope1, 'serve', SET_1, 'away', 6, 'S', { total: 7, good: 0, positives: 1, errors: 0, last: ['!', '!', '+', '-', '-'] }],
    ['away #6 receptions, set 1', setScope1, 'reception', SET_1, 'away', 6, 'R', { total: 4, good: 2, errors: 0, last: ['+', '+', '!', '-'] }],
    ['home setter #2, set 1', setScope1, 'setter', SET_1, 'home', 2, 'E', { total: 13, good: 6, errors: 2, blocks: 0, last: ['#', '-', '#', '=', '#'], trend: 'up' }],
    ['away setter #10, set 1', setScope1, 'setter', SET_1, 'away', 10, 'E', { total: 9, good: 3, errors: 0, blocks: 2, last: ['#', '#', '#', '-', '-'], trend: 'up' }],
  ])('%s', (_case, stats, kind, actions, team, jersey, skill, expected) => {
    expect(lastOf(stats, kind, actions, team, jersey, skill)).toMatchObject(expected);
  });

  it('serves and receptions start afresh in every set, also in match scope', () => {
    const firstServe = SET_2.find((a) => a._skill_abbr === 'S')!;
    expect(matchScope.serve.get(firstServe.id)).toMatchObject({ total: 1 });
  });

  it('computes a set once while its action lists stay the same', () => {
    expect(runningStatsOf([SET_1, SET_2], 'match')).toBe(runningStatsOf([SET_1, SET_2], 'match'));
    expect(runningStatsOf([SET_1], 'match')).not.toBe(runningStatsOf([SET_1, SET_2], 'match'));
  });
});

describe('running statistics edge cases', () => {
  const setterOf = (actions: DecoratedAction[]) => computeRunningStats([actions], 'set').setter;

  it("a player's sixth attack drops the first symbol", () => {
    const actions = rally('p1', ['*07A!', '*07A-', '*07A+', '*07A-', '*07A#', '*07A#']);
    const stats = computeRunningStats([actions], 'set').attack;
    expect(stats.get(actions[4]!.id)!.last).toEqual(['!', '-', '+', '-', '#']);
    expect(stats.get(actions[5]!.id)!.last).toEqual(['-', '+', '-', '#', '#']);
  });

  it('an action without a result adds "?"', () => {
    const actions = rally('p1', ['a05S', 'a05S#']);
    expect(computeRunningStats([actions], 'set').serve.get(actions[1]!.id)).toMatchObject({ total: 2, good: 1, last: ['?', '#'] });
  });

  it.each<[string, string[], number | null, object | undefined]>([
    ['a good reception and a set at index 2 feed the setter', ['*01S+', 'a06R+', 'a10E+', 'a03A#'], 2, { total: 1, good: 1, trend: 'up' }],
    ['a poor ("!") reception still counts as good', ['*01S+', 'a06R!', 'a10E+', 'a03A='], 2, { total: 1, errors: 1, trend: 'down' }],
    ['a bad reception does not', ['*01S+', 'a06R-', 'a10E+', 'a03A#'], 2, undefined],
    ['a set at index 3 never feeds', ['*01S+', 'a06R#', 'a09D+', 'a10E+', 'a03A#'], 3, undefined],
    ['a break-point attack after a good reception does not count', ['*01S+', 'a06R#', 'a10E+', 'a03A#BP'], 2, { total: 0 }],
    ['a blocked attack turns the trend down', ['*01S+', 'a06R#', 'a10E+', 'a03A/'], 2, { total: 1, blocks: 1, trend: 'down' }],
  ])('%s', (_case, codes, setAt, expected) => {
    const actions = rally('p1', codes);
    const set = actions.find((a) => a.action_index === setAt);
    expect(setterOf(actions).get(set!.id)).toEqual(expected && expect.objectContaining(expected));
  });

  it('a serve by the other team clears the waiting setter of the receiving team', () => {
    const actions = [...rally('p1', ['*01S+', 'a06R#', 'a10E+']), ...rally('p2', ['*01S-', 'a03A#'])];
    expect(setterOf(actions).get(actions[2]!.id)).toMatchObject({ total: 0 });
  });

  type Counts = Pick<RunningSnapshot, 'total' | 'good' | 'errors' | 'blocks' | 'positives'>;
  it.each<[RunningKind, Counts, object]>([
    ['attack', { total: 10, good: 5, errors: 1, blocks: 2, positives: 0 }, { efficiency: 0.2 }],
    ['serve', { total: 10, good: 2, positives: 3, errors: 1, blocks: 0 }, { efficiency: 0.4, ace: 0.2 }],
    ['reception', { total: 4, good: 3, errors: 1, positives: 0, blocks: 0 }, { efficiency: 0.5, positive: 0.75 }],
    ['setter', { total: 4, good: 1, errors: 0, positives: 0, blocks: 0 }, { kill: 0.25 }],
    ['attack', { total: 0, good: 0, errors: 0, blocks: 0, positives: 0 }, { efficiency: 0 }],
  ])('%s rates', (kind, counts, rates) => {
    expect(snapshotRates(kind, { ...counts, last: [], trend: '' })).toEqual(rates);
  });
});

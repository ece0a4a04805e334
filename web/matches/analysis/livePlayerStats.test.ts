import { describe, expect, it } from 'vitest';
import type { PlayerStatsRow } from '../analytics/types';
import type { ScoutAction, Side } from '../scout/types';
import { statsRow } from './components/players/statsRowFixture';
import { rally } from './fixtures/scoutFixture';
import { livePlayerStats, pcaScore, ppsScore, serveGrade, spiScore, type PcaCredits } from './livePlayerStats';

// Rallies are written as scout lines start: "*07S#" is a home ace by 7, "a04R-" a poor away pass.
const TEAMS = { home: 'th', away: 'ta' };
const statsOf = (actions: ScoutAction[]) => livePlayerStats(actions, 'm1', TEAMS);
const playerOf = (actions: ScoutAction[], team: string, jersey: number) =>
  statsOf(actions).find((entry) => entry.team_id === team && entry.player_number === jersey);
const rowOf = (actions: ScoutAction[], team: string, jersey: number, skill: string) =>
  playerOf(actions, team, jersey)?.rows.find((row) => row.skill === skill);

const credits = (counts: Partial<PcaCredits>): PcaCredits => ({ kills: 0, setAssists: 0, firstTouches: 0, aces: 0, blocks: 0, ...counts });

describe('rows per player and skill', () => {
  const actions = [
    ...rally('p1', ['*07S#']),
    // Scout files spell their words in any case and with stray blanks.
    ...rally('p2', ['*07S+', 'a04R-', 'a09E+', 'a11A/', '*03B#']).map((action, index) =>
      index === 0 ? { ...action, skill: 'Service', result_action: 'Plus ' } : action,
    ),
    ...rally('p3', ['*07S/', 'a04R/', '*12A#']),
    ...rally('p4', ['*07S=']),
    ...rally('p5', ['a02S!', '*05R#', '*09E=', '*12A=', 'a01B/', 'a06D+', 'a06F+']),
  ];

  it.each<[string, string, number, string, Partial<PlayerStatsRow> | undefined]>([
    // Aces and positives on #, positives on + and /, errors on =.
    ['a server', 'th', 7, 'serve', { total: 4, aces: 1, positives: 3, errors: 1, positive_pct: 0.75, error_pct: 0.25 }],
    // Positives on # and +, errors on = and /.
    ['a receiver', 'ta', 4, 'reception', { total: 2, positives: 0, errors: 1, positive_pct: 0, error_pct: 0.5 }],
    ['a receiver with a perfect pass', 'th', 5, 'reception', { total: 1, positives: 1, errors: 0, positive_pct: 1 }],
    ['a setter', 'ta', 9, 'set', { total: 1, positives: 1, errors: 0 }],
    ['a setter with an error', 'th', 9, 'set', { total: 1, positives: 0, errors: 1, error_pct: 1 }],
    // Kills on #, errors on =, blocked on /; the kill rate is the positive rate.
    ['an attacker', 'th', 12, 'attack', { total: 2, kills: 1, errors: 1, blocks: 0, positive_pct: 0.5, error_pct: 0.5 }],
    ['the same attacker after reception', 'th', 12, 'attack_ra', { total: 1, kills: 0, errors: 1 }],
    ['the same attacker in transition', 'th', 12, 'attack_ta', { total: 1, kills: 1, errors: 0, positive_pct: 1 }],
    ['a blocked attacker', 'ta', 11, 'attack', { total: 1, kills: 0, errors: 0, blocks: 1 }],
    // Kill blocks on #, errors on = and /.
    ['a blocker', 'th', 3, 'block', { total: 1, kills: 1, errors: 0, positive_pct: 1 }],
    ['a blocker who was tooled', 'ta', 1, 'block', { total: 1, kills: 0, errors: 1 }],
    ['a digger, who has no dig row', 'ta', 6, 'dig', undefined],
    ['nor a free ball row', 'ta', 6, 'freeball', undefined],
  ])('count %s', (_case, team, jersey, skill, expected) => {
    const row = rowOf(actions, team, jersey, skill);
    if (expected === undefined) expect(row).toBeUndefined();
    else expect(row).toMatchObject({ match_id: 'm1', set_number: 0, ...expected });
  });

  it('name the teams by the ids given', () => {
    expect(new Set(statsOf(actions).map((entry) => entry.team_id))).toEqual(new Set(['th', 'ta']));
    expect(livePlayerStats(actions, 'm1', { home: 'home', away: 'away' }).some((entry) => entry.team_id === 'home')).toBe(true);
  });

  it('leave out touches without a team or a jersey', () => {
    const [noJersey, noTeam] = rally('p9', ['*07S+', 'a04R+']);
    const stray = [{ ...noJersey!, player_number: Number.NaN }, { ...noTeam!, team: '' as Side }];
    expect(statsOf(stray)).toEqual([]);
  });
});

describe('PCA', () => {
  it.each([
    // The two cases of the edge list: four credits are too few; a fifth, a block, gives 0.7 × 3 + 0.1 + 1.
    ['4 credits', credits({ kills: 3, firstTouches: 1 }), undefined],
    ['5 credits with a block', credits({ kills: 3, firstTouches: 1, blocks: 1 }), 3.2],
    ['5 set assists', credits({ setAssists: 5 }), 1],
    ['aces and kills', credits({ kills: 1, aces: 4 }), 4.7],
  ])('of %s', (_case, counts, expected) => {
    expect(pcaScore(counts)).toBe(expected);
  });

  // Home 10 kills three times after pass by 5 and set by 9; away 2 digs and 8 sets once in between.
  const killRally = ['a01S+', '*05R+', '*09E+', '*10A#'];
  const transitionKill = ['*04S+', 'a06R+', 'a08E+', 'a11A+', '*02D+', '*09E+', '*03E+', '*10A#'];

  it('credits the kill, the set just before it and the first touch of the same run', () => {
    const actions = [
      ...rally('k1', killRally),
      // The attack is dug, returned, and killed in transition: the first touch is the dig, the set is the last one.
      ...rally('k2', transitionKill),
      // The first attack's kill grade is overtaken by a later scoring touch: only the last counts.
      ...rally('k3', ['*04S+', 'a06R+', 'a11A#', '*01B#']),
      ...rally('k4', killRally),
      ...rally('k5', killRally),
      ...rally('k6', ['*04S#']),
    ];
    const stats = statsOf(actions);
    const pca = (team: string, jersey: number) => stats.find((entry) => entry.team_id === team && entry.player_number === jersey)?.pca;
    // 4 kills → 4 credits: no PCA for the attacker until one more.
    expect(pca('th', 10)).toBeUndefined();
    const withAce = statsOf([...actions, ...rally('k7', ['*10S#'])]);
    expect(withAce.find((entry) => entry.player_number === 10 && entry.team_id === 'th')?.pca).toBe(3.8);
    // Setter 9: three assists in k1, k4, k5; 3 is the nearest setter in k2.
    const setterRun = [...actions, ...rally('k8', killRally), ...rally('k9', killRally)];
    expect(statsOf(setterRun).find((entry) => entry.player_number === 9 && entry.team_id === 'th')?.pca).toBe(1);
    // The opponent's reception before the home dig starts nothing for home, and the blocked kill credits nobody.
    expect(pca('ta', 11)).toBeUndefined();
  });

  it('credits the first touch of the run to the digger, never to the other side\'s passer', () => {
    const actions = ['t1', 't2', 't3', 't4', 't5'].flatMap((point) => rally(point, transitionKill));
    const stats = statsOf(actions);
    const pca = (team: string, jersey: number) => stats.find((entry) => entry.team_id === team && entry.player_number === jersey)?.pca;
    expect(pca('th', 2)).toBe(0.5);
    expect(pca('th', 3)).toBe(1);
    expect(pca('th', 9)).toBeUndefined();
    expect(pca('ta', 6)).toBeUndefined();
  });
});

describe('SPI', () => {
  it.each([
    ['an ace', 'double-plus', 'minus', 'ace'],
    ['an ace without reception', 'double-plus', undefined, 'ace'],
    ['a reception error', 'plus', 'double-minus', 'ace'],
    ['an overpass', 'minus', 'slash', 'overpass'],
    ['a poor pass', 'plus', 'minus', 'poor'],
    ['a medium pass', 'plus', 'exclamation', 'medium'],
    ['a good pass', 'plus', 'plus', 'good'],
    ['a perfect pass', 'plus', 'double-plus', 'perfect'],
    ['a serve without reception that is no ace', 'plus', undefined, undefined],
    ['a service error, even when a reception was written', 'double-minus', 'double-minus', undefined],
  ])('grades %s', (_case, serve, reception, expected) => {
    expect(serveGrade(serve, reception)).toBe(expected);
  });

  it('needs five graded serves', () => {
    expect(spiScore(2.4, 4)).toBeUndefined();
    expect(spiScore(2.4, 5)).toBe(48);
  });

  it('averages the server\'s graded serves and skips the rest', () => {
    const serve = (point: string, result: string, reception?: string) => rally(point, [`*07S${result}`, ...(reception ? [`a04R${reception}`] : [])]);
    const actions = [
      ...serve('s1', '#'),
      ...serve('s2', '+', '/'),
      ...serve('s3', '-', '-'),
      ...serve('s4', '+', '+'),
      ...serve('s5', '+'),
      ...serve('s6', '='),
    ];
    // Four graded serves: 1 + 0.8 + 0.6 + 0.2.
    expect(playerOf(actions, 'th', 7)?.spi).toBeUndefined();
    const fifth = [...actions, ...serve('s7', '+', '#')];
    expect(playerOf(fifth, 'th', 7)?.spi).toBe(52);
  });
});

describe('PPS', () => {
  const row = (skill: string, counts: Partial<PlayerStatsRow>) => statsRow(skill, { total: 0, ...counts });

  it.each([
    ['7 touches in total', [row('attack', { total: 4, kills: 4 }), row('serve', { total: 3 })], undefined],
    // Attack (4 − 1 − 1) / 8 = 0.25 alone: (0.25 + 1) / 2.
    ['an attacker with 8 attacks', [row('attack', { total: 8, kills: 4, errors: 1, blocks: 1 }), row('attack_ra', { total: 8, kills: 4 })], 62.5],
    // Attack 0.25 × 0.5 + serve (1 + 2 − 1) / 4 = 0.5 × 0.2, over 0.7.
    [
      'an attacker who serves',
      [row('attack', { total: 8, kills: 4, errors: 1, blocks: 1 }), row('serve', { total: 4, aces: 1, positives: 2, errors: 1 })],
      66.1,
    ],
    // Block kills are its positives: (3 − 1) / 4 = 0.5; reception (2 − 2) / 4 = 0.
    ['a blocker who passes', [row('block', { total: 4, kills: 3, errors: 1 }), row('reception', { total: 4, positives: 2, errors: 2 })], 62.5],
    // Sets count towards the eight touches but carry no weight.
    ['a setter who served once', [row('set', { total: 20, positives: 18 }), row('serve', { total: 1, errors: 1 })], 0],
    ['a setter who only sets', [row('set', { total: 20, positives: 18 })], undefined],
    ['rows of single sets only', [{ ...row('attack', { total: 9, kills: 9 }), set_number: 1 }], undefined],
  ])('of %s', (_case, rows, expected) => {
    expect(ppsScore(rows)).toBe(expected);
  });

  it('is left out for a player with 7 touches', () => {
    const actions = rally('q1', Array.from({ length: 7 }, () => '*07A#'));
    expect(playerOf(actions, 'th', 7)?.pps).toBeUndefined();
    expect(playerOf([...actions, ...rally('q2', ['*07A#'])], 'th', 7)?.pps).toBe(100);
  });
});

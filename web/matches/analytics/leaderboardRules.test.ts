import { describe, expect, it } from 'vitest';
import type { SkillKey } from '../metrics/formulas';
import {
  DEFAULT_LEADERBOARD_FILTERS,
  changeFilters,
  isQualified,
  leaderboardColumns,
  leaderboardParams,
  metricColumn,
  metricForSkill,
  metricMenuLabel,
  metricsFor,
  minTotalFor,
  positiveColumn,
  rankByLabel,
  toggleRole,
  type LeaderboardMetric,
} from './leaderboardRules';

describe('leaderboard metrics', () => {
  it.each<[SkillKey, LeaderboardMetric[]]>([
    ['serve', ['efficiency', 'ace_pct', 'error_pct', 'positive_pct']],
    ['reception', ['efficiency', 'positive_pct', 'error_pct']],
    ['attack', ['efficiency', 'kill_pct', 'error_pct']],
    ['attack_ra', ['efficiency', 'kill_pct', 'error_pct', 'usage_rate']],
    ['attack_ta', ['efficiency', 'kill_pct', 'error_pct', 'usage_rate']],
    ['block', ['efficiency', 'positive_pct', 'error_pct']],
    ['set', ['efficiency', 'positive_pct', 'error_pct']],
  ])('%s ranks by %j', (skill, metrics) => {
    expect(metricsFor(skill)).toEqual(metrics);
  });

  it.each<[string, SkillKey, LeaderboardMetric, LeaderboardMetric]>([
    ['attack by Kill % to serve takes the first serve metric', 'serve', 'kill_pct', 'efficiency'],
    ['serve by Error % to reception keeps it', 'reception', 'error_pct', 'error_pct'],
    ['serve by Ace % to attack takes efficiency', 'attack', 'ace_pct', 'efficiency'],
    ['attack by Kill % to transition attack keeps it', 'attack_ta', 'kill_pct', 'kill_pct'],
    ['reception attack by usage to block takes efficiency', 'block', 'usage_rate', 'efficiency'],
  ])('a skill change from %s', (_case, skill, current, expected) => {
    expect(metricForSkill(skill, current)).toBe(expected);
  });

  it('labels the metric menu, efficiency as the adjusted value it ranks by', () => {
    expect(rankByLabel('efficiency')).toBe('Rank by Adj');
    expect(rankByLabel('kill_pct')).toBe('Rank by Kill %');
    expect(rankByLabel('usage_rate')).toBe('Rank by Usage Rate');
    expect(metricMenuLabel('efficiency')).toBe('Adj');
    expect(metricMenuLabel('ace_pct')).toBe('Ace %');
  });
});

describe('leaderboard filters', () => {
  it.each<[string, number]>([
    ['serve', 10],
    ['reception', 10],
    ['attack', 15],
    ['attack_ra', 5],
    ['attack_ta', 5],
    ['block', 5],
    ['set', 20],
    ['dig', 10],
  ])('%s needs at least %i actions', (skill, minTotal) => {
    expect(minTotalFor(skill)).toBe(minTotal);
  });

  it('a skill change from attack ranked by Kill % to serve ranks serve by efficiency and goes back to page 1', () => {
    const attack = { ...DEFAULT_LEADERBOARD_FILTERS, skill: 'attack' as const, metric: 'kill_pct' as const, page: 3 };
    expect(changeFilters(attack, { skill: 'serve' })).toMatchObject({ skill: 'serve', metric: 'efficiency', page: 1 });
  });

  it('every filter change but a page turn goes back to page 1', () => {
    const onPage3 = { ...DEFAULT_LEADERBOARD_FILTERS, page: 3 };
    expect(changeFilters(onPage3, { venue: 'home' }).page).toBe(1);
    expect(changeFilters(onPage3, { roles: ['MB'] }).page).toBe(1);
    expect(changeFilters(onPage3, { page: 4 }).page).toBe(4);
  });

  it('role pills toggle', () => {
    expect(toggleRole(['OH'], 'MB')).toEqual(['OH', 'MB']);
    expect(toggleRole(['OH', 'MB'], 'OH')).toEqual(['MB']);
  });

  it.each([
    [
      'the defaults',
      {},
      { skill: 'serve', metric: 'efficiency', min_total: 10, min_matches: 3, limit: 50, page: 1 },
    ],
    [
      'every filter in force, roles sorted',
      { skill: 'set', metric: 'error_pct', qualifiedOnly: false, setNumber: 2, venue: 'away', teamId: 't1', roles: ['setter', 'OH', 'MB'], page: 2 },
      {
        skill: 'set',
        metric: 'error_pct',
        set_number: 2,
        home_away: 'away',
        min_total: 20,
        min_matches: 0,
        limit: 50,
        page: 2,
        team_id: 't1',
        roles: ['MB', 'OH', 'setter'],
      },
    ],
  ] as const)('request parameters with %s', (_case, change, expected) => {
    expect(leaderboardParams({ ...DEFAULT_LEADERBOARD_FILTERS, ...change })).toEqual(expected);
  });

  it('the same roles in another order make the same request', () => {
    const one = leaderboardParams({ ...DEFAULT_LEADERBOARD_FILTERS, roles: ['OPP', 'libero'] });
    const other = leaderboardParams({ ...DEFAULT_LEADERBOARD_FILTERS, roles: ['libero', 'OPP'] });
    expect(one).toEqual(other);
  });
});

describe('leaderboard table', () => {
  it.each([
    ['5 of the team’s 20 matches qualifies (5 ≥ 5)', 5, 20, true],
    ['4 of 20 does not, even when the service listed the player', 4, 20, false],
    ['1 of 1 qualifies', 1, 1, true],
    ['a team without matches still needs one', 0, 0, false],
    ['2 of 5 qualifies (⌈1.25⌉ = 2)', 2, 5, true],
    ['1 of 5 does not', 1, 5, false],
  ])('%s', (_case, matches, teamMatches, qualified) => {
    expect(isQualified({ matches, team_matches: teamMatches })).toBe(qualified);
  });

  it('shows the adjusted value and reliability only when ranking by efficiency', () => {
    expect(leaderboardColumns('efficiency')).toEqual(['rank', 'player', 'matches', 'sets', 'points', 'total', 'metric', 'adj', 'reli', 'qual', 'positive', 'error']);
    expect(leaderboardColumns('ace_pct')).toEqual(['rank', 'player', 'matches', 'sets', 'points', 'total', 'metric', 'qual', 'positive', 'error']);
  });

  it.each([
    ['efficiency', { header: 'Eff', glossary: 'Eff', colourColumn: 'efficiency' }],
    ['ace_pct', { header: 'Ace %', colourColumn: 'ace_pct' }],
    ['usage_rate', { header: 'Usage Rate', colourColumn: 'usage_rate' }],
  ] as const)('the metric column for %s', (metric, column) => {
    expect(metricColumn(metric)).toEqual(column);
  });

  it.each([
    ['attack', 'Kill%', 'kill_pct'],
    ['attack_ra', 'Kill%', 'kill_pct'],
    ['attack_ta', 'Kill%', 'kill_pct'],
    ['serve', 'Pos%', 'positive_pct'],
    ['block', 'Pos%', 'positive_pct'],
  ])('the positive column of %s is %s', (skill, header, member) => {
    expect(positiveColumn(skill)).toMatchObject({ header, member });
  });
});

import { describe, expect, it } from 'vitest';
import { METRIC_COLOURS } from '../metrics/judge';
import type { EditionMatch, PlayerSetStatsRow } from './api/playerProfileApi';
import { editionLine, initialSkill, matchDateLabel, perMatchLines, skillEfficiency, skillsWithData, skillSums, summaryValues } from './playerProfileRules';

const row = (skill: string, match_id: string, counts: Partial<PlayerSetStatsRow> = {}): PlayerSetStatsRow => ({
  skill,
  match_id,
  total: 0,
  positives: 0,
  errors: 0,
  kills: 0,
  aces: 0,
  blocks: 0,
  max_serve_streak: 0,
  ...counts,
});

const match = (id: string, fields: Partial<EditionMatch> = {}): EditionMatch => ({
  id,
  date: null,
  round: null,
  home_team_id: 'th',
  home_team_name: 'Rosso Volley',
  away_team_id: 'ta',
  away_team_name: 'Blu Team',
  set_score: null,
  ...fields,
});

describe('player profile rules', () => {
  it.each([
    ['30 serves and 30 receptions', [row('serve', 'm1', { total: 30 }), row('reception', 'm1', { total: 30 })], 'serve'],
    ['30 serves and 31 receptions', [row('serve', 'm1', { total: 30 }), row('reception', 'm1', { total: 20 }), row('reception', 'm2', { total: 11 })], 'reception'],
    ['only blocks', [row('block', 'm1', { total: 4 })], 'block'],
    ['no rows', [], 'serve'],
    ['rows without actions', [row('set', 'm1')], 'serve'],
  ])('open on the right skill with %s', (_case, rows, skill) => {
    expect(initialSkill(rows)).toBe(skill);
  });

  it('offer only the skills with actions, in their usual order', () => {
    const rows = [row('set', 'm1', { total: 3 }), row('attack_ta', 'm1', { total: 2 }), row('serve', 'm1', { total: 0 }), row('reception', 'm1', { total: 1 })];
    expect(skillsWithData(rows)).toEqual(['reception', 'attack_ta', 'set']);
  });

  it('sum a skill over its matches and take the best streak', () => {
    const rows = [
      row('serve', 'm1', { total: 10, positives: 4, errors: 2, aces: 2, max_serve_streak: 3 }),
      row('serve', 'm2', { total: 10, positives: 2, errors: 1, aces: 1, max_serve_streak: 5 }),
      row('reception', 'm3', { total: 8 }),
    ];
    const sums = skillSums(rows, 'serve');
    expect(sums).toEqual({ total: 20, positives: 6, errors: 3, kills: 0, aces: 3, blocks: 0, maxServeStreak: 5, matches: 2 });
    expect(editionLine(sums)).toBe('Edition · 2 matches · 20 actions');
    expect(editionLine({ ...sums, matches: 1 })).toBe('Edition · 1 match · 20 actions');
    expect(summaryValues('serve', sums).map((value) => [value.label, value.text])).toEqual([
      ['Aces', '3'],
      ['Ace %', '15.0%'],
      ['Err %', '15.0%'],
      ['Best Streak', '5'],
    ]);
    expect(summaryValues('serve', { ...sums, maxServeStreak: 0 }).map((value) => value.label)).toEqual(['Aces', 'Ace %', 'Err %']);
  });

  it.each([
    ['serve', { total: 10, positives: 4, errors: 2, aces: 1, kills: 0, blocks: 0 }, 0.3],
    ['attack_ra', { total: 10, positives: 0, errors: 1, aces: 0, kills: 5, blocks: 1 }, 0.3],
    ['block', { total: 10, positives: 0, errors: 2, aces: 0, kills: 4, blocks: 0 }, 0.2],
    ['reception', { total: 10, positives: 6, errors: 1, aces: 0, kills: 0, blocks: 0 }, 0.5],
    ['set', { total: 0, positives: 0, errors: 0, aces: 0, kills: 0, blocks: 0 }, 0],
  ])('work out the %s efficiency with its own formula', (skill, counts, expected) => {
    expect(skillEfficiency(skill, counts)).toBeCloseTo(expected);
  });

  it.each([
    ['reception', ['Pos %', 'Err %']],
    ['attack', ['Kills', 'Kill %', 'Err %']],
    ['attack_ta', ['Kills', 'Kill %', 'Err %']],
    ['block', ['Kill Blocks']],
    ['set', []],
  ])('show the %s values', (skill, labels) => {
    expect(summaryValues(skill, skillSums([], skill)).map((value) => value.label)).toEqual(labels);
  });

  it('colour the summary rates by their metrics, and read 0 for an empty total', () => {
    const sums = skillSums([row('attack', 'm1', { total: 10, kills: 6, errors: 3 })], 'attack');
    const [, kill, error] = summaryValues('attack', sums);
    expect(kill).toMatchObject({ text: '60.0%', colour: METRIC_COLOURS.green });
    expect(error).toMatchObject({ text: '30.0%', colour: METRIC_COLOURS.red });
    expect(summaryValues('reception', skillSums([], 'reception')).map((value) => value.text)).toEqual(['0.0%', '0.0%']);
  });

  it.each([
    ['a dated match', match('m1', { date: '2024-03-05', round: '7' }), 'Mar 5'],
    ['a dated match with a time', match('m1', { date: '2023-11-19T18:30:00Z' }), 'Nov 19'],
    ['a match without date in round 7', match('m1', { round: '7' }), 'R7'],
    ['a match without date in the final', match('m1', { round: 'Final' }), 'Final'],
    ['a match with neither', match('m1'), '—'],
    ['a missing match', undefined, '—'],
  ])('date %s', (_case, value, label) => {
    expect(matchDateLabel(value)).toBe(label);
  });

  it('list one line per match, newest first, from the player team side', () => {
    const matches = [
      match('home', { date: '2024-01-10', set_score: [3, 1] }),
      match('away', { date: '2024-02-01', home_team_id: 'tx', home_team_name: 'Verde', away_team_id: 'th', away_team_name: 'Rosso Volley', set_score: [3, 2] }),
      match('undated', { round: '7' }),
    ];
    const rows = [
      row('attack', 'undated', { total: 4, kills: 2 }),
      row('attack', 'gone', { total: 3, kills: 1 }),
      row('attack', 'home', { total: 10, kills: 5, errors: 1 }),
      row('serve', 'home', { total: 9 }),
      row('attack', 'away', { total: 8, kills: 2, errors: 2, blocks: 1 }),
    ];
    const lines = perMatchLines(rows, 'attack', matches, 'th');
    expect(lines.map(({ date, opponent, score, venue, total }) => [date, opponent, score, venue, total])).toEqual([
      ['Feb 1', 'Verde', '2-3', 'A', 8],
      ['Jan 10', 'Blu Team', '3-1', 'H', 10],
      ['R7', 'Blu Team', '—', 'H', 4],
      ['—', '—', '—', '—', 3],
    ]);
    expect(lines.map((line) => line.efficiency.text)).toEqual(['-12.5%', '+40.0%', '+50.0%', '+33.3%']);
  });
});

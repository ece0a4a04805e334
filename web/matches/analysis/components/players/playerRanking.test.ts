import { describe, expect, it } from 'vitest';
import type { MatchPlayerStats } from '../../../analytics/types';
import { METRIC_COLOURS } from '../../../metrics/judge';
import { playerPoints, rankPlayers, skillLines } from './playerRanking';
import { statsRow } from './statsRowFixture';

const row = statsRow;

const player = (jersey: number, fields: Partial<MatchPlayerStats> = {}): MatchPlayerStats => ({
  player_number: jersey,
  team_id: 'th',
  rows: [row('attack')],
  ...fields,
});

describe('points', () => {
  it.each([
    ['the PCA when there is one', player(1, { pca: 6.4, rows: [row('attack', { kills: 9 })] }), 6.4],
    ['kills, aces and kill blocks otherwise', player(1, { rows: [row('attack', { kills: 4 }), row('serve', { aces: 2 }), row('block', { kills: 1 })] }), 7],
    ['only whole-match rows', player(1, { rows: [row('attack', { kills: 4, set_number: 1 }), row('attack', { kills: 1 })] }), 1],
    ['nothing without those rows', player(1, { rows: [row('reception')] }), 0],
  ])('are %s', (_case, entry, expected) => {
    expect(playerPoints(entry)).toBe(expected);
  });
});

describe('ranking', () => {
  const players = [
    player(4, { pps: 61, rows: [row('attack', { kills: 3 }), row('serve', { aces: 0 })] }),
    player(9, { pca: 8.2, spi: 40, rows: [row('serve', { aces: 2 }), row('attack_ra', { kills: 1 })] }),
    player(2, { pps: 75, rows: [row('reception')] }),
    player(7, { rows: [row('attack', { kills: 3 })] }),
    player(5, { rows: [row('set', { set_number: 2 })] }),
    player(11, { team_id: 'ta', pca: 12, rows: [row('attack', { kills: 10 })] }),
  ];
  const jerseys = (skill: Parameters<typeof rankPlayers>[2], sort: Parameters<typeof rankPlayers>[3], team = 'th') =>
    rankPlayers(players, team, skill, sort).map(({ rank, player: entry }) => `${rank}:#${entry.player_number}`);

  it.each<[string, Parameters<typeof rankPlayers>[2], Parameters<typeof rankPlayers>[3], string[]]>([
    // Ties by jersey; a player with only a per-set row is nobody's.
    ['all skills by points', 'All', 'points', ['1:#9', '2:#4', '3:#7', '4:#2']],
    ['all skills by PPS, players without one last', 'All', 'pps', ['1:#2', '2:#4', '3:#7', '4:#9']],
    ['all skills by SPI', 'All', 'spi', ['1:#9', '2:#2', '3:#4', '4:#7']],
    ['attacks of every kind', 'attack', 'points', ['1:#9', '2:#4', '3:#7']],
    ['serves', 'serve', 'pca', ['1:#9', '2:#4']],
    ['sets, which nobody has over the match', 'set', 'points', []],
  ])('of %s', (_case, skill, sort, expected) => {
    expect(jerseys(skill, sort)).toEqual(expected);
  });

  it('keeps to the chosen side', () => {
    expect(jerseys('All', 'points', 'ta')).toEqual(['1:#11']);
  });
});

describe('skill lines', () => {
  const text = (entry: MatchPlayerStats, skill: Parameters<typeof skillLines>[1] = 'All') =>
    skillLines(entry, skill).map((line) => [line.code, line.total, ...line.parts.map((part) => part.text)].join(' '));

  it.each([
    ['an attack with errors', row('attack', { total: 20, kills: 10, errors: 2, blocks: 1, positive_pct: 0.5, error_pct: 0.1 }), 'ATK 20 50.0% kill +35.0% 10.0% err'],
    ['an attack without errors', row('attack_ra', { total: 4, kills: 1, positive_pct: 0.25 }), 'RA 4 25.0% kill +25.0%'],
    ['a serve with aces', row('serve', { total: 10, aces: 2, positives: 4, errors: 1, error_pct: 0.1 }), 'SRV 10 20.0% ace +50.0% 10.0% err'],
    ['a serve without aces', row('serve', { total: 8, positives: 2, errors: 4, error_pct: 0.5 }), 'SRV 8 -25.0% 50.0% err'],
    ['a reception with errors', row('reception', { total: 12, positive_pct: 0.5, error_pct: 0.0833 }), 'REC 12 50.0% pos 8.3% err'],
    ['a reception without errors', row('reception', { total: 5, positive_pct: 0.6 }), 'REC 5 60.0% pos'],
    ['a block', row('block', { total: 6, kills: 2 }), 'BLK 6 2 pts'],
    ['a set', row('set', { total: 30, positive_pct: 0.9 }), 'SET 30 90.0% pos'],
  ])('read %s', (_case, skillRow, expected) => {
    expect(text(player(1, { rows: [skillRow] }))).toEqual([expected]);
  });

  it('leave out empty rows and rows of single sets, and follow the skill order', () => {
    const entry = player(1, {
      rows: [row('block', { total: 2, kills: 1 }), row('serve', { total: 0 }), row('attack', { total: 3, set_number: 1 }), row('reception', { total: 4 })],
    });
    expect(skillLines(entry, 'All').map((line) => line.code)).toEqual(['REC', 'BLK']);
    expect(skillLines(entry, 'block').map((line) => line.code)).toEqual(['BLK']);
  });

  it('colour a kill rate and an efficiency by their metrics', () => {
    const [line] = skillLines(player(1, { rows: [row('attack', { total: 10, kills: 6, positive_pct: 0.6 })] }), 'All');
    expect(line?.parts.map((part) => part.colour)).toEqual([METRIC_COLOURS.green, METRIC_COLOURS.green]);
  });
});

import { describe, expect, it } from 'vitest';
import type { Match } from '../catalogue/types';
import { DEFAULT_MATCH_FILTERS, type MatchFilters } from '../home/matchFilters';
import { filterLeagueGroups, sortByDateUndatedLast } from './explorerFilter';
import { testLeague } from './fixtures/leagues';
import { buildLeagueGroups } from './leagueGroups';

type M = Pick<Match, 'id' | 'home_team_name' | 'away_team_name' | 'round' | 'location' | 'date' | 'scout_count' | 'video_count'>;

const match = (id: string, home: string, away: string, fields: Partial<M> = {}): M => ({
  id,
  home_team_name: home,
  away_team_name: away,
  round: 'Round 1',
  location: 'Palazzetto',
  date: '2025-01-01T18:00:00Z',
  ...fields,
});

const league = (id: string, name: string, years: string[]) =>
  testLeague(id, name, years.map((year) => ({ id: `${id}-${year}`, edition_year: year })));

const GROUPS = buildLeagueGroups(
  [league('a1', 'Serie A1', ['2025', '2024', '2023']), league('b', 'Bundesliga', ['2025'])],
  [],
  [],
);

const MATCHES: Record<string, M[]> = {
  'a1-2025': [match('m1', 'Conegliano', 'Scandicci', { round: 'Round 2' }), match('m2', 'Novara', 'Milano', { scout_count: 1 })],
  'a1-2024': [match('m3', 'Pinerolo', 'Busto', { location: 'Torino' })],
  'b-2025': [match('m5', 'Stuttgart', 'Schwerin')],
};

function run(filters: Partial<MatchFilters>, loaded: Record<string, M[]> = MATCHES) {
  const result = filterLeagueGroups(GROUPS, (id) => loaded[id], { ...DEFAULT_MATCH_FILTERS, ...filters });
  return Object.fromEntries(
    result.map((group) => [
      group.group.leagueId,
      {
        latest: group.latest.matches?.map((m) => m.id),
        archive: Object.fromEntries(group.archive.map((edition) => [edition.edition.edition_year, edition.matches?.map((m) => m.id)])),
      },
    ]),
  );
}

describe('explorer filtering', () => {
  it.each([
    [
      'no filter keeps everything, unloaded editions as unknown',
      {},
      {
        a1: { latest: ['m1', 'm2'], archive: { '2024': ['m3'], '2023': undefined } },
        b: { latest: ['m5'], archive: {} },
      },
    ],
    [
      'a league whose name matches shows all its editions even when their matches do not hold the text',
      { search: 'serie' },
      { a1: { latest: ['m1', 'm2'], archive: { '2024': ['m3'], '2023': undefined } } },
    ],
    [
      'a league name match still applies the round filter',
      { search: 'SERIE a1', round: 'Round 2' },
      { a1: { latest: ['m1'], archive: { '2024': [], '2023': undefined } } },
    ],
    ['a team name keeps only its matches and drops editions without one', { search: 'novara' }, { a1: { latest: ['m2'], archive: {} } }],
    ['the venue counts, in an older edition too', { search: 'torino' }, { a1: { latest: [], archive: { '2024': ['m3'] } } }],
    [
      '"{league} {year}" keeps an older edition whole',
      { search: 'serie a1 2023' },
      { a1: { latest: [], archive: { '2023': undefined } } },
    ],
    ['text found nowhere drops every group', { search: 'nowhere' }, {}],
    [
      'a field filter drops a group whose loaded latest edition has no passing match and no older edition',
      { scout: 'has' },
      { a1: { latest: ['m2'], archive: { '2024': [], '2023': undefined } } },
    ],
  ] as const)('%s', (_case, filters, expected) => {
    expect(run(filters)).toEqual(expected);
  });

  it('keeps a group under a field filter while its latest edition is not loaded', () => {
    expect(run({ scout: 'has' }, {})).toEqual({
      a1: { latest: undefined, archive: { '2024': undefined, '2023': undefined } },
      b: { latest: undefined, archive: {} },
    });
  });

  it.each([
    ['newest', ['late', 'early', 'none-a', 'none-b']],
    ['oldest', ['early', 'late', 'none-a', 'none-b']],
  ] as const)('sorts %s first with undated matches last', (order, ids) => {
    const matches = [
      { id: 'none-a', date: null },
      { id: 'early', date: '2025-01-01T10:00:00Z' },
      { id: 'none-b', date: 'not a date' },
      { id: 'late', date: '2025-03-01T10:00:00Z' },
    ];
    expect(sortByDateUndatedLast(matches, order).map((m) => m.id)).toEqual(ids);
  });
});

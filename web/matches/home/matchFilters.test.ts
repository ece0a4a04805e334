import { describe, expect, it } from 'vitest';
import type { Match } from '../catalogue/types';
import {
  activeFilterCount,
  clearedFilters,
  compareRounds,
  DEFAULT_MATCH_FILTERS,
  filterMatches,
  type MatchFilters,
  roundChoices,
  sortMatchesByDate,
  teamChoices,
  visibleMatches,
} from './matchFilters';

function match(id: string, fields: Partial<Match> = {}): Match {
  return {
    id,
    home_team_id: 'h',
    away_team_id: 'a',
    home_team_name: 'Volley Aurora Milano',
    away_team_name: 'Pallavolo Lago Como',
    created_at: '2025-01-01T00:00:00Z',
    json_status: 'missing',
    is_private: false,
    ...fields,
  };
}

const matches = [
  match('m1', { round: 'Round 1', location: 'PalaLido', scout_count: 1, video_count: 1, date: '2025-10-04T18:00:00Z' }),
  match('m2', { round: 'Round 2', home_team_name: 'Faro Genova Volley', scout_count: 0, video_count: 0, date: '2025-10-11T00:00:00Z' }),
  match('m3', { round: 'Round 10', away_team_name: 'Dolomiti Trento Volley', scouts: [], video_url: 'https://v/1.mp4' }),
  match('m4', { round: 'Semifinal', location: 'Arena di Como', scouts: [{ id: 's', is_primary: true }], videos: [] }),
];

const ids = (list: { id: string }[]) => list.map((m) => m.id);
const withFilters = (changes: Partial<MatchFilters>) => ({ ...DEFAULT_MATCH_FILTERS, ...changes });

describe('match filters', () => {
  it.each<[string, Partial<MatchFilters>, string[]]>([
    ['nothing', {}, ['m1', 'm2', 'm3', 'm4']],
    ['text in a team name, any case', { search: 'GENOVA' }, ['m2']],
    ['text in the venue', { search: 'palalido' }, ['m1']],
    ['text in the round', { search: 'semi' }, ['m4']],
    ['text across the joined fields', { search: 'como palalido' }, ['m1']],
    ['text surrounded by spaces', { search: '  trento ' }, ['m3']],
    ['an exact round', { round: 'Round 1' }, ['m1']],
    ['a team on either side', { team: 'Pallavolo Lago Como' }, ['m1', 'm2', 'm4']],
    ['matches with a scout file', { scout: 'has' }, ['m1', 'm4']],
    ['matches without a scout file', { scout: 'missing' }, ['m2', 'm3']],
    ['matches with a video, the legacy one included', { video: 'has' }, ['m1', 'm3']],
    ['matches without a video', { video: 'missing' }, ['m2', 'm4']],
    ['several at once', { scout: 'has', video: 'missing' }, ['m4']],
  ])('keep the matches for %s', (_case, changes, expected) => {
    expect(ids(filterMatches(matches, withFilters(changes)))).toEqual(expected);
  });

  it('count round, team, scout and video choices on the badge, not the text or the order', () => {
    expect(activeFilterCount(DEFAULT_MATCH_FILTERS)).toBe(0);
    expect(activeFilterCount(withFilters({ search: 'x', order: 'oldest' }))).toBe(0);
    expect(activeFilterCount(withFilters({ round: 'Round 1', team: 'A', scout: 'missing', video: 'has' }))).toBe(4);
  });

  it('clear everything but the order', () => {
    const busy = withFilters({ search: 'x', round: 'Round 1', team: 'A', scout: 'has', video: 'missing', order: 'oldest' });
    expect(clearedFilters(busy)).toEqual({ ...DEFAULT_MATCH_FILTERS, order: 'oldest' });
  });
});

describe('date order', () => {
  const dated = [
    match('undated-1'),
    match('oct', { date: '2025-10-04T18:00:00Z' }),
    match('dec', { date: '2025-12-20T00:00:00Z' }),
    match('undated-2', { date: null }),
    match('nov', { date: '2025-11-15T20:30:00Z' }),
    match('garbled', { date: 'not a date' }),
  ];

  it('shows undated matches first when the newest come first', () => {
    expect(ids(sortMatchesByDate(dated, 'newest'))).toEqual(['undated-1', 'undated-2', 'garbled', 'dec', 'nov', 'oct']);
  });

  it('shows undated matches last when the oldest come first', () => {
    expect(ids(sortMatchesByDate(dated, 'oldest'))).toEqual(['oct', 'nov', 'dec', 'undated-1', 'undated-2', 'garbled']);
  });

  it('filters before ordering', () => {
    expect(ids(visibleMatches(matches, withFilters({ scout: 'missing', order: 'oldest' })))).toEqual(['m2', 'm3']);
  });
});

describe('filter choices', () => {
  it('offer each round once, numbered ones by their numbers, others alphabetically', () => {
    const rounds = ['Round 10', 'Final', 'Round 2', 'Semifinal', 'Round 1', 'Round 2'];
    const listed: Pick<Match, 'round'>[] = [...rounds.map((round) => ({ round })), { round: null }, { round: '' }];
    expect(roundChoices(listed)).toEqual([
      'Final',
      'Round 1',
      'Round 2',
      'Round 10',
      'Semifinal',
    ]);
  });

  it.each([
    ['Round 9', 'Round 10', -1],
    ['R1-2', 'Round 3', 1],
    ['Leg 1', 'Round 1', -1],
    ['Final', 'Round 1', -1],
  ])('compare %j with %j', (a, b, sign) => {
    expect(Math.sign(compareRounds(a, b))).toBe(sign);
  });

  it('offer each team name once, alphabetically', () => {
    expect(teamChoices(matches)).toEqual([
      'Dolomiti Trento Volley',
      'Faro Genova Volley',
      'Pallavolo Lago Como',
      'Volley Aurora Milano',
    ]);
  });
});

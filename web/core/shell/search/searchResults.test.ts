import { describe, expect, it } from 'vitest';
import { normalizeSearchResults, type SearchHit } from './searchApi';
import { groupSearchResults, moveHighlight, searchHitPath } from './searchResults';

const hit = (fields: Partial<SearchHit> & Pick<SearchHit, 'kind'>): SearchHit => ({ id: 1, title: 't', ...fields });

describe('where a hit leads', () => {
  it.each([
    ['match by its match id', hit({ kind: 'match', id: 3, match_id: 42 }), '/app/home/m/42'],
    ['match by its own id', hit({ kind: 'match', id: 42 }), '/app/home/m/42'],
    ['edition by its edition id', hit({ kind: 'edition', id: 1, edition_id: 8 }), '/app/home/s/8'],
    ['edition by its own id', hit({ kind: 'edition', id: 8 }), '/app/home/s/8'],
    ['player with edition, team and number', hit({ kind: 'player', edition_id: 8, team_id: 5, player_number: 12 }), '/app/home/analytics/8/players/5/12'],
    ['player whose number is text', hit({ kind: 'player', edition_id: 8, team_id: 5, player_number: '07' }), '/app/home/analytics/8/players/5/7'],
    ['player without a number', hit({ kind: 'player', edition_id: 8, team_id: 5 }), '/app/home/analytics/8'],
    ['player with a blank number', hit({ kind: 'player', edition_id: 8, team_id: 5, player_number: '' }), '/app/home/analytics/8'],
    ['player without a team', hit({ kind: 'player', edition_id: 8, player_number: 4 }), '/app/home/analytics/8'],
    ['player without an edition', hit({ kind: 'player', team_id: 5, player_number: 4 }), null],
    ['team in an edition', hit({ kind: 'team', id: 5, edition_id: 8 }), '/app/home/analytics/8'],
    ['team without an edition', hit({ kind: 'team', id: 5 }), null],
  ])('%s', (_case, searchHit, path) => {
    expect(searchHitPath(searchHit)).toBe(path);
  });
});

describe('answers', () => {
  it('fill missing members with empty lists and "not truncated"', () => {
    expect(normalizeSearchResults({ query: 'ab', matches: [hit({ kind: 'match' })] })).toEqual({
      query: 'ab',
      matches: [hit({ kind: 'match' })],
      players: [],
      teams: [],
      editions: [],
      truncated: false,
    });
    expect(normalizeSearchResults(undefined, 'xy')).toMatchObject({ query: 'xy', matches: [], truncated: false });
  });

  it('group in the order Matches, Players, Teams, Editions and leave empty groups out', () => {
    const results = normalizeSearchResults({
      editions: [hit({ kind: 'edition' })],
      teams: [hit({ kind: 'team' })],
      matches: [hit({ kind: 'match' })],
      players: [],
    });
    expect(groupSearchResults(results).map((group) => group.label)).toEqual(['Matches', 'Teams', 'Editions']);
  });
});

describe('moving the highlight', () => {
  it.each([
    [0, 1, 3, 1],
    [2, 1, 3, 0],
    [0, -1, 3, 2],
    [1, -1, 3, 0],
    [0, 1, 0, 0],
  ])('from %i by %i among %i rows lands on %i', (from, delta, count, to) => {
    expect(moveHighlight(from, delta, count)).toBe(to);
  });
});

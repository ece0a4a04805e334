import { describe, expect, it } from 'vitest';
import { testLeague as league } from './fixtures/leagues';
import { buildLeagueGroups } from './leagueGroups';

const LEAGUES = [
  league('a2', 'Serie A2', [{ id: 'a2-24', edition_year: '2024/25' }]),
  league('a1', 'Serie A1', [
    { id: 'a1-23', edition_year: '2023/24' },
    { id: 'a1-25', edition_year: '2025/26', accessible: false },
    { id: 'a1-24', edition_year: '2024/25' },
    { id: 'a1-22', edition_year: '2022/23' },
  ]),
  league('empty', 'No Editions', []),
];

describe('league groups of the tree', () => {
  it('sorts leagues by name, takes the default edition as latest and keeps the rest in edition order', () => {
    const groups = buildLeagueGroups(LEAGUES, [], []);
    expect(groups.map((group) => group.leagueName)).toEqual(['Serie A1', 'Serie A2']);
    const [a1] = groups;
    // The newest edition the user may see, not the newest of all.
    expect(a1!.latest.id).toBe('a1-24');
    expect(a1!.archive.map((edition) => edition.id)).toEqual(['a1-25', 'a1-23', 'a1-22']);
    expect(a1!.allEditions.map((edition) => edition.id)).toEqual(['a1-25', 'a1-24', 'a1-23', 'a1-22']);
    expect(a1).toMatchObject({ leagueId: 'a1', country: 'Italy', gender: 'female', level: 'club', leagueType: 'league' });
  });

  it('skips hidden leagues and leaves hidden editions out of the archive only', () => {
    const groups = buildLeagueGroups(LEAGUES, ['a2'], ['a1-23', 'a1-24']);
    expect(groups.map((group) => group.leagueId)).toEqual(['a1']);
    expect(groups[0]!.latest.id).toBe('a1-24');
    expect(groups[0]!.archive.map((edition) => edition.id)).toEqual(['a1-25', 'a1-22']);
  });

  it('names a league by its editions, else "League"', () => {
    const named = league('x', 'Lega', [{ id: 'x1', league_name: 'Lega Pro' }]);
    const unnamed = league('y', '', [{ id: 'y1' }]);
    expect(buildLeagueGroups([named, unnamed], [], []).map((group) => group.leagueName)).toEqual(['League', 'Lega Pro']);
  });
});

import { describe, expect, it } from 'vitest';
import { groupByCountry, groupByFamily, groupLeagues, leagueFamily, leagueScope } from './leagueGrouping';
import type { League } from './types';

function league(name: string, fields: Partial<League> = {}): League {
  return { id: name, name, country: 'Italy', gender: 'female', league_type: 'league', level: 'club', ...fields };
}

const names = (groups: { name: string; leagues: League[] }[]) => groups.map((g) => [g.name, g.leagues.map((l) => l.name)]);

describe('league scope', () => {
  it.each([
    ['national', 'international'],
    ['club', 'club'],
    ['regional', 'club'],
    ['', 'club'],
  ])('level %j is %s', (level, scope) => {
    expect(leagueScope({ level })).toBe(scope);
  });
});

describe('grouping by country', () => {
  it('puts leagues without a country under "Other", sorting groups and leagues by name', () => {
    const leagues = [
      league('Serie B', { country: 'Italy' }),
      league('Liga', { country: 'Spain' }),
      league('Amateur Cup', { country: '' }),
      league('Serie A', { country: 'Italy' }),
      league('Bundesliga', { country: 'Germany' }),
    ];
    expect(names(groupByCountry(leagues))).toEqual([
      ['Germany', ['Bundesliga']],
      ['Italy', ['Serie A', 'Serie B']],
      ['Other', ['Amateur Cup']],
      ['Spain', ['Liga']],
    ]);
  });
});

describe('grouping by family', () => {
  it.each([
    ['league', 'Nations League'],
    ['championship', 'Championships'],
    ['cup', 'Cups'],
    ['friendly', 'Other'],
    [undefined, 'Other'],
  ])('type %j belongs to %s', (type, family) => {
    expect(leagueFamily(type)).toBe(family);
  });

  it('shows the families in their fixed order, only when they have leagues', () => {
    const leagues = [
      league('World Cup', { league_type: 'cup', level: 'national' }),
      league('VNL Women', { league_type: 'league', level: 'national' }),
      league('Challenger', { league_type: 'cup', level: 'national' }),
      league('Friendlies', { league_type: 'friendly' as never, level: 'national' }),
    ];
    expect(names(groupByFamily(leagues))).toEqual([
      ['Nations League', ['VNL Women']],
      ['Cups', ['Challenger', 'World Cup']],
      ['Other', ['Friendlies']],
    ]);
  });

  it('groups by the rule of the scope', () => {
    const leagues = [league('A', { league_type: 'cup', country: 'Spain' })];
    expect(names(groupLeagues(leagues, 'club'))).toEqual([['Spain', ['A']]]);
    expect(names(groupLeagues(leagues, 'international'))).toEqual([['Cups', ['A']]]);
  });
});

import { describe, expect, it } from 'vitest';
import type { Edition, League } from '../../teams/competitions/types';
import {
  homePath,
  leagueHue,
  nameInitials,
  railGroupOf,
  railGroups,
  railInitials,
  railItemTitle,
  railLogoUrl,
  uploadingPlaces,
} from './leagueRail';

function league(id: string, name: string, editions: Partial<Edition>[] = [], fields: Partial<League> = {}): League {
  return {
    id,
    name,
    country: 'Italy',
    gender: 'female',
    league_type: 'league',
    level: 'club',
    editions: editions.map((edition, index) => ({ id: `${id}-${index}`, edition_year: '2025', ...edition })),
    ...fields,
  };
}

describe('rail groups', () => {
  it.each([
    ['an edition is public', [{ is_public: true, accessible: false }, { accessible: false }], 'public'],
    ['an edition is accessible', [{ accessible: false }, { accessible: true }], 'member'],
    ['accessibility is not stated', [{}], 'member'],
    ['no edition is accessible', [{ accessible: false }], 'locked'],
    ['there are no editions', [], 'locked'],
  ])('a league is %2$s when %1$s', (_case, editions, group) => {
    expect(railGroupOf(league('l', 'L', editions as Partial<Edition>[]))).toBe(group);
  });

  it('keep list order and only the visible leagues', () => {
    const leagues = [
      league('a', 'A', [{ accessible: false }]),
      league('b', 'B', [{ is_public: true }]),
      league('c', 'C', [{ accessible: true }]),
      league('d', 'D', [{ is_public: true }]),
      league('e', 'E', [{ is_public: true }]),
    ];
    const groups = railGroups(leagues, (l) => l.id !== 'e');
    expect({
      public: groups.public.map((l) => l.id),
      member: groups.member.map((l) => l.id),
      locked: groups.locked.map((l) => l.id),
    }).toEqual({ public: ['b', 'd'], member: ['c'], locked: ['a'] });
  });
});

describe('rail initials', () => {
  it.each([
    ['Lega Nazionale Pallavolo Femminile', 'LN'],
    ['  serie   a1 ', 'SA'],
    ['Superliga', 'S'],
    ['', ''],
  ])('of %j are %j', (name, initials) => {
    expect(nameInitials(name)).toBe(initials);
  });

  it('number leagues that share initials in list order and leave the others alone', () => {
    const initials = railInitials([
      { id: '1', name: 'Serie A' },
      { id: '2', name: 'Volley Nations' },
      { id: '3', name: 'Super Arena' },
      { id: '4', name: 'serie a2' },
    ]);
    expect([...initials.entries()]).toEqual([
      ['1', 'SA1'],
      ['2', 'VN'],
      ['3', 'SA2'],
      ['4', 'SA3'],
    ]);
  });
});

describe('league hue', () => {
  it.each([
    ['a', 97],
    ['ab', (97 * 31 + 98) % 360],
    ['', 0],
  ])('of %j is %i', (id, hue) => {
    expect(leagueHue(id)).toBe(hue);
  });

  it('wraps the running value at 65536 before taking the hue', () => {
    // "zzzz": 122, 3904, 121146 % 65536 = 55610, then 55610 × 31 + 122 = 1724032 % 65536 = 20096.
    expect(leagueHue('zzzz')).toBe(20096 % 360);
  });

  it('stays within the colour wheel', () => {
    for (const id of ['3f2a9c1e-7b4d-4e55-a0c1-9d8e7f6a5b4c', 'league-01', 'ÄÖÜ']) {
      expect(leagueHue(id)).toBeGreaterThanOrEqual(0);
      expect(leagueHue(id)).toBeLessThan(360);
    }
  });
});

describe('rail logo', () => {
  const long = 'https://cdn.rallyscope.app/leagues/3f2a9c1e-7b4d-4e55-a0c1-9d8e7f6a5b4c/logo.png';

  it.each([
    ['a long image address', long, long],
    ['an image address with a query', `${long}?v=2`, `${long}?v=2`],
    ['nothing', null, null],
    ['a short address', 'https://cdn.example.org/l.png', null],
    ['a default picture', `https://cdn.rallyscope.app/assets/long/path/to/defaults/default-league-logo.png`, null],
    ['a bare site address', 'https://www.some-very-long-league-name-for-the-test-suite-here.com', null],
    ['a bare site address with slash and query', 'https://www.some-very-long-league-name-for-the-test-suite.com/?utm=1', null],
  ])('for %s', (_case, logo, expected) => {
    expect(railLogoUrl(logo)).toBe(expected);
  });
});

describe('rail item title', () => {
  it.each([
    ['Serie A1', 'female', false, 'Serie A1 (Women)'],
    ['SuperLega', 'male', false, 'SuperLega (Men)'],
    ['Open Cup', 'mixed', false, 'Open Cup'],
    ['Serie A1', 'female', true, 'Serie A1 — no access (you have no team in this edition)'],
  ])('%s (%s, locked %s)', (name, gender, locked, title) => {
    expect(railItemTitle({ name, gender: gender as League['gender'] }, locked)).toBe(title);
  });
});

describe('uploads and paths', () => {
  it('collect the leagues and editions with running uploads', () => {
    const places = uploadingPlaces([
      { match_id: 'm1', league_id: 'l1', league_edition_id: 'e1', percentage: 10 },
      { match_id: 'm2', league_id: null, league_edition_id: 'e2', percentage: 50 },
    ]);
    expect([...places.leagues]).toEqual(['l1']);
    expect([...places.editions]).toEqual(['e1', 'e2']);
    expect(uploadingPlaces(undefined).leagues.size).toBe(0);
  });

  it('lead to the edition or to the bare home', () => {
    expect(homePath('e7')).toBe('/app/home/s/e7');
    expect(homePath(null)).toBe('/app/home');
  });
});

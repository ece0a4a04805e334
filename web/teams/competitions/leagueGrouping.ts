import { NATIONAL_LEVEL, type League, type LeagueType } from './types';

export type LeagueScope = 'club' | 'international';

export const SCOPE_LABELS: Readonly<Record<LeagueScope, string>> = {
  club: 'Club Leagues',
  international: 'International',
};

export function leagueScope(league: Pick<League, 'level'>): LeagueScope {
  return league.level === NATIONAL_LEVEL ? 'international' : 'club';
}

export interface LeagueGroup<T> {
  /** The group's title: a country, "Other", or a family name. */
  name: string;
  leagues: T[];
}

export const OTHER_GROUP = 'Other';

const byName = (a: Pick<League, 'name'>, b: Pick<League, 'name'>) => a.name.localeCompare(b.name);

/** Club leagues by country; a league without a country goes to "Other". */
export function groupByCountry<T extends Pick<League, 'name' | 'country'>>(leagues: readonly T[]): LeagueGroup<T>[] {
  const groups = new Map<string, T[]>();
  for (const league of leagues) {
    const country = league.country?.trim() || OTHER_GROUP;
    groups.set(country, [...(groups.get(country) ?? []), league]);
  }
  return [...groups.entries()]
    .sort(([a], [b]) => a.localeCompare(b))
    .map(([name, members]) => ({ name, leagues: members.sort(byName) }));
}

/** International competitions by family, in this order. */
export const LEAGUE_FAMILIES = ['Nations League', 'Championships', 'Cups', OTHER_GROUP] as const;

export type LeagueFamily = (typeof LEAGUE_FAMILIES)[number];

const FAMILY_OF_TYPE: Readonly<Record<LeagueType, LeagueFamily>> = {
  league: 'Nations League',
  championship: 'Championships',
  cup: 'Cups',
};

export function leagueFamily(leagueType: string | null | undefined): LeagueFamily {
  return leagueType && Object.hasOwn(FAMILY_OF_TYPE, leagueType) ? FAMILY_OF_TYPE[leagueType as LeagueType] : OTHER_GROUP;
}

/** Only families with members appear. */
export function groupByFamily<T extends Pick<League, 'name' | 'league_type'>>(leagues: readonly T[]): LeagueGroup<T>[] {
  return LEAGUE_FAMILIES.map((family) => ({
    name: family,
    leagues: leagues.filter((league) => leagueFamily(league.league_type) === family).sort(byName),
  })).filter((group) => group.leagues.length > 0);
}

/** Club leagues by country, international ones by family. */
export function groupLeagues<T extends Pick<League, 'name' | 'country' | 'league_type'>>(
  leagues: readonly T[],
  scope: LeagueScope,
): LeagueGroup<T>[] {
  return scope === 'club' ? groupByCountry(leagues) : groupByFamily(leagues);
}

import type { DecoratedMatch, Match } from './types';

const MISSING_ABBREVIATION = 'N/A';

export function teamNameAbbreviation(name: string | null | undefined): string {
  return name ? name.slice(0, 3) : MISSING_ABBREVIATION;
}

/** Every fetched match carries these, so screens never abbreviate a team name themselves. */
export function withAbbreviations<T extends Match>(match: T): T & DecoratedMatch {
  return {
    ...match,
    _home_team_name_abbr: teamNameAbbreviation(match.home_team_name),
    _away_team_name_abbr: teamNameAbbreviation(match.away_team_name),
  };
}

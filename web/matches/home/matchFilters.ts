import { scoutCount, videoCount } from '../catalogue/health';
import type { Match } from '../catalogue/types';

export type Presence = 'any' | 'has' | 'missing';
export type DateOrder = 'newest' | 'oldest';

export interface MatchFilters {
  search: string;
  /** Exact round label; null for every round. */
  round: string | null;
  /** Exact home or away name; null for every team. */
  team: string | null;
  scout: Presence;
  video: Presence;
  order: DateOrder;
}

export const DEFAULT_MATCH_FILTERS: MatchFilters = {
  search: '',
  round: null,
  team: null,
  scout: 'any',
  video: 'any',
  order: 'newest',
};

export const PRESENCE_LABELS: Readonly<Record<Presence, string>> = { any: 'Any', has: 'Has', missing: 'Missing' };
export const ORDER_LABELS: Readonly<Record<DateOrder, string>> = { newest: 'Newest first', oldest: 'Oldest first' };

type FilterSubject = Pick<
  Match,
  'home_team_name' | 'away_team_name' | 'location' | 'round' | 'date' | 'scout_count' | 'scouts' | 'video_count' | 'videos' | 'video_url'
>;

/** What the free text is matched against: both names, the venue and the round. */
export function matchSearchText(match: FilterSubject): string {
  return [match.home_team_name, match.away_team_name, match.location, match.round].filter(Boolean).join(' ');
}

// The legacy single video counts even where the list answer leaves the count out.
function hasVideo(match: FilterSubject): boolean {
  return videoCount(match) > 0 || Boolean(match.video_url);
}

function presenceMatches(wanted: Presence, present: boolean): boolean {
  return wanted === 'any' || (wanted === 'has') === present;
}

export function filterMatches<T extends FilterSubject>(matches: readonly T[], filters: MatchFilters): T[] {
  const needle = filters.search.trim().toLowerCase();
  return matches.filter(
    (match) =>
      (needle === '' || matchSearchText(match).toLowerCase().includes(needle)) &&
      (filters.round === null || match.round === filters.round) &&
      (filters.team === null || match.home_team_name === filters.team || match.away_team_name === filters.team) &&
      presenceMatches(filters.scout, scoutCount(match) > 0) &&
      presenceMatches(filters.video, hasVideo(match)),
  );
}

function timeOf(match: Pick<Match, 'date'>): number | null {
  if (!match.date) return null;
  const time = Date.parse(match.date);
  return Number.isNaN(time) ? null : time;
}

/** Undated fixtures are the ones still to be scheduled: on top when newest comes first, at the bottom otherwise. */
export function sortMatchesByDate<T extends Pick<Match, 'date'>>(matches: readonly T[], order: DateOrder): T[] {
  return [...matches].sort((a, b) => {
    const timeA = timeOf(a);
    const timeB = timeOf(b);
    if (timeA === null || timeB === null) {
      if (timeA === timeB) return 0;
      const undatedFirst = order === 'newest' ? -1 : 1;
      return timeA === null ? undatedFirst : -undatedFirst;
    }
    return order === 'newest' ? timeB - timeA : timeA - timeB;
  });
}

export function visibleMatches<T extends FilterSubject>(matches: readonly T[], filters: MatchFilters): T[] {
  return sortMatchesByDate(filterMatches(matches, filters), filters.order);
}

function roundNumber(round: string): number | null {
  const digits = round.replace(/\D/g, '');
  return digits ? Number(digits) : null;
}

/** "Round 2" before "Round 10"; rounds without a number, or with the same one, alphabetically. */
export function compareRounds(a: string, b: string): number {
  const numberA = roundNumber(a);
  const numberB = roundNumber(b);
  if (numberA !== null && numberB !== null && numberA !== numberB) return numberA - numberB;
  return a.localeCompare(b);
}

export function roundChoices(matches: readonly Pick<Match, 'round'>[]): string[] {
  const rounds = new Set<string>();
  for (const match of matches) if (match.round) rounds.add(match.round);
  return [...rounds].sort(compareRounds);
}

export function teamChoices(matches: readonly Pick<Match, 'home_team_name' | 'away_team_name'>[]): string[] {
  const teams = new Set<string>();
  for (const match of matches) {
    if (match.home_team_name) teams.add(match.home_team_name);
    if (match.away_team_name) teams.add(match.away_team_name);
  }
  return [...teams].sort((a, b) => a.localeCompare(b));
}

/** The number on the filter button: round, team, scout and video choices in effect. */
export function activeFilterCount(filters: MatchFilters): number {
  return [filters.round !== null, filters.team !== null, filters.scout !== 'any', filters.video !== 'any'].filter(Boolean).length;
}

/** "Clear all filters": everything back to its default except the chosen order. */
export function clearedFilters(filters: MatchFilters): MatchFilters {
  return { ...DEFAULT_MATCH_FILTERS, order: filters.order };
}

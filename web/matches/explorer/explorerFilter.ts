import type { Match } from '../catalogue/types';
import type { EditionCatalogueEntry } from '../../teams/competitions/types';
import { filterMatches, type DateOrder, type MatchFilters } from '../home/matchFilters';
import type { ExplorerLeagueGroup } from './leagueGroups';

type FilterSubject = Parameters<typeof filterMatches>[0][number];
type TreeMatch = FilterSubject & Pick<Match, 'id'>;

export interface FilteredEdition<M> {
  edition: EditionCatalogueEntry;
  /** Undefined while the edition's matches are not loaded. */
  matches: M[] | undefined;
}

export interface FilteredGroup<M> {
  group: ExplorerLeagueGroup;
  latest: FilteredEdition<M>;
  archive: FilteredEdition<M>[];
}

/** The tree's text filter reads the names, the round and the venue, in that order. */
export function treeMatchText(match: Pick<Match, 'home_team_name' | 'away_team_name' | 'round' | 'location'>): string {
  return [match.home_team_name, match.away_team_name, match.round, match.location].filter(Boolean).join(' ');
}

function timeOf(match: Pick<Match, 'date'>): number | null {
  const time = match.date ? Date.parse(match.date) : Number.NaN;
  return Number.isNaN(time) ? null : time;
}

/** Newest or oldest first; fixtures without a date always come last. */
export function sortByDateUndatedLast<T extends Pick<Match, 'date'>>(matches: readonly T[], order: DateOrder): T[] {
  return [...matches].sort((a, b) => {
    const timeA = timeOf(a);
    const timeB = timeOf(b);
    if (timeA === null || timeB === null) return (timeA === null ? 1 : 0) - (timeB === null ? 1 : 0);
    return order === 'newest' ? timeB - timeA : timeA - timeB;
  });
}

const contains = (text: string, needle: string) => text.toLowerCase().includes(needle);

/** Whether any of the round, team, scout or video filters is in effect. */
export function hasFieldFilters(filters: MatchFilters): boolean {
  return filters.round !== null || filters.team !== null || filters.scout !== 'any' || filters.video !== 'any';
}

/**
 * Applies the toolbar's filters to the tree. A league whose name holds the
 * text keeps every edition; otherwise each edition keeps the matches whose
 * text holds it, and an older edition whose "{league} {year}" holds it keeps
 * all of its matches. Groups with nothing left to show are dropped.
 */
export function filterLeagueGroups<M extends TreeMatch>(
  groups: readonly ExplorerLeagueGroup[],
  matchesOf: (editionId: string) => readonly M[] | undefined,
  filters: MatchFilters,
): FilteredGroup<M>[] {
  const needle = filters.search.trim().toLowerCase();
  const fieldFilters = { ...filters, search: '' };
  const passing = (editionId: string): M[] | undefined => {
    const loaded = matchesOf(editionId);
    return loaded && sortByDateUndatedLast(filterMatches(loaded, fieldFilters), filters.order);
  };
  const withText = (matches: M[] | undefined) => matches?.filter((match) => contains(treeMatchText(match), needle));

  const result: FilteredGroup<M>[] = [];
  for (const group of groups) {
    const nameMatches = needle !== '' && contains(group.leagueName, needle);
    const latestPassing = passing(group.latest.id);
    const latest = { edition: group.latest, matches: nameMatches ? latestPassing : withText(latestPassing) };
    const archive: FilteredEdition<M>[] = [];
    for (const edition of group.archive) {
      const matches = passing(edition.id);
      if (nameMatches || contains(`${group.leagueName} ${edition.edition_year}`, needle)) {
        archive.push({ edition, matches });
      } else {
        const found = withText(matches);
        if (found && found.length > 0) archive.push({ edition, matches: found });
      }
    }
    const latestMatched = (latest.matches?.length ?? 0) > 0;
    if (needle !== '' && !nameMatches && !latestMatched && archive.length === 0) continue;
    const latestLoaded = matchesOf(group.latest.id) ?? [];
    if (needle === '' && hasFieldFilters(filters) && latestLoaded.length > 0 && !latestMatched && archive.length === 0) continue;
    result.push({ group, latest, archive });
  }
  return result;
}

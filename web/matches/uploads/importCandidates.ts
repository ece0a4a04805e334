import { formatDate, matchDate, parseDate } from '../catalogue/labels';
import type { Match } from '../catalogue/types';
import { genderLabel, type EditionCatalogueEntry, type Gender } from '../../teams/competitions/types';

export type CandidateMatch = Pick<
  Match,
  'home_team_name' | 'away_team_name' | 'edition_id' | 'edition_year' | 'date' | 'created_at' | 'round'
>;
export type CandidateEdition = Pick<EditionCatalogueEntry, 'id' | 'league_id' | 'league_name' | 'edition_year' | 'gender'>;

export interface CandidateFilter {
  /** Part of either team's name. */
  search: string;
  gender: Gender | null;
  /** The chosen competition (league). */
  leagueId: string | null;
}

function datedTime(match: CandidateMatch): number | null {
  return parseDate(match.date)?.getTime() ?? null;
}

/** Newest first; matches without a date go last. */
export function byNewestDate(a: CandidateMatch, b: CandidateMatch): number {
  const left = datedTime(a);
  const right = datedTime(b);
  if (left === null || right === null) return (left === null ? 1 : 0) - (right === null ? 1 : 0);
  return right - left;
}

/**
 * The candidates that fit the filters, newest first. A chosen gender or
 * competition keeps matches of the editions that fit it.
 */
export function filterCandidates<T extends CandidateMatch>(
  matches: readonly T[],
  filter: CandidateFilter,
  editions: readonly CandidateEdition[],
): T[] {
  const search = filter.search.trim().toLowerCase();
  const byEdition = filter.gender !== null || filter.leagueId !== null;
  const editionIds = new Set(
    editions
      .filter((edition) => filter.gender === null || edition.gender === filter.gender)
      .filter((edition) => filter.leagueId === null || edition.league_id === filter.leagueId)
      .map((edition) => edition.id),
  );
  return matches
    .filter(
      (match) =>
        !search ||
        (match.home_team_name ?? '').toLowerCase().includes(search) ||
        (match.away_team_name ?? '').toLowerCase().includes(search),
    )
    .filter((match) => !byEdition || (match.edition_id != null && editionIds.has(match.edition_id)))
    .sort(byNewestDate);
}

/** "DD MMM YYYY · round", either part when the other is missing. */
export function candidateDetail(match: CandidateMatch): string {
  const value = matchDate(match);
  const date = parseDate(value) ? formatDate(value, 'DD MMM YYYY') : null;
  return [date, match.round?.trim()].filter(Boolean).join(' · ');
}

export const NO_UPLOAD_ACCESS = 'No upload access';

/** The row's right side: why it cannot be chosen, else its edition's year when every edition is listed. */
export function candidateNote(match: CandidateMatch, options: { selectable: boolean; allEditions: boolean }): string | null {
  if (!options.selectable) return NO_UPLOAD_ACCESS;
  return options.allEditions ? match.edition_year?.trim() || null : null;
}

function withGender(name: string, gender: string | null | undefined): string {
  const label = genderLabel(gender);
  return label ? `${name} (${label})` : name;
}

/** An edition in the Edition filter: with its league unless a competition is already chosen. */
export function editionOptionLabel(edition: CandidateEdition, competitionChosen: boolean): string {
  const year = edition.edition_year?.trim() ?? '';
  const league = edition.league_name?.trim() ?? '';
  if (competitionChosen) return year || 'Untitled edition';
  if (!year && !league) return 'Untitled edition';
  const name = [year, league].filter(Boolean).join(' · ');
  return league ? withGender(name, edition.gender) : name;
}

export interface CompetitionOption {
  leagueId: string;
  label: string;
}

/** The leagues of the given editions, once each, as "{league} ({gender})", sorted by label. */
export function competitionOptions(editions: readonly CandidateEdition[]): CompetitionOption[] {
  const options = new Map<string, string>();
  for (const edition of editions) {
    if (!edition.league_id || options.has(edition.league_id)) continue;
    options.set(edition.league_id, withGender(edition.league_name?.trim() || edition.league_id, edition.gender));
  }
  return [...options].map(([leagueId, label]) => ({ leagueId, label })).sort((a, b) => a.label.localeCompare(b.label));
}

const editionText = (editionLabel: string | null | undefined) => editionLabel || 'this edition';

/** What an empty list says. `filtered` when a gender or competition is chosen. */
export function emptyCandidatesText(search: string, editionLabel: string | null | undefined, filtered: boolean): string {
  const edition = editionText(editionLabel);
  const query = search.trim();
  if (query) return `No team matching "${query}" in ${edition}`;
  return filtered ? `No matches in ${edition} for the selected filters` : `No matches in ${edition}`;
}

/** Says why some rows cannot be chosen; null when all can. Ends with a space: the truncation note may follow. */
export function notSelectableNote(disabledCount: number): string | null {
  if (disabledCount <= 0) return null;
  const subject = disabledCount === 1 ? 'match is' : 'matches are';
  return `${disabledCount} ${subject} shown but not selectable — uploading needs rights on one of the two teams. `;
}

/** Says that only the most recent matches were fetched; null when the list holds them all. */
export function truncatedCandidatesNote(shown: number, total: number, editionLabel: string | null | undefined): string | null {
  if (shown >= total) return null;
  return (
    `Showing the ${shown} most recent of ${total} matches in ${editionText(editionLabel)} — older ones are not searchable here. ` +
    'Drop the file directly on a match in the sidebar to attach it without searching.'
  );
}

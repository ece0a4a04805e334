import type { DecoratedMatch, MatchVideo, ScoutFile } from '../catalogue/types';
import type { EditionCatalogueEntry, LeagueType } from '../../teams/competitions/types';
import { groupLeagues, type LeagueScope } from '../../teams/competitions/leagueGrouping';
import type { FilteredEdition, FilteredGroup } from './explorerFilter';
import { scoutFileLabels, sortScoutFiles, videoLabel } from './matchFiles';

export type SectionId = 'competitions' | 'private';

export const SECTION_LABELS: Readonly<Record<SectionId, string>> = {
  competitions: 'Competitions',
  private: 'Private Environment',
};

export const HINTS = {
  loadingMatches: 'Loading matches…',
  noFilteredMatches: 'No matches for this filter.',
  noMatches: 'No matches in this edition.',
  matchesFailed: "Couldn't load this edition's matches.",
  loadingFiles: 'Loading files…',
  filesFailed: "Couldn't load this match's files.",
  dropFiles: 'Drop a scout or video file here',
  noFiles: 'No files yet',
  noPrivateMatches: 'No private matches yet.',
  privateFailed: "Couldn't load your private matches.",
  loading: 'Loading…',
  allHidden: 'All leagues are hidden — open the filter to show some.',
  noLeagues: 'No leagues yet.',
} as const;

interface RowBase {
  key: string;
  depth: number;
}

export type TreeRow =
  | (RowBase & { kind: 'section'; section: SectionId; open: boolean })
  | (RowBase & { kind: 'group'; name: string; open: boolean })
  | (RowBase & { kind: 'league'; group: FilteredGroup<DecoratedMatch>; expanded: boolean; selected: boolean })
  | (RowBase & { kind: 'edition'; edition: EditionCatalogueEntry; leagueId: string; expanded: boolean; selected: boolean })
  | (RowBase & { kind: 'match'; match: DecoratedMatch; open: boolean; selected: boolean; manageable: boolean })
  | (RowBase & { kind: 'scout'; match: DecoratedMatch; file: ScoutFile; label: string; selected: boolean })
  | (RowBase & { kind: 'video'; match: DecoratedMatch; video: MatchVideo; label: string; selected: boolean })
  | (RowBase & { kind: 'hint'; text: string; busy?: boolean });

export type LoadState = 'pending' | 'error' | 'ready';

/** What a match row's files are, as far as they are known. */
export interface MatchFilesState {
  state: LoadState;
  match?: DecoratedMatch;
}

/** The tab in front, as far as the tree cares: which match and which of its files. */
export interface ActiveMatchTab {
  matchId: string;
  scoutFileId: string | null;
  videoId: string | null;
}

export interface TreeInput {
  sectionsOpen: Readonly<Record<SectionId, boolean>>;
  /** The text of the competitions section when it has no leagues; null when it has some. */
  competitionsEmpty: string | null;
  groups: readonly FilteredGroup<DecoratedMatch>[];
  scope: LeagueScope;
  foldedGroups: ReadonlySet<string>;
  expandedLeagueIds: ReadonlySet<string>;
  expandedEditionIds: ReadonlySet<string>;
  openMatchKeys: ReadonlySet<string>;
  editionState(editionId: string): LoadState;
  filesOf(matchId: string): MatchFilesState;
  canManage(match: DecoratedMatch): boolean;
  selectedEditionId: string | null;
  activeTab: ActiveMatchTab | null;
  hasText: boolean;
  /** Undefined for users without the private environment. */
  privateMatches?: { state: LoadState; matches: readonly DecoratedMatch[] };
}

/** A match row's identity: the same match may not show twice, but its key names where it sits. */
export function matchRowKey(parent: string, matchId: string): string {
  return `${parent}/m:${matchId}`;
}

function displayedScoutId(files: readonly ScoutFile[], tab: ActiveMatchTab): string | null {
  return tab.scoutFileId ?? files.find((file) => file.is_primary)?.id ?? null;
}

function pushFiles(rows: TreeRow[], input: TreeInput, match: DecoratedMatch, parentKey: string, depth: number, manageable: boolean) {
  const files = input.filesOf(match.id);
  const hint = (text: string, busy = false) => rows.push({ kind: 'hint', key: `${parentKey}/hint`, depth, text, busy });
  if (files.state === 'pending' && !files.match) return hint(HINTS.loadingFiles, true);
  if (files.state === 'error' && !files.match) return hint(HINTS.filesFailed);
  const detail = files.match ?? match;
  const scouts = sortScoutFiles(detail.scouts ?? []);
  const videos = detail.videos ?? [];
  if (scouts.length === 0 && videos.length === 0) return hint(manageable ? HINTS.dropFiles : HINTS.noFiles);
  const tab = input.activeTab?.matchId === match.id ? input.activeTab : null;
  const shownScout = tab ? displayedScoutId(scouts, tab) : null;
  const labels = scoutFileLabels(scouts);
  scouts.forEach((file, index) =>
    rows.push({
      kind: 'scout',
      key: `${parentKey}/s:${file.id}`,
      depth,
      match: detail,
      file,
      label: labels[index] ?? '',
      selected: shownScout === file.id,
    }),
  );
  const shownVideo = tab ? (tab.videoId ?? videos[0]?.id ?? null) : null;
  for (const video of videos) {
    rows.push({
      kind: 'video',
      key: `${parentKey}/v:${video.id}`,
      depth,
      match: detail,
      video,
      label: videoLabel(video),
      selected: shownVideo === video.id,
    });
  }
}

function pushMatches(rows: TreeRow[], input: TreeInput, matches: readonly DecoratedMatch[], parentKey: string, depth: number) {
  for (const match of matches) {
    const key = matchRowKey(parentKey, match.id);
    const open = input.openMatchKeys.has(key);
    const manageable = input.canManage(match);
    rows.push({ kind: 'match', key, depth, match, open, selected: input.activeTab?.matchId === match.id, manageable });
    if (open) pushFiles(rows, input, match, key, depth + 1, manageable);
  }
}

function pushEditionMatches(rows: TreeRow[], input: TreeInput, filtered: FilteredEdition<DecoratedMatch>, parentKey: string, depth: number) {
  if (filtered.edition.accessible === false) return;
  const hint = (text: string, busy = false) => rows.push({ kind: 'hint', key: `${parentKey}/hint`, depth, text, busy });
  const state = input.editionState(filtered.edition.id);
  if (!filtered.matches) {
    if (state === 'error') hint(HINTS.matchesFailed);
    else hint(HINTS.loadingMatches, true);
    return;
  }
  if (filtered.matches.length === 0) return hint(input.hasText ? HINTS.noFilteredMatches : HINTS.noMatches);
  pushMatches(rows, input, filtered.matches, parentKey, depth);
}

function pushLeague(rows: TreeRow[], input: TreeInput, filtered: FilteredGroup<DecoratedMatch>, depth: number) {
  const { group } = filtered;
  const key = `l:${group.leagueId}`;
  const expanded = input.expandedLeagueIds.has(group.leagueId);
  const selected = input.selectedEditionId === group.latest.id && group.archive.length === 0;
  rows.push({ kind: 'league', key, depth, group: filtered, expanded, selected });
  if (!expanded) return;
  if (group.archive.length === 0) return pushEditionMatches(rows, input, filtered.latest, key, depth + 1);
  for (const edition of [filtered.latest, ...filtered.archive]) {
    const editionKey = `${key}/e:${edition.edition.id}`;
    const editionExpanded = input.expandedEditionIds.has(edition.edition.id);
    rows.push({
      kind: 'edition',
      key: editionKey,
      depth: depth + 1,
      edition: edition.edition,
      leagueId: group.leagueId,
      expanded: editionExpanded,
      selected: input.selectedEditionId === edition.edition.id,
    });
    if (editionExpanded) pushEditionMatches(rows, input, edition, editionKey, depth + 2);
  }
}

/** Every row the tree shows right now, top to bottom, with its depth. */
export function buildTreeRows(input: TreeInput): TreeRow[] {
  const rows: TreeRow[] = [];
  const competitionsOpen = input.sectionsOpen.competitions;
  rows.push({ kind: 'section', key: 'section:competitions', depth: 0, section: 'competitions', open: competitionsOpen });
  if (competitionsOpen) {
    if (input.competitionsEmpty !== null) {
      rows.push({ kind: 'hint', key: 'competitions/hint', depth: 1, text: input.competitionsEmpty });
    } else {
      const wrapped = input.groups.map((filtered) => ({
        filtered,
        name: filtered.group.leagueName,
        country: filtered.group.country,
        // An unknown type falls into the "Other" family.
        league_type: filtered.group.leagueType as LeagueType,
      }));
      for (const leagueGroup of groupLeagues(wrapped, input.scope)) {
        const open = !input.foldedGroups.has(leagueGroup.name);
        rows.push({ kind: 'group', key: `g:${leagueGroup.name}`, depth: 1, name: leagueGroup.name, open });
        if (open) for (const { filtered } of leagueGroup.leagues) pushLeague(rows, input, filtered, 2);
      }
    }
  }
  const privateMatches = input.privateMatches;
  if (privateMatches) {
    const open = input.sectionsOpen.private;
    rows.push({ kind: 'section', key: 'section:private', depth: 0, section: 'private', open });
    if (open) {
      const hint = (text: string, busy = false) => rows.push({ kind: 'hint', key: 'private/hint', depth: 1, text, busy });
      if (privateMatches.matches.length > 0) pushMatches(rows, input, privateMatches.matches, 'private', 1);
      else if (privateMatches.state === 'pending') hint(HINTS.loadingMatches, true);
      else if (privateMatches.state === 'error') hint(HINTS.privateFailed);
      else hint(HINTS.noPrivateMatches);
    }
  }
  return rows;
}

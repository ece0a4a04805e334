import { useQueries, useQuery, type UseQueryResult } from '@tanstack/react-query';
import { useCallback, useMemo } from 'react';
import { useApiClient } from '../../../core/api/apiClientContext';
import { useAuth } from '../../../core/auth/useAuth';
import { myMembershipsQuery } from '../../../core/permissions/queries';
import { isMatchTab, useWorkspace } from '../../../core/shell/workspaceStore';
import { leaguesQuery } from '../../../teams/competitions/api/competitionQueries';
import { leagueScope } from '../../../teams/competitions/leagueGrouping';
import { editionMatchesQuery, matchDetailQuery, privateMatchesQuery } from '../../catalogue/api/matchQueries';
import { canManageMatchMedia, canSeePrivateEnvironment } from '../../catalogue/rights';
import type { DecoratedMatch } from '../../catalogue/types';
import { useSelectedEdition } from '../../home/hooks/useSelectedEdition';
import { roundChoices, teamChoices } from '../../home/matchFilters';
import { filterLeagueGroups, sortByDateUndatedLast } from '../explorerFilter';
import { buildLeagueGroups, type ExplorerLeagueGroup } from '../leagueGroups';
import { useExplorerView } from '../stores/explorerViewStore';
import { useTreePrefs } from '../stores/treePrefsStore';
import { buildTreeRows, HINTS, type ActiveMatchTab, type LoadState, type MatchFilesState, type TreeRow } from '../treeRows';

/** The tree keeps an edition's matches for five minutes before asking again. */
export const TREE_MATCHES_STALE_MS = 5 * 60_000;

function loadState(result: Pick<UseQueryResult, 'isPending' | 'isError'> | undefined): LoadState {
  if (!result) return 'pending';
  if (result.isError) return 'error';
  return result.isPending ? 'pending' : 'ready';
}

/** Editions whose matches the tree shows: the latest of each expanded league and its expanded older editions. */
export function editionsToLoad(
  groups: readonly ExplorerLeagueGroup[],
  expandedLeagueIds: ReadonlySet<string>,
  expandedEditionIds: ReadonlySet<string>,
): string[] {
  const ids: string[] = [];
  for (const group of groups) {
    if (!expandedLeagueIds.has(group.leagueId)) continue;
    if (group.latest.accessible !== false) ids.push(group.latest.id);
    for (const edition of group.archive) {
      if (edition.accessible !== false && expandedEditionIds.has(edition.id)) ids.push(edition.id);
    }
  }
  return ids;
}

/** The match id at the end of a match row's key. */
export function matchIdOfKey(key: string): string {
  return key.slice(key.lastIndexOf('/m:') + 3);
}

interface Loaded<T> {
  data: Map<string, T>;
  state: Map<string, LoadState>;
}

function combineById<T>(ids: readonly string[]) {
  return (results: UseQueryResult<T>[]): Loaded<T> => {
    const data = new Map<string, T>();
    const state = new Map<string, LoadState>();
    results.forEach((result, index) => {
      const id = ids[index]!;
      if (result.data !== undefined) data.set(id, result.data);
      state.set(id, loadState(result));
    });
    return { data, state };
  };
}

/** Everything the tree and its toolbar show, derived from the caches and the user's choices. */
export function useExplorerTree() {
  const client = useApiClient();
  const { user } = useAuth();
  const leagues = useQuery(leaguesQuery(client));
  const memberships = useQuery({ ...myMembershipsQuery(client), enabled: Boolean(user) });
  const selectedEditionId = useSelectedEdition();
  const prefs = useTreePrefs();
  const view = useExplorerView();
  const activeTab = useWorkspace((state) => state.tabs[state.activeIndex]);

  const allGroups = useMemo(
    () => buildLeagueGroups(leagues.data ?? [], prefs.excludedLeagueIds, prefs.excludedEditionIds),
    [leagues.data, prefs.excludedLeagueIds, prefs.excludedEditionIds],
  );
  const scoped = useMemo(
    () =>
      allGroups.filter(
        (group) => leagueScope(group) === view.scope && (view.gender === 'all' || group.gender === view.gender),
      ),
    [allGroups, view.scope, view.gender],
  );

  const expandedLeagueIds = useMemo(() => new Set(prefs.expandedLeagueIds), [prefs.expandedLeagueIds]);
  const expandedEditionIds = useMemo(() => new Set(prefs.expandedEditionIds), [prefs.expandedEditionIds]);
  const loadIds = useMemo(
    () => editionsToLoad(scoped, expandedLeagueIds, expandedEditionIds),
    [scoped, expandedLeagueIds, expandedEditionIds],
  );
  const editionMatches = useQueries({
    queries: loadIds.map((id) => ({ ...editionMatchesQuery(id, client), staleTime: TREE_MATCHES_STALE_MS })),
    combine: useMemo(() => combineById<DecoratedMatch[]>(loadIds), [loadIds]),
  });

  const openMatchIds = useMemo(() => [...new Set([...view.openMatchKeys].map(matchIdOfKey))], [view.openMatchKeys]);
  const details = useQueries({
    queries: openMatchIds.map((id) => matchDetailQuery(id, client)),
    combine: useMemo(() => combineById<DecoratedMatch>(openMatchIds), [openMatchIds]),
  });

  const seesPrivate = canSeePrivateEnvironment(user);
  const privateQuery = useQuery({ ...privateMatchesQuery(client), enabled: seesPrivate });

  const { filters } = view;
  const filtered = useMemo(
    () => filterLeagueGroups(scoped, (id) => editionMatches.data.get(id), filters),
    [scoped, editionMatches.data, filters],
  );

  const hasText = filters.search.trim() !== '';
  let competitionsEmpty: string | null = null;
  if (leagues.isPending) competitionsEmpty = HINTS.loading;
  else if (filtered.length > 0) competitionsEmpty = null;
  else if (hasText) competitionsEmpty = HINTS.noFilteredMatches;
  else if (allGroups.length === 0 && prefs.excludedLeagueIds.length > 0 && (leagues.data?.length ?? 0) > 0) {
    competitionsEmpty = HINTS.allHidden;
  } else competitionsEmpty = HINTS.noLeagues;

  const canManage = useCallback(
    (match: DecoratedMatch) => canManageMatchMedia(user, memberships.data, match),
    [user, memberships.data],
  );
  const filesOf = useCallback(
    (matchId: string): MatchFilesState => ({ state: details.state.get(matchId) ?? 'pending', match: details.data.get(matchId) }),
    [details],
  );
  const editionState = useCallback((id: string) => editionMatches.state.get(id) ?? 'pending', [editionMatches]);

  const tab: ActiveMatchTab | null = isMatchTab(activeTab)
    ? { matchId: activeTab.matchId, scoutFileId: activeTab.scoutFileId ?? null, videoId: activeTab.videoId ?? null }
    : null;
  const tabMatchId = tab?.matchId ?? null;
  const tabScoutId = tab?.scoutFileId ?? null;
  const tabVideoId = tab?.videoId ?? null;

  const privateMatches = useMemo(
    () =>
      seesPrivate
        ? {
            state: loadState(privateQuery),
            matches: sortByDateUndatedLast(privateQuery.data ?? [], filters.order),
          }
        : undefined,
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the query object changes every render; its parts do not
    [seesPrivate, privateQuery.data, privateQuery.isPending, privateQuery.isError, filters.order],
  );

  const rows: TreeRow[] = useMemo(
    () =>
      buildTreeRows({
        sectionsOpen: { competitions: !view.foldedSections.has('competitions'), private: !view.foldedSections.has('private') },
        competitionsEmpty,
        groups: filtered,
        scope: view.scope,
        foldedGroups: view.foldedGroups,
        expandedLeagueIds,
        expandedEditionIds,
        openMatchKeys: view.openMatchKeys,
        editionState,
        filesOf,
        canManage,
        selectedEditionId,
        activeTab: tabMatchId ? { matchId: tabMatchId, scoutFileId: tabScoutId, videoId: tabVideoId } : null,
        hasText,
        privateMatches,
      }),
    [
      view.foldedSections,
      competitionsEmpty,
      filtered,
      view.scope,
      view.foldedGroups,
      expandedLeagueIds,
      expandedEditionIds,
      view.openMatchKeys,
      editionState,
      filesOf,
      canManage,
      selectedEditionId,
      tabMatchId,
      tabScoutId,
      tabVideoId,
      hasText,
      privateMatches,
    ],
  );

  // Rounds and teams of the selected edition when its matches are loaded, else of everything loaded.
  const choiceSource = useMemo(() => {
    if (selectedEditionId) return editionMatches.data.get(selectedEditionId) ?? [];
    return [...editionMatches.data.values()].flat();
  }, [selectedEditionId, editionMatches.data]);
  const rounds = useMemo(() => roundChoices(choiceSource), [choiceSource]);
  const teams = useMemo(() => teamChoices(choiceSource), [choiceSource]);

  // The league menu lists hidden leagues too, so they can be shown again.
  const menuGroups = useMemo(() => buildLeagueGroups(leagues.data ?? [], [], []), [leagues.data]);

  return { rows, menuGroups, rounds, teams, selectedEditionId, seesPrivate };
}

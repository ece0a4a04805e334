import { queryOptions } from '@tanstack/react-query';
import { apiClient, type ApiClient } from '../../../core/api/client';
import { httpStatusOf } from '../../../core/api/errors';
import type { ActionSearchFilter, DecoratedAction, JsonStatus, RotationCondition, SequenceKind } from '../types';
import {
  fetchAttackChart,
  fetchMatchStatistics,
  fetchPointActions,
  fetchScoutPreview,
  fetchScoutSets,
  fetchScoutSummary,
  fetchSetActions,
  fetchSequence,
  fetchSetPoints,
  searchActions,
} from './scoutApi';

const MINUTE = 60_000;
export const SCOUT_DATA_STALE_MS = 5 * MINUTE;
const MAX_ANALYSIS_RETRIES = 3;

/** Null stands for the primary scout file, so every key changes with the chosen file. */
type ScoutId = string | null | undefined;

// Every entry of the scout data lives under "scout"; the ones that belong to
// one match share a prefix, so a scout change of that match reaches them all.
const matchScope = (matchId: string) => ['scout', 'match', matchId] as const;
const setsScope = (matchId: string) => [...matchScope(matchId), 'sets'] as const;

export const scoutKeys = {
  /** Every entry of one match, whichever the scout file. */
  match: matchScope,
  /** The sets of every scout file of the match. */
  allSets: setsScope,
  sets: (matchId: string, scoutId: ScoutId) => [...setsScope(matchId), scoutId ?? null] as const,
  /** Every action of the match: the search with an empty filter. */
  matchActions: (matchId: string, scoutId: ScoutId) => [...matchScope(matchId), 'actions', scoutId ?? null] as const,
  summary: (matchId: string, scoutId: ScoutId) => [...matchScope(matchId), 'summary', scoutId ?? null] as const,
  preview: (matchId: string, scoutId: ScoutId) => [...matchScope(matchId), 'preview', scoutId ?? null] as const,
  stats: (
    matchId: string,
    filter: ActionSearchFilter | null | undefined,
    conditions: readonly RotationCondition[] | null | undefined,
    scoutId: ScoutId,
  ) => [...matchScope(matchId), 'stats', filter ?? {}, conditions ?? [], scoutId ?? null] as const,
  sequence: (matchId: string, kind: SequenceKind, scoutId: ScoutId) => [...matchScope(matchId), kind, scoutId ?? null] as const,
  attackChart: (matchId: string, scoutId: ScoutId) => [...matchScope(matchId), 'attack-chart', scoutId ?? null] as const,
  // Sets and points are keyed by their own ids: a scout change of the match does not reach them.
  setPoints: (setId: string, scoutId: ScoutId) => ['scout', 'set-points', setId, scoutId ?? null] as const,
  /** Every set's actions, whichever the set. */
  allSetActions: () => ['scout', 'set-actions'] as const,
  setActions: (setId: string, scoutId: ScoutId) => ['scout', 'set-actions', setId, scoutId ?? null] as const,
  pointActions: (pointId: string, scoutId: ScoutId) => ['scout', 'point-actions', pointId, scoutId ?? null] as const,
};

/** A 404 means the file has no analysis (yet); asking again will not change that. */
export function retryScoutAnalysis(failureCount: number, error: unknown): boolean {
  if (httpStatusOf(error) === 404) return false;
  return failureCount < MAX_ANALYSIS_RETRIES;
}

// Without a scout file there is nothing to summarise; unknown status waits for the match.
function hasAnalysis(jsonStatus: JsonStatus | null | undefined): boolean {
  return Boolean(jsonStatus) && jsonStatus !== 'missing';
}

/**
 * The sets of a specific file arrive with their points and actions embedded;
 * storing those under the per-set keys spares one request per set.
 */
export function matchSetsQuery(matchId: string, scoutId: ScoutId, client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: scoutKeys.sets(matchId, scoutId),
    queryFn: async ({ signal, client: queryClient }) => {
      const sets = await fetchScoutSets(matchId, scoutId, client, { signal });
      for (const set of sets) {
        if (!set.points) continue;
        queryClient.setQueryData(scoutKeys.setPoints(set.id, scoutId), set.points);
        queryClient.setQueryData<DecoratedAction[]>(
          scoutKeys.setActions(set.id, scoutId),
          set.points.flatMap((point) => point.actions ?? []),
        );
      }
      return sets;
    },
    staleTime: 0,
    refetchOnWindowFocus: true,
  });
}

export function setPointsQuery(setId: string, scoutId: ScoutId, client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: scoutKeys.setPoints(setId, scoutId),
    queryFn: ({ signal }) => fetchSetPoints(setId, client, { signal }),
    staleTime: SCOUT_DATA_STALE_MS,
  });
}

export function setActionsQuery(setId: string, scoutId: ScoutId, client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: scoutKeys.setActions(setId, scoutId),
    queryFn: ({ signal }) => fetchSetActions(setId, client, { signal }),
    staleTime: SCOUT_DATA_STALE_MS,
    refetchOnWindowFocus: true,
  });
}

export function pointActionsQuery(pointId: string, scoutId: ScoutId, client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: scoutKeys.pointActions(pointId, scoutId),
    queryFn: ({ signal }) => fetchPointActions(pointId, client, { signal }),
    staleTime: SCOUT_DATA_STALE_MS,
  });
}

export function matchActionsQuery(matchId: string, scoutId: ScoutId, client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: scoutKeys.matchActions(matchId, scoutId),
    queryFn: ({ signal }) => searchActions(matchId, {}, null, scoutId, client, { signal }),
    staleTime: SCOUT_DATA_STALE_MS,
  });
}

export function scoutSummaryQuery(
  matchId: string,
  scoutId: ScoutId,
  jsonStatus: JsonStatus | null | undefined,
  client: ApiClient = apiClient,
) {
  return queryOptions({
    queryKey: scoutKeys.summary(matchId, scoutId),
    queryFn: ({ signal }) => fetchScoutSummary(matchId, scoutId, client, { signal }),
    staleTime: 0,
    retry: retryScoutAnalysis,
    enabled: hasAnalysis(jsonStatus),
  });
}

export function scoutPreviewQuery(
  matchId: string,
  scoutId: ScoutId,
  jsonStatus: JsonStatus | null | undefined,
  client: ApiClient = apiClient,
) {
  return queryOptions({
    queryKey: scoutKeys.preview(matchId, scoutId),
    queryFn: ({ signal }) => fetchScoutPreview(matchId, scoutId, client, { signal }),
    staleTime: 0,
    retry: retryScoutAnalysis,
    enabled: hasAnalysis(jsonStatus),
  });
}

export interface MatchStatsRequest {
  filter?: ActionSearchFilter | null;
  conditions?: readonly RotationCondition[] | null;
  scoutId?: ScoutId;
  jsonStatus: JsonStatus | null | undefined;
}

export function matchStatsQuery(matchId: string, request: MatchStatsRequest, client: ApiClient = apiClient) {
  const { filter, conditions, scoutId, jsonStatus } = request;
  return queryOptions({
    queryKey: scoutKeys.stats(matchId, filter, conditions, scoutId),
    queryFn: ({ signal }) => fetchMatchStatistics(matchId, filter ?? {}, conditions, scoutId, client, { signal }),
    staleTime: 0,
    retry: retryScoutAnalysis,
    enabled: hasAnalysis(jsonStatus),
  });
}

export function sequenceQuery(matchId: string, kind: SequenceKind, scoutId: ScoutId, client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: scoutKeys.sequence(matchId, kind, scoutId),
    queryFn: ({ signal }) => fetchSequence(matchId, kind, scoutId, client, { signal }),
    staleTime: SCOUT_DATA_STALE_MS,
  });
}

export function attackChartQuery(matchId: string, scoutId: ScoutId, client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: scoutKeys.attackChart(matchId, scoutId),
    queryFn: ({ signal }) => fetchAttackChart(matchId, scoutId, client, { signal }),
    staleTime: SCOUT_DATA_STALE_MS,
  });
}

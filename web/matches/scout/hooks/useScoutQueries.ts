import { useQuery } from '@tanstack/react-query';
import { useApiClient } from '../../../core/api/apiClientContext';
import {
  attackChartQuery,
  matchActionsQuery,
  matchSetsQuery,
  matchStatsQuery,
  pointActionsQuery,
  scoutPreviewQuery,
  scoutSummaryQuery,
  sequenceQuery,
  setActionsQuery,
  setPointsQuery,
  type MatchStatsRequest,
} from '../api/scoutQueries';
import type { JsonStatus, SequenceKind } from '../types';

// `scoutId` is the chosen scout file, null for the primary one. Screens that
// show a part of the data only at times pass `enabled` to hold the request.

type ScoutId = string | null | undefined;

interface Gate {
  enabled?: boolean;
}

export function useMatchSets(matchId: string, scoutId: ScoutId, { enabled = true }: Gate = {}) {
  const client = useApiClient();
  return useQuery({ ...matchSetsQuery(matchId, scoutId, client), enabled });
}

export function useSetPoints(setId: string, scoutId: ScoutId, { enabled = true }: Gate = {}) {
  const client = useApiClient();
  return useQuery({ ...setPointsQuery(setId, scoutId, client), enabled });
}

export function useSetActions(setId: string, scoutId: ScoutId, { enabled = true }: Gate = {}) {
  const client = useApiClient();
  return useQuery({ ...setActionsQuery(setId, scoutId, client), enabled });
}

export function usePointActions(pointId: string, scoutId: ScoutId, { enabled = true }: Gate = {}) {
  const client = useApiClient();
  return useQuery({ ...pointActionsQuery(pointId, scoutId, client), enabled });
}

export function useMatchActions(matchId: string, scoutId: ScoutId, { enabled = true }: Gate = {}) {
  const client = useApiClient();
  return useQuery({ ...matchActionsQuery(matchId, scoutId, client), enabled });
}

/** Not requested for a match without scout data. */
export function useScoutSummary(matchId: string, scoutId: ScoutId, jsonStatus: JsonStatus | null | undefined) {
  const client = useApiClient();
  return useQuery(scoutSummaryQuery(matchId, scoutId, jsonStatus, client));
}

/** Not requested for a match without scout data. */
export function useScoutPreview(matchId: string, scoutId: ScoutId, jsonStatus: JsonStatus | null | undefined) {
  const client = useApiClient();
  return useQuery(scoutPreviewQuery(matchId, scoutId, jsonStatus, client));
}

/** Not requested for a match without scout data. */
export function useMatchStats(matchId: string, request: MatchStatsRequest) {
  const client = useApiClient();
  return useQuery(matchStatsQuery(matchId, request, client));
}

export function useSequence(matchId: string, kind: SequenceKind, scoutId: ScoutId, { enabled = true }: Gate = {}) {
  const client = useApiClient();
  return useQuery({ ...sequenceQuery(matchId, kind, scoutId, client), enabled });
}

export function useAttackChart(matchId: string, scoutId: ScoutId, { enabled = true }: Gate = {}) {
  const client = useApiClient();
  return useQuery({ ...attackChartQuery(matchId, scoutId, client), enabled });
}

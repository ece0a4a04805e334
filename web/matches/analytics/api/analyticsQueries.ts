import { queryOptions } from '@tanstack/react-query';
import { apiClient, type ApiClient } from '../../../core/api/client';
import { fetchMatchPlayerStats } from './analyticsApi';
import { analyticsKeys } from './analyticsKeys';

const MINUTE = 60_000;
/** Aggregated figures change only when a scout file is re-aggregated, which marks them stale itself. */
export const ANALYTICS_STALE_MS = 5 * MINUTE;

export function matchPlayerStatsQuery(matchId: string, client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: analyticsKeys.matchPlayerStats(matchId),
    queryFn: ({ signal }) => fetchMatchPlayerStats(matchId, client, { signal }),
    staleTime: ANALYTICS_STALE_MS,
  });
}

import { queryOptions } from '@tanstack/react-query';
import { apiClient, type ApiClient } from '../../../core/api/client';
import { analyticsKeys } from './analyticsKeys';
import { ANALYTICS_STALE_MS } from './analyticsQueries';
import { fetchAnalyticsEditionMatches, fetchPlayerSetStats } from './playerProfileApi';

export interface PlayerRef {
  editionId: string | null | undefined;
  teamId: string | null | undefined;
  jerseyNumber: number | null | undefined;
}

/** Idle until the team, the jersey and the edition are all known. */
export function playerSetStatsQuery({ editionId, teamId, jerseyNumber }: PlayerRef, client: ApiClient = apiClient) {
  const ready = Boolean(editionId && teamId) && typeof jerseyNumber === 'number' && Number.isInteger(jerseyNumber);
  const params = { edition_id: editionId ?? null, set_number: 0 };
  return queryOptions({
    queryKey: analyticsKeys.playerSetStats(teamId ?? '', jerseyNumber ?? -1, params),
    // Disabled until all three are known; see `enabled`.
    queryFn: ({ signal }) => fetchPlayerSetStats(teamId!, jerseyNumber!, editionId!, client, { signal }),
    staleTime: ANALYTICS_STALE_MS,
    enabled: ready,
  });
}

export function analyticsEditionMatchesQuery(editionId: string, client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: analyticsKeys.editionView(editionId, 'edition-matches'),
    queryFn: ({ signal }) => fetchAnalyticsEditionMatches(editionId, client, { signal }),
  });
}

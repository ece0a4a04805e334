import { queryOptions } from '@tanstack/react-query';
import { apiClient, type ApiClient } from '../../../core/api/client';
import { liveQuery } from '../../../core/api/queryClient';
import { payloadOf, unwrapList } from '../../../core/api/unwrap';
import { endpoints } from '../../../core/endpoints/endpoints';
import type { Edition, League } from '../types';

export const competitionKeys = {
  leagues: () => ['competitions', 'leagues'] as const,
  editions: () => ['competitions', 'editions'] as const,
};

// Editions open and close and memberships change while the app runs, so both
// lists follow the service closely.

export function leaguesQuery(client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: competitionKeys.leagues(),
    queryFn: async ({ signal }) => {
      const response = await client.get(endpoints.leagues.list, { signal });
      return unwrapList<League>(payloadOf(response.data), 'leagues');
    },
    ...liveQuery,
  });
}

export function editionsQuery(client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: competitionKeys.editions(),
    queryFn: async ({ signal }) => {
      const response = await client.get(endpoints.editions.list, { signal });
      return unwrapList<Edition>(payloadOf(response.data), 'editions');
    },
    ...liveQuery,
  });
}

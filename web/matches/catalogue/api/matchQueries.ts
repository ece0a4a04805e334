import { queryOptions, type QueryClient } from '@tanstack/react-query';
import { apiClient, type ApiClient } from '../../../core/api/client';
import { liveQuery } from '../../../core/api/queryClient';
import type { DecoratedMatch } from '../types';
import {
  fetchEditionMatches,
  fetchMatch,
  fetchPrivateMatches,
  fetchUnaggregatedCounts,
  fetchUploadsInProgress,
} from './matchApi';

const SECOND = 1_000;
export const MATCH_LIST_STALE_MS = 30 * SECOND;
export const MATCH_DETAIL_STALE_MS = 30 * SECOND;
export const PRIVATE_MATCHES_POLL_MS = 60 * SECOND;
export const UPLOADS_IN_PROGRESS_POLL_MS = 10 * SECOND;

// Every entry of the match catalogue lives under "matches".
export const matchKeys = {
  /** Every match list: invalidating it refreshes edition, private and upload lists alike. */
  lists: () => ['matches', 'list'] as const,
  edition: (editionId: string | null | undefined) => ['matches', 'list', 'edition', editionId ?? null] as const,
  private: () => ['matches', 'list', 'private'] as const,
  uploadsInProgress: () => ['matches', 'list', 'uploads-in-progress'] as const,
  detail: (matchId: string) => ['matches', 'detail', matchId] as const,
  unaggregatedCounts: () => ['matches', 'unaggregated-counts'] as const,
};

export function editionMatchesQuery(editionId: string | null | undefined, client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: matchKeys.edition(editionId),
    // Disabled until an edition is chosen; see `enabled`.
    queryFn: ({ signal }) => fetchEditionMatches(editionId!, client, { signal }),
    staleTime: MATCH_LIST_STALE_MS,
    refetchOnWindowFocus: true,
    enabled: Boolean(editionId),
  });
}

export function matchDetailQuery(matchId: string, client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: matchKeys.detail(matchId),
    queryFn: ({ signal }) => fetchMatch(matchId, client, { signal }),
    staleTime: MATCH_DETAIL_STALE_MS,
    refetchOnWindowFocus: true,
    retry: 1,
  });
}

export function privateMatchesQuery(client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: matchKeys.private(),
    queryFn: ({ signal }) => fetchPrivateMatches(client, { signal }),
    staleTime: 0,
    refetchInterval: PRIVATE_MATCHES_POLL_MS,
    refetchOnWindowFocus: true,
  });
}

/** Everybody's running video uploads: polled often, even in the background, to keep progress rows moving. */
export function uploadsInProgressQuery(client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: matchKeys.uploadsInProgress(),
    queryFn: ({ signal }) => fetchUploadsInProgress(client, { signal }),
    staleTime: 0,
    refetchInterval: UPLOADS_IN_PROGRESS_POLL_MS,
    refetchIntervalInBackground: true,
    refetchOnWindowFocus: true,
  });
}

/** Only administrators may read the counts; pass `enabled` accordingly. */
export function unaggregatedCountsQuery(options: { enabled?: boolean } = {}, client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: matchKeys.unaggregatedCounts(),
    queryFn: ({ signal }) => fetchUnaggregatedCounts(client, { signal }),
    ...liveQuery,
    enabled: options.enabled ?? true,
  });
}

/**
 * Opening a match from a list shows the list item at once instead of a
 * loader. A cached detail that already holds its files is better than the
 * list item and stays; the seeded entry is marked stale so the full detail
 * follows.
 */
export function seedMatchDetail(queryClient: QueryClient, match: DecoratedMatch): void {
  const key = matchKeys.detail(match.id);
  const cached = queryClient.getQueryData<DecoratedMatch>(key);
  if (cached?.scouts || cached?.videos) return;
  queryClient.setQueryData(key, match);
  void queryClient.invalidateQueries({ queryKey: key, exact: true, refetchType: 'none' });
}

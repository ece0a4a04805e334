import { queryOptions } from '@tanstack/react-query';
import { apiClient, type ApiClient } from '../../../core/api/client';
import { fetchMatchPage } from '../../catalogue/api/matchApi';
import { matchKeys } from '../../catalogue/api/matchQueries';

export const IMPORT_CANDIDATE_LIMIT = 500;
const IMPORT_CANDIDATES_STALE_MS = 30_000;

// Under the catalogue's match lists, so whatever refreshes the lists (an
// upload, a new match) refreshes the picker too.
export const uploadKeys = {
  importCandidates: (editionId: string | null | undefined) => [...matchKeys.lists(), 'dvw-picker', editionId ?? 'all'] as const,
};

/** The most recent matches a dropped file may be attached to, of one edition or of all. */
export function importCandidatesQuery(editionId: string | null | undefined, client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: uploadKeys.importCandidates(editionId),
    queryFn: ({ signal }) =>
      fetchMatchPage({ page: 1, limit: IMPORT_CANDIDATE_LIMIT, edition_id: editionId ?? undefined }, client, { signal }),
    staleTime: IMPORT_CANDIDATES_STALE_MS,
  });
}

import { useQuery } from '@tanstack/react-query';
import { useApiClient } from '../../../core/api/apiClientContext';
import { importCandidatesQuery } from '../api/importCandidatesQuery';

/** The matches the import dialog offers: one page of the most recent, of the chosen edition or of all. */
export function useImportCandidates(editionId: string | null | undefined) {
  const client = useApiClient();
  return useQuery(importCandidatesQuery(editionId, client));
}

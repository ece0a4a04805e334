import { useQuery } from '@tanstack/react-query';
import { useMemo } from 'react';
import { useApiClient } from '../../../core/api/apiClientContext';
import { uploadsInProgressQuery } from '../../catalogue/api/matchQueries';
import type { TransferSources } from '../matchTransfer';

/**
 * What feeds the progress rows of match cards. This is where the user's own
 * video uploads and offline downloads join, as `ownUploads` and
 * `ownDownloads`, once their task stores exist.
 */
export function useTransferSources(): TransferSources {
  const client = useApiClient();
  const { data: uploadsInProgress } = useQuery(uploadsInProgressQuery(client));
  return useMemo(() => ({ uploadsInProgress }), [uploadsInProgress]);
}

import { useQueryClient } from '@tanstack/react-query';
import { useCallback } from 'react';
import { useApiClient } from '../../../core/api/apiClientContext';
import { matchTitleDashed } from '../../catalogue/labels';
import { videoUploadApi } from '../api/videoUploadApi';
import type { UploadMatch } from '../uploadMatch';
import type { UploadSource } from '../uploadSources';
import type { VideoUploadDeps } from '../videoUpload';
import { afterVideoUploaded } from '../videoUploaded';
import { startVideoUpload, type UploadOutcome } from '../videoUploadTasks';

export type StartVideoUpload = (match: UploadMatch, source: UploadSource, matchLabel?: string) => Promise<UploadOutcome>;

/** How the parts travel; tests hand in their own. */
export type TransferOptions = Omit<VideoUploadDeps, 'api'>;

/**
 * Starts a background video upload for a match; the task is labelled with
 * `matchLabel`, or the match's dashed title. Resolves when the upload ends.
 */
export function useStartVideoUpload(transfer: TransferOptions = {}): StartVideoUpload {
  const client = useApiClient();
  const queryClient = useQueryClient();
  const { fetch, sleep, now } = transfer;
  return useCallback(
    (match, source, matchLabel) =>
      startVideoUpload({
        matchId: match.id,
        source,
        matchLabel: matchLabel ?? matchTitleDashed(match),
        deps: { api: videoUploadApi(match.id, client), ...(fetch && { fetch }), ...(sleep && { sleep }), ...(now && { now }) },
        whenDone: (videoUrl) => afterVideoUploaded(queryClient, match.id, videoUrl),
      }),
    [client, queryClient, fetch, sleep, now],
  );
}

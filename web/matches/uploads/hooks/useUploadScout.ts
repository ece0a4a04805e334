import { useQueryClient } from '@tanstack/react-query';
import { useCallback } from 'react';
import { useApiClient } from '../../../core/api/apiClientContext';
import { toast } from '../../../core/toast/toast';
import { fetchMatch } from '../../catalogue/api/matchApi';
import { matchKeys } from '../../catalogue/api/matchQueries';
import { refreshAfterScoutChange } from '../../catalogue/api/scoutRefresh';
import { aggregationWarning, waitForAggregation } from '../aggregationReport';
import { uploadScoutFile, type ScoutValidation } from '../api/scoutUploadApi';
import { scoutAnnouncement, scoutFileFits, shouldAnnounce } from '../scoutAnnouncement';
import type { UploadMatch } from '../uploadMatch';

export const SCOUT_UPLOAD_FAILED_TEXT = 'Failed to upload scout file';

export interface ScoutUploadOptions {
  /** The caller shows its own check for a file without a verdict or one that does not match. */
  inlineValidation?: boolean;
  /** Names the match in the announcement. */
  matchLabel?: string;
  /** The failure toast's text when the server gives none. */
  failureText?: string;
}

/** Resolves to the back end's verdict on the file's teams; null when it gave none or the upload failed (already told). */
export type UploadScout = (match: UploadMatch, file: File, options?: ScoutUploadOptions) => Promise<ScoutValidation | null>;

const realSleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/**
 * Posts a scout file, refreshes what it changes, says how its teams fit the
 * fixture and, in the background, whether analytics ran for it.
 */
export function useUploadScout({ sleep = realSleep }: { sleep?: (ms: number) => Promise<void> } = {}): UploadScout {
  const client = useApiClient();
  const queryClient = useQueryClient();
  return useCallback(
    async (match, file, options = {}) => {
      let validation: ScoutValidation | null;
      try {
        ({ validation } = await uploadScoutFile(match.id, file, client));
      } catch (error) {
        toast.error(error, options.failureText ?? SCOUT_UPLOAD_FAILED_TEXT);
        return null;
      }
      await refreshAfterScoutChange(queryClient, match.id, match.edition_id);
      if (shouldAnnounce(validation, options.inlineValidation ?? false)) {
        const announcement = scoutAnnouncement(validation, options.matchLabel);
        if (announcement.tone === 'success') toast.success(announcement.text);
        else toast.warn(announcement.text);
      }
      void (async () => {
        const aggregated = await waitForAggregation(
          async () => (await fetchMatch(match.id, client, { reportsOwnErrors: true })).aggregated === true,
          sleep,
        );
        const warning = aggregationWarning(aggregated, scoutFileFits(validation));
        if (warning) toast.warn(warning);
        await queryClient.invalidateQueries({ queryKey: matchKeys.lists() });
      })();
      return validation;
    },
    [client, queryClient, sleep],
  );
}

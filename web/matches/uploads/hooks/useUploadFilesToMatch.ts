import { useCallback } from 'react';
import { toast } from '../../../core/toast/toast';
import { matchTitle, matchTitleDashed } from '../../catalogue/labels';
import { splitByKind } from '../fileKinds';
import { useScoutUploadsStore } from '../stores/scoutUploadsStore';
import type { UploadMatch } from '../uploadMatch';
import { browserFileSource } from '../uploadSources';
import { useStartVideoUpload, type TransferOptions } from './useStartVideoUpload';
import { useUploadScout, type UploadScout } from './useUploadScout';

export function skippedFilesText(count: number): string {
  return `Skipped ${count} unsupported ${count === 1 ? 'file' : 'files'} — only .dvw scout files and video files can be uploaded.`;
}

/** Uploads scout files one after another while the match shows as busy. */
export async function uploadScoutsInTurn(upload: UploadScout, match: UploadMatch, files: readonly File[]): Promise<void> {
  if (files.length === 0) return;
  const busy = useScoutUploadsStore.getState();
  busy.begin(match.id);
  try {
    for (const file of files) await upload(match, file, { matchLabel: matchTitle(match) });
  } finally {
    busy.end(match.id);
  }
}

export interface MatchUploadOptions extends TransferOptions {
  /** Waits of the aggregation report; tests pass their own. */
  aggregationSleep?: (ms: number) => Promise<void>;
}

/**
 * Uploads files picked or dropped on a match: scout files first, then each
 * video in turn, the next starting when the one before has ended.
 */
export function useUploadFilesToMatch(options: MatchUploadOptions = {}): (match: UploadMatch, files: readonly File[]) => Promise<void> {
  const { aggregationSleep, ...transfer } = options;
  const uploadScout = useUploadScout(aggregationSleep ? { sleep: aggregationSleep } : {});
  const startVideo = useStartVideoUpload(transfer);
  return useCallback(
    async (match, files) => {
      const split = splitByKind(files, (file) => file.name);
      if (split.unsupported.length > 0) toast.warn(skippedFilesText(split.unsupported.length));
      await uploadScoutsInTurn(uploadScout, match, split.scout);
      for (const file of split.video) await startVideo(match, browserFileSource(file), matchTitleDashed(match));
    },
    [uploadScout, startVideo],
  );
}

import { useCallback } from 'react';
import { fileNameFromPath, fileSize, readWholeFile } from '../../../core/host/files';
import { toast } from '../../../core/toast/toast';
import { matchTitleDashed } from '../../catalogue/labels';
import { splitByKind } from '../fileKinds';
import type { UploadMatch } from '../uploadMatch';
import { hostPathSource } from '../uploadSources';
import { useStartVideoUpload } from './useStartVideoUpload';
import { uploadScoutsInTurn, type MatchUploadOptions } from './useUploadFilesToMatch';
import { useUploadScout } from './useUploadScout';

export const SCOUT_READ_FAILED_TEXT = 'Could not read the dropped scout file';
export const VIDEO_SIZE_UNAVAILABLE_TEXT =
  'This app version cannot read video files from disk. Update the desktop app, or open the match and use its video upload.';
export const DROPPED_VIDEO_FAILED_TEXT = 'Could not upload the dropped video';

/** The files of the given paths that could be read; each unreadable one is reported. */
async function readScoutFiles(paths: readonly string[]): Promise<File[]> {
  const files: File[] = [];
  for (const path of paths) {
    try {
      files.push(await readWholeFile(path));
    } catch {
      toast.error(undefined, SCOUT_READ_FAILED_TEXT);
    }
  }
  return files;
}

/**
 * Uploads desktop paths dropped on a match. Scout files are small and read
 * whole; videos are streamed from disk part by part through the host. Paths
 * of other kinds are dropped without a word: the drop hint already said
 * what can be attached.
 */
export function useUploadPathsToMatch(options: MatchUploadOptions = {}): (match: UploadMatch, paths: readonly string[]) => Promise<void> {
  const { aggregationSleep, ...transfer } = options;
  const uploadScout = useUploadScout(aggregationSleep ? { sleep: aggregationSleep } : {});
  const startVideo = useStartVideoUpload(transfer);
  return useCallback(
    async (match, paths) => {
      const split = splitByKind(paths, (path) => fileNameFromPath(path, ''));
      await uploadScoutsInTurn(uploadScout, match, await readScoutFiles(split.scout));
      for (const path of split.video) {
        const size = await fileSize(path);
        if (size === undefined) {
          toast.error(undefined, VIDEO_SIZE_UNAVAILABLE_TEXT);
          continue;
        }
        const outcome = await startVideo(match, hostPathSource(path, size), matchTitleDashed(match));
        if (outcome === 'error') toast.error(undefined, DROPPED_VIDEO_FAILED_TEXT);
      }
    },
    [uploadScout, startVideo],
  );
}

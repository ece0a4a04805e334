import { extractErrorMessage } from '../../core/api/errors';
import { useUploadsStore } from './stores/uploadsStore';
import type { UploadSource } from './uploadSources';
import { uploadVideo, type VideoUploadDeps } from './videoUpload';

export const UPLOAD_FAILED_TEXT = 'Upload failed';

/** How a started upload ended; `ignored` when the match already had one running. */
export type UploadOutcome = 'success' | 'error' | 'cancelled' | 'ignored';

export interface VideoUploadRequest {
  matchId: string;
  source: UploadSource;
  matchLabel?: string;
  deps: VideoUploadDeps;
  /** Runs after a successful upload with the new video's URL. */
  whenDone?(videoUrl: string): void | Promise<void>;
}

/**
 * Runs one match's video upload as a task of the uploads store. The task,
 * not a screen, owns the upload: it goes on after the screen that started
 * it is gone. Resolves once the upload has ended, however it ended.
 */
export async function startVideoUpload({ matchId, source, matchLabel, deps, whenDone }: VideoUploadRequest): Promise<UploadOutcome> {
  const store = useUploadsStore.getState();
  if (store.tasks[matchId]?.status === 'uploading') return 'ignored';
  const controller = new AbortController();
  store.begin(matchId, source.name, matchLabel, controller);
  let videoUrl: string;
  try {
    videoUrl = await uploadVideo(source, deps, (progress) => store.setProgress(matchId, controller, progress.percentage), controller.signal);
  } catch (error) {
    // Cancelling has already removed the task.
    if (controller.signal.aborted) return 'cancelled';
    store.fail(matchId, controller, extractErrorMessage(error, UPLOAD_FAILED_TEXT));
    return 'error';
  }
  if (controller.signal.aborted) return 'cancelled';
  store.succeed(matchId, controller);
  await whenDone?.(videoUrl);
  return 'success';
}

/** Stops the match's running upload and drops its task without a word. */
export function cancelUpload(matchId: string): void {
  const store = useUploadsStore.getState();
  store.tasks[matchId]?.controller?.abort();
  store.remove(matchId);
}

/** Dismisses a finished or failed task. */
export function clearUpload(matchId: string): void {
  useUploadsStore.getState().remove(matchId);
}

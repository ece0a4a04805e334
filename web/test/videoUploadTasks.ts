// Video upload tasks for the screens that show them, run by the uploads
// feature's own task runner: the back end answers at once, and each part
// stays on its way until the upload is cancelled.
import { vi } from 'vitest';
import type { VideoUploadApi } from '../matches/uploads/videoUpload';
import { startVideoUpload, type UploadOutcome } from '../matches/uploads/videoUploadTasks';

export function instantUploadApi() {
  return {
    init: () => Promise.resolve({ uploadId: 'u1', key: 'videos/video.mp4' }),
    presign: () => Promise.resolve('http://store.test/part'),
    progress: () => Promise.resolve(),
    complete: () => Promise.resolve('http://store.test/video.mp4'),
    abort: vi.fn(() => Promise.resolve()),
  } satisfies VideoUploadApi;
}

// Like fetch, it fails at once when handed a signal that has already fired.
const pendingPut: typeof fetch = (_input, init) =>
  new Promise((_resolve, reject) => {
    const signal = init?.signal;
    if (signal?.aborted) reject(signal.reason as Error);
    signal?.addEventListener('abort', () => reject(signal.reason as Error));
  });

const tenBytes = (name: string) => ({ name, size: 10, slice: () => Promise.resolve(new Uint8Array(10)) });

/** An upload that runs until cancelled; resolves with how it ended. */
export function startRunningUpload(matchId: string, fileName: string, matchLabel?: string, api: VideoUploadApi = instantUploadApi()): Promise<UploadOutcome> {
  return startVideoUpload({ matchId, source: tenBytes(fileName), deps: { api, fetch: pendingPut }, ...(matchLabel !== undefined && { matchLabel }) });
}

/** An upload whose start the back end refuses with `message`. */
export function startRefusedUpload(matchId: string, fileName: string, message: string): Promise<UploadOutcome> {
  const api = { ...instantUploadApi(), init: () => Promise.reject(new Error(message)) };
  return startVideoUpload({ matchId, source: tenBytes(fileName), deps: { api } });
}

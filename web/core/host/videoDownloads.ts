import { isRecord } from '../api/unwrap';
import { HOST_COMMANDS, HOST_EVENTS } from './commands';
import { invoke, listen } from './invoke';

// Offline copies of match videos: the host streams the file into its local
// video folder, reports progress as events and answers when it is complete.

export interface VideoDownloadRequest {
  matchId: string;
  videoId: string;
  url: string;
  /** The local file's name; the host keeps its folder to itself. */
  filename: string;
}

export interface VideoDownloadProgress {
  matchId: string;
  videoId: string;
  /** Bytes written so far. */
  downloaded: number;
  /** The whole size, when the server announced it. */
  total: number | null;
}

/**
 * Resolves once the file is complete. Rejects with the host's `HostError`
 * text ("cancelled" when the download was cancelled, or the no-host text),
 * which the caller shows or tests.
 */
export async function downloadVideo({ matchId, videoId, url, filename }: VideoDownloadRequest): Promise<void> {
  await invoke(HOST_COMMANDS.downloadVideo, { matchId, videoId, url, filename });
}

/** Asks a running download to stop; false when the host could not be asked. Never throws. */
export async function cancelDownload(matchId: string, videoId: string): Promise<boolean> {
  try {
    await invoke(HOST_COMMANDS.cancelDownload, { matchId, videoId });
    return true;
  } catch {
    return false;
  }
}

/** Deletes a downloaded file; false when the host failed or is absent. Never throws. */
export async function deleteLocalVideo(filename: string): Promise<boolean> {
  try {
    await invoke(HOST_COMMANDS.deleteLocalVideo, { filename });
    return true;
  } catch {
    return false;
  }
}

function byteCount(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) && value >= 0 ? value : null;
}

/** Reads one progress payload; anything without the event's shape is ignored. */
export function readDownloadProgress(payload: unknown): VideoDownloadProgress | null {
  if (!isRecord(payload) || typeof payload.match_id !== 'string' || typeof payload.video_id !== 'string') return null;
  const downloaded = byteCount(payload.downloaded);
  if (downloaded === null) return null;
  return { matchId: payload.match_id, videoId: payload.video_id, downloaded, total: byteCount(payload.total) };
}

/**
 * Subscribes to the progress of every running download. Subscribe before
 * starting one: the host does not replay events. In a browser nothing
 * arrives and the returned unsubscribe does nothing.
 */
export function onVideoDownloadProgress(listener: (progress: VideoDownloadProgress) => void): () => void {
  return listen<unknown>(HOST_EVENTS.videoDownloadProgress, (payload) => {
    const progress = readDownloadProgress(payload);
    if (progress) listener(progress);
  });
}

import { isDesktopHost } from '../../core/host/platform';
import { cancelDownload, deleteLocalVideo, downloadVideo, onVideoDownloadProgress } from '../../core/host/videoDownloads';
import { toast } from '../../core/toast/toast';
import { downloadKey, useDownloadsStore, type DownloadEntry } from './downloadsStore';
import { downloadPercent, offlineFileName } from './offlineFiles';

export const DOWNLOAD_FAILED_TEXT = 'Failed to download video';

// The host's exact answer when a download was cancelled: not a failure.
const CANCELLED = 'cancelled';

export interface OfflineLabels {
  /** The video's label. */
  label?: string;
  /** The match's label. */
  matchLabel?: string;
}

function entryOf(matchId: string, videoId: string): DownloadEntry | undefined {
  return useDownloadsStore.getState().downloads[downloadKey(matchId, videoId)];
}

function failureText(reason: unknown): string {
  if (typeof reason === 'string') return reason;
  return reason instanceof Error ? reason.message : '';
}

/**
 * Makes one match video available offline. Everything goes through the store,
 * never a component, so the download goes on (and keeps reporting) after the
 * screen that started it is gone. `url` is the streamed source: the host
 * cannot download from its own local server.
 */
export async function startOfflineDownload(matchId: string, videoId: string, url: string, labels: OfflineLabels = {}): Promise<void> {
  if (!isDesktopHost() || entryOf(matchId, videoId)?.status === 'downloading') return;
  useDownloadsStore.getState().setDownloading(matchId, videoId, 0, labels.label, labels.matchLabel);
  // Subscribed before the command: the host does not replay events.
  const unsubscribe = onVideoDownloadProgress((event) => {
    if (event.matchId !== matchId || event.videoId !== videoId) return;
    // A cancelled download's late events must not bring its entry back.
    if (entryOf(matchId, videoId)?.status !== 'downloading') return;
    useDownloadsStore.getState().setDownloading(matchId, videoId, downloadPercent(event.downloaded, event.total));
  });
  const filename = offlineFileName(matchId, videoId, url);
  try {
    await downloadVideo({ matchId, videoId, url, filename });
    useDownloadsStore.getState().setDownloaded(matchId, videoId, filename);
  } catch (reason) {
    const text = failureText(reason);
    // Cancelling has already removed the entry.
    if (text === CANCELLED) return;
    useDownloadsStore.getState().setError(matchId, videoId, text || DOWNLOAD_FAILED_TEXT);
    toast.error(new Error(text), DOWNLOAD_FAILED_TEXT);
  } finally {
    unsubscribe();
  }
}

/** Stops a running download; the entry goes whether or not the host could be asked. */
export async function cancelOfflineDownload(matchId: string, videoId: string): Promise<void> {
  if (entryOf(matchId, videoId)?.status !== 'downloading') return;
  await cancelDownload(matchId, videoId);
  useDownloadsStore.getState().remove(matchId, videoId);
}

/** Forgets a copy or a failed attempt, deleting its file when it has one; host failures do not keep the entry. */
export async function removeOfflineCopy(matchId: string, videoId: string): Promise<void> {
  const filename = entryOf(matchId, videoId)?.filename;
  if (filename) await deleteLocalVideo(filename);
  useDownloadsStore.getState().remove(matchId, videoId);
}

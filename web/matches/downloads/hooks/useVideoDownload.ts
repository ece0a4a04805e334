import { useCallback } from 'react';
import { cancelOfflineDownload, removeOfflineCopy, startOfflineDownload } from '../downloadFlows';
import { downloadKey, useDownloadsStore, type DownloadStatus } from '../downloadsStore';

export interface VideoDownload {
  status: DownloadStatus | 'idle';
  progress: number;
  filename?: string;
  error?: string;
  start(url: string, label?: string, matchLabel?: string): Promise<void>;
  remove(): Promise<void>;
  cancel(): Promise<void>;
}

/** One match video's offline copy and what can be done with it. */
export function useVideoDownload(matchId: string, videoId: string): VideoDownload {
  const entry = useDownloadsStore((state) => state.downloads[downloadKey(matchId, videoId)]);
  const start = useCallback(
    (url: string, label?: string, matchLabel?: string) => startOfflineDownload(matchId, videoId, url, { label, matchLabel }),
    [matchId, videoId],
  );
  const remove = useCallback(() => removeOfflineCopy(matchId, videoId), [matchId, videoId]);
  const cancel = useCallback(() => cancelOfflineDownload(matchId, videoId), [matchId, videoId]);
  return {
    status: entry?.status ?? 'idle',
    progress: entry?.progress ?? 0,
    filename: entry?.filename,
    error: entry?.error,
    start,
    remove,
    cancel,
  };
}

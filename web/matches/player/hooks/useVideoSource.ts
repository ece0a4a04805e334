import { useEffect, useState } from 'react';
import { isDesktopHost } from '../../../core/host/platform';
import type { Match } from '../../catalogue/types';
import { downloadKey, useDownloadsStore } from '../../downloads/downloadsStore';
import { findLocalVideo } from '../localVideo';
import { streamedSource, type StreamedSource } from '../videoSource';

export interface VideoSource {
  /** What the player plays: the local copy when there is one, else the stream; null while checking or without video. */
  url: string | null;
  isLocal: boolean;
  streamed: StreamedSource | null;
  /** The host is being asked about an offline copy. */
  checking: boolean;
}

interface CheckResult {
  key: string;
  url: string | null;
}

/**
 * The chosen video's source. In the desktop program a downloaded copy is
 * played through the host's local video server; a copy missing from the
 * disk loses its download record, and any host failure falls back to the
 * stream.
 */
export function useVideoSource(match: Match | undefined, activeVideoId: string | null): VideoSource {
  const streamed = match ? streamedSource(match, activeVideoId) : null;
  const matchId = match?.id;
  const videoId = streamed?.offlineVideoId;
  const entry = useDownloadsStore((state) =>
    matchId && videoId ? state.downloads[downloadKey(matchId, videoId)] : undefined,
  );
  const filename = entry?.status === 'downloaded' ? entry.filename : undefined;
  const checkKey = matchId && videoId && filename && isDesktopHost() ? `${downloadKey(matchId, videoId)}:${filename}` : null;
  const [result, setResult] = useState<CheckResult | null>(null);

  useEffect(() => {
    if (!checkKey || !matchId || !videoId || !filename) return;
    // A check overtaken by new inputs is dropped whatever it finds.
    let abandoned = false;
    void findLocalVideo(filename).then((found) => {
      if (abandoned) return;
      if (found.kind === 'missing') useDownloadsStore.getState().remove(matchId, videoId);
      setResult({ key: checkKey, url: found.kind === 'served' ? found.url : null });
    });
    return () => {
      abandoned = true;
    };
  }, [checkKey, matchId, videoId, filename]);

  const current = checkKey !== null && result?.key === checkKey ? result : null;
  const checking = checkKey !== null && current === null;
  const localUrl = current?.url ?? null;
  const settled = checking ? null : (localUrl ?? streamed?.url ?? null);

  // A copy that finishes downloading while the video plays starts a new check;
  // until it answers, the player keeps the source it has rather than losing
  // its place. Only a video opened afresh waits with no source at all.
  const sourceKey = matchId && videoId ? downloadKey(matchId, videoId) : null;
  const [held, setHeld] = useState<{ key: string | null; url: string | null }>({ key: null, url: null });
  if (!checking && (held.key !== sourceKey || held.url !== settled)) setHeld({ key: sourceKey, url: settled });
  const url = checking ? (held.key === sourceKey ? held.url : null) : settled;

  return {
    url,
    isLocal: url !== null && url === localUrl,
    streamed,
    checking,
  };
}

import type { Match } from '../catalogue/types';

/** The match video as streamed from the object store. */
export interface StreamedSource {
  url: string | null;
  label: string;
  /** The video id offline copies are filed under. */
  offlineVideoId: string;
}

/** Offline copies of a match without a video list are filed under this video id. */
export const LEGACY_VIDEO_ID = 'legacy';

/** The chosen video (the first when none or an unknown one is chosen), with its label and offline key. */
export function streamedSource(match: Pick<Match, 'video_url' | 'videos'>, activeVideoId: string | null): StreamedSource {
  const videos = match.videos ?? [];
  const index = Math.max(0, videos.findIndex((video) => video.id === activeVideoId));
  const video = videos[index];
  if (!video) return { url: match.video_url || null, label: 'Video', offlineVideoId: LEGACY_VIDEO_ID };
  return {
    url: video.video_url || match.video_url || null,
    label: video.label || `Video ${index + 1}`,
    offlineVideoId: video.id,
  };
}

/** Where the host's local video server serves a downloaded file. */
export function localVideoUrl(port: number, filename: string): string {
  return `http://127.0.0.1:${port}/${encodeURIComponent(filename)}`;
}

// What the export flows tell the user. The playlist screens and the
// end-to-end tests find these exact words, so they live in one place.
export const EXPORT_TEXTS = {
  noVideo: 'No video attached to this match. Export is unavailable.',
  noClipPosition: "Can't export this clip — its video position couldn't be calculated. Try re-syncing this action.",
  android: "Exporting clips isn't available on Android yet.",
  sessionExpired: 'Your session has expired. Sign in again to export clips.',
  notConfigured: 'Clip export is not configured for this build (no absolute API URL).',
  savedToDownloads: 'Saved to Downloads',
  savedToPhotos: 'Saved to Photos',
  clipDownloaded: 'Clip downloaded — check your Downloads folder',
  clipsDownloaded: 'Clips downloaded — check your Downloads folder',
  actionFailed: 'Failed to export video clip. Ensure a video is attached to this match.',
  /** The timeline row's own wording of a failed clip. */
  actionRowFailed: 'Failed to export action video',
  playlistUnprepared: "Couldn't prepare this playlist for export.",
  noValidPositions:
    "Can't export this playlist — none of its clips have a valid video position. Try re-syncing them.",
  mergedFailed: 'Failed to export merged actions',
  timedOut: 'Export timed out after 5 minutes.',
  processingFailed: 'Export processing failed',
  noDownloadUrl: 'Export completed but no download URL was provided',
  mergedDownloadFailed: 'Failed to download the merged clip',
  cancelled: 'Export cancelled',
  cancelFailed: 'Failed to cancel export',
} as const;

export function someInvalidPositions(invalid: number, total: number): string {
  return `Can't export this playlist — ${invalid} of ${total} clips have no valid video position. Try re-syncing them.`;
}

// The host names the saved file itself (adding " (n)" when the name is taken).
export const MERGED_CLIP_FILENAME = 'Rallyscope_clips.mp4';

export function actionClipFilename(actionId: string): string {
  return `Action_${actionId}.mp4`;
}

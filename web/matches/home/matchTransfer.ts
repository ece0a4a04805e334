import type { UploadInProgress } from '../catalogue/types';

export type TransferKind = 'own-upload' | 'own-download' | 'other-upload';

export interface MatchTransfer {
  kind: TransferKind;
  label: string;
  /** 0 to 100. */
  percentage: number;
}

/** A running transfer of the user's own, as the upload and download task stores report it. */
export interface OwnTransfer {
  matchId: string;
  percentage: number;
}

/**
 * Everything that can put a progress row on a match card. The user's own
 * uploads and offline downloads are filled in by the upload and download
 * task stores once they exist; until then only the service's list of
 * running uploads feeds the rows.
 */
export interface TransferSources {
  ownUploads?: readonly OwnTransfer[];
  ownDownloads?: readonly OwnTransfer[];
  uploadsInProgress?: readonly UploadInProgress[];
}

export const SOMEONE_PREFIX = 'Someone · ';

/** The one transfer a card shows: the user's own upload, else their download, else anybody's upload. */
export function matchTransfer(matchId: string, sources: TransferSources): MatchTransfer | null {
  const ownUpload = sources.ownUploads?.find((transfer) => transfer.matchId === matchId);
  if (ownUpload) return { kind: 'own-upload', label: 'Uploading video', percentage: ownUpload.percentage };
  const ownDownload = sources.ownDownloads?.find((transfer) => transfer.matchId === matchId);
  if (ownDownload) return { kind: 'own-download', label: 'Downloading video', percentage: ownDownload.percentage };
  const other = sources.uploadsInProgress?.find((upload) => upload.match_id === matchId);
  if (other) return { kind: 'other-upload', label: `${SOMEONE_PREFIX}Uploading video`, percentage: other.percentage };
  return null;
}

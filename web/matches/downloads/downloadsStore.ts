import { create } from 'zustand';
import { createJSONStorage, persist } from 'zustand/middleware';
import { isRecord } from '../../core/api/unwrap';

export const DOWNLOADS_STORAGE_KEY = 'rallyscope-video-download-storage';
export const DOWNLOADS_STORAGE_VERSION = 2;

export type DownloadStatus = 'downloading' | 'downloaded' | 'error';

/** One offline copy of a match video, or the attempt to make one. */
export interface DownloadEntry {
  status: DownloadStatus;
  /** 0–100; 100 once downloaded, 0 after an error. */
  progress: number;
  /** The local file's name, once downloaded. */
  filename?: string;
  /** The failure text, after an error. */
  error?: string;
  /** The video's label. */
  label?: string;
  matchLabel?: string;
}

/** What a key without an entry reads as. */
export interface IdleDownload {
  status: 'idle';
  progress: 0;
}

export type Downloads = Record<string, DownloadEntry>;

/** Entries are keyed by match and video; a match without a video list uses the video id "legacy". */
export function downloadKey(matchId: string, videoId: string): string {
  return `${matchId}:${videoId}`;
}

export function downloadOf(downloads: Downloads, matchId: string, videoId: string): DownloadEntry | IdleDownload {
  return downloads[downloadKey(matchId, videoId)] ?? { status: 'idle', progress: 0 };
}

function percent(progress: number): number {
  return Number.isFinite(progress) ? Math.min(100, Math.max(0, Math.round(progress))) : 0;
}

// Labels are given when a download starts; later steps keep them.
function labelsOf(entry: DownloadEntry | undefined): Pick<DownloadEntry, 'label' | 'matchLabel'> {
  const labels: Pick<DownloadEntry, 'label' | 'matchLabel'> = {};
  if (entry?.label !== undefined) labels.label = entry.label;
  if (entry?.matchLabel !== undefined) labels.matchLabel = entry.matchLabel;
  return labels;
}

export function withDownloading(
  entry: DownloadEntry | undefined,
  progress: number,
  label?: string,
  matchLabel?: string,
): DownloadEntry {
  const next: DownloadEntry = { status: 'downloading', progress: percent(progress), ...labelsOf(entry) };
  if (label !== undefined) next.label = label;
  if (matchLabel !== undefined) next.matchLabel = matchLabel;
  return next;
}

/** The last part of a path written with either kind of slash. */
export function fileNameOfPath(path: string): string {
  return path.replaceAll('\\', '/').split('/').pop() ?? '';
}

function optionalText(value: unknown): string | undefined {
  return typeof value === 'string' ? value : undefined;
}

/**
 * A saved entry as a downloaded one, or null. Only downloaded entries are
 * saved: a download that was running when the program ended is gone.
 */
function savedEntry(value: unknown, version: number): DownloadEntry | null {
  if (!isRecord(value) || value.status !== 'downloaded') return null;
  let filename = optionalText(value.filename);
  // Version 0 kept the whole local path instead of the name.
  if (filename === undefined && version === 0 && typeof value.localPath === 'string') filename = fileNameOfPath(value.localPath);
  const entry: DownloadEntry = { status: 'downloaded', progress: 100 };
  if (filename) entry.filename = filename;
  const label = optionalText(value.label);
  const matchLabel = optionalText(value.matchLabel);
  if (label !== undefined) entry.label = label;
  if (matchLabel !== undefined) entry.matchLabel = matchLabel;
  return entry;
}

/** Saved downloads of any version as the current version; version 1 data is dropped whole. */
export function migrateDownloads(persisted: unknown, version: number): { downloads: Downloads } {
  const saved = isRecord(persisted) && isRecord(persisted.downloads) ? persisted.downloads : {};
  if (version === 1) return { downloads: {} };
  const downloads: Downloads = {};
  for (const [key, value] of Object.entries(saved)) {
    const entry = savedEntry(value, version);
    if (entry) downloads[key] = entry;
  }
  return { downloads };
}

/** Only finished copies outlive the program. */
export function savedDownloads(downloads: Downloads): Downloads {
  return Object.fromEntries(Object.entries(downloads).filter(([, entry]) => entry.status === 'downloaded'));
}

interface DownloadsState {
  downloads: Downloads;
  /** Missing labels keep the entry's earlier ones. */
  setDownloading(matchId: string, videoId: string, progress: number, label?: string, matchLabel?: string): void;
  setDownloaded(matchId: string, videoId: string, filename: string): void;
  setError(matchId: string, videoId: string, error: string): void;
  remove(matchId: string, videoId: string): void;
}

export const useDownloadsStore = create<DownloadsState>()(
  persist<DownloadsState, [], [], { downloads: Downloads }>(
    (set) => {
      const update = (matchId: string, videoId: string, next: (entry: DownloadEntry | undefined) => DownloadEntry) =>
        set((state) => {
          const key = downloadKey(matchId, videoId);
          return { downloads: { ...state.downloads, [key]: next(state.downloads[key]) } };
        });
      return {
        downloads: {},
        setDownloading: (matchId, videoId, progress, label, matchLabel) =>
          update(matchId, videoId, (entry) => withDownloading(entry, progress, label, matchLabel)),
        setDownloaded: (matchId, videoId, filename) =>
          update(matchId, videoId, (entry) => ({ status: 'downloaded', progress: 100, filename, ...labelsOf(entry) })),
        setError: (matchId, videoId, error) =>
          update(matchId, videoId, (entry) => ({ status: 'error', progress: 0, error, ...labelsOf(entry) })),
        remove: (matchId, videoId) =>
          set((state) => {
            const key = downloadKey(matchId, videoId);
            if (!(key in state.downloads)) return state;
            const downloads = { ...state.downloads };
            delete downloads[key];
            return { downloads };
          }),
      };
    },
    {
      name: DOWNLOADS_STORAGE_KEY,
      version: DOWNLOADS_STORAGE_VERSION,
      storage: createJSONStorage(() => window.localStorage),
      partialize: (state) => ({ downloads: savedDownloads(state.downloads) }),
      migrate: migrateDownloads,
      // Current-version data is checked as well: only whole downloaded entries are used.
      merge: (persisted, current) =>
        persisted === undefined ? current : { ...current, ...migrateDownloads(persisted, DOWNLOADS_STORAGE_VERSION) },
    },
  ),
);

import type { Downloads, DownloadStatus } from './downloadsStore';

/** An upload as the background tasks show it; the uploads feature supplies them. */
export interface UploadTask {
  matchId: string;
  filename: string;
  /** 0–100. */
  progress: number;
  status: 'uploading' | 'success' | 'error';
  error?: string;
  matchLabel?: string;
}

/** Upload tasks with what the panel may do to them. */
export interface UploadTaskList {
  tasks: readonly UploadTask[];
  cancel(matchId: string): void;
  clear(matchId: string): void;
}

/** One group's tasks at a glance. */
export interface TaskGroupCount {
  running: number;
  failed: number;
  /** The progress of the one running task, when exactly one runs. */
  singleProgress: number | null;
}

export interface TaskCounts {
  uploads: TaskGroupCount;
  downloads: TaskGroupCount;
}

export type TaskKind = 'upload' | 'offline video';

function countGroup(items: readonly { running: boolean; failed: boolean; progress: number }[]): TaskGroupCount {
  const running = items.filter((item) => item.running);
  return {
    running: running.length,
    failed: items.filter((item) => item.failed).length,
    singleProgress: running.length === 1 ? running[0]!.progress : null,
  };
}

/** Running and failed uploads and downloads, for the indicators and the minimised panel. */
export function countTasks(downloads: Downloads, uploads: readonly Pick<UploadTask, 'status' | 'progress'>[]): TaskCounts {
  const downloadItems = Object.values(downloads).map((entry) => ({
    running: entry.status === 'downloading',
    failed: entry.status === 'error',
    progress: entry.progress,
  }));
  const uploadItems = uploads.map((task) => ({ running: task.status === 'uploading', failed: task.status === 'error', progress: task.progress }));
  return { uploads: countGroup(uploadItems), downloads: countGroup(downloadItems) };
}

/** What a group shows in little room: its failures, else the one task's percent, else how many run; null when idle. */
export function groupSummary(count: TaskGroupCount): { text: string; failed: boolean } | null {
  if (count.failed > 0) return { text: String(count.failed), failed: true };
  if (count.singleProgress !== null) return { text: `${count.singleProgress}%`, failed: false };
  if (count.running > 0) return { text: String(count.running), failed: false };
  return null;
}

const tasks = (n: number) => (n === 1 ? 'task' : 'tasks');

/** The status bar indicator's title; `openMatchOffline` when the open match has a downloaded copy. */
export function indicatorTitle(kind: TaskKind, count: TaskGroupCount, openMatchOffline = false): string {
  if (count.failed > 0) return `${count.failed} ${kind} ${tasks(count.failed)} failed — click to hide/show`;
  if (count.running > 0) return `${count.running} ${kind} ${tasks(count.running)} running — click to hide/show`;
  if (kind === 'offline video' && openMatchOffline) return 'This match is available offline — click to hide/show';
  return `No ${kind} tasks running — click to hide/show`;
}

/** Whether the open match has a finished offline copy of any of its videos. */
export function hasOfflineCopy(downloads: Downloads, matchId: string | null | undefined): boolean {
  if (!matchId) return false;
  const prefix = `${matchId}:`;
  return Object.entries(downloads).some(([key, entry]) => key.startsWith(prefix) && entry.status === 'downloaded');
}

/** A download that the panel shows as a card: running or failed. */
export interface DownloadCard {
  matchId: string;
  videoId: string;
  title: string;
  status: Extract<DownloadStatus, 'downloading' | 'error'>;
  progress: number;
  error?: string;
}

// Keys are "{matchId}:{videoId}"; ids carry no colon of their own.
function splitKey(key: string): { matchId: string; videoId: string } | null {
  const colon = key.indexOf(':');
  return colon > 0 ? { matchId: key.slice(0, colon), videoId: key.slice(colon + 1) } : null;
}

export function downloadCardTitle(matchLabel: string | undefined, label: string | undefined): string {
  const video = label || 'Video';
  return matchLabel ? `${matchLabel} · ${video}` : video;
}

/** Running and failed downloads, in the order they were started. */
export function downloadCards(downloads: Downloads): DownloadCard[] {
  const cards: DownloadCard[] = [];
  for (const [key, entry] of Object.entries(downloads)) {
    const ids = splitKey(key);
    if (!ids || entry.status === 'downloaded') continue;
    const card: DownloadCard = { ...ids, title: downloadCardTitle(entry.matchLabel, entry.label), status: entry.status, progress: entry.progress };
    if (entry.error !== undefined) card.error = entry.error;
    cards.push(card);
  }
  return cards;
}

export function uploadCardTitle(task: Pick<UploadTask, 'matchLabel' | 'filename'>): string {
  return task.matchLabel ? `${task.matchLabel} · ${task.filename}` : task.filename;
}

/** Whether there is anything for the panel to show. */
export function hasBackgroundTasks(downloads: Downloads, uploads: readonly UploadTask[]): boolean {
  return uploads.length > 0 || Object.values(downloads).some((entry) => entry.status !== 'downloaded');
}

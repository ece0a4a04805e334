import type { ApiClient } from '../../core/api/client';
import { httpStatusOf } from '../../core/api/errors';
import type { PlatformName } from '../../core/host/platform';
import {
  cancelMergedExport as sendCancel,
  fetchMergedClip,
  fetchMergedExportStatus,
  startMergedExport,
  type ExportJobStatus,
} from './api/clipExportApi';
import type { ClipAction } from './actionExport';
import { exportFailure, savedByHostText, type ExportEnvironment, type ExportNotifier } from './exportEnvironment';
import { buildExportItems, type ExportItem } from './exportItems';
import { EXPORT_TEXTS, MERGED_CLIP_FILENAME } from './exportTexts';
import { browserApiOrigin, hostApiOrigin } from './exportUrls';

export const POLL_INTERVAL_MS = 1_500;
/** About five minutes of polling at the interval above. */
export const MAX_POLLS = 200;

export interface MergedExportApi {
  /** Yields the job's id. */
  start(items: readonly ExportItem[]): Promise<string>;
  status(jobId: string): Promise<ExportJobStatus>;
  cancel(jobId: string): Promise<void>;
}

/**
 * The one running export as the analysis store holds it. The job id is also
 * the loop's cancellation signal: once it no longer names the loop's job
 * (cancelled, or a newer export took its place) the loop stops.
 */
export interface ExportJobStore {
  jobId(): string | null;
  progress(): number | null;
  setJobId(jobId: string | null): void;
  setProgress(progress: number | null): void;
}

export interface MergedExportDeps {
  api: MergedExportApi;
  store: ExportJobStore;
  sleep(ms: number): Promise<void>;
  platform(): PlatformName;
  /** What would stop the finished file from being saved, checked before the server starts work; null when nothing. */
  saveProblem(): string | null;
  /** Fetches and saves the finished file; yields what to tell the user. */
  save(downloadUrl: string): Promise<string>;
  notify: ExportNotifier;
}

export interface MergedExportRequest {
  actions: readonly ClipAction[];
  paddingBefore: unknown;
  paddingAfter: unknown;
}

type PollOutcome = { stopped: true } | { stopped: false; status: ExportJobStatus };

const STOPPED: PollOutcome = { stopped: true };

// Answers after which the job is gone or over on the server's side: the user
// has nothing to learn from them.
const QUIET_STATUSES = new Set([404, 409]);

async function pollUntilDone(jobId: string, deps: MergedExportDeps): Promise<PollOutcome> {
  const ours = () => deps.store.jobId() === jobId;
  let polls = 0;
  for (;;) {
    if (!ours()) return STOPPED;
    if (polls > MAX_POLLS) throw exportFailure(EXPORT_TEXTS.timedOut);
    await deps.sleep(POLL_INTERVAL_MS);
    if (!ours()) return STOPPED;
    polls += 1;
    let status: ExportJobStatus;
    try {
      status = await deps.api.status(jobId);
    } catch (failure) {
      if (QUIET_STATUSES.has(httpStatusOf(failure) ?? 0)) return STOPPED;
      throw failure;
    }
    // Cancelled or replaced while the answer was on its way: it no longer matters.
    if (!ours()) return STOPPED;
    if (status.progress !== null) deps.store.setProgress(status.progress);
    if (status.status === 'processing') continue;
    if (status.status === 'failed') throw exportFailure(status.message ?? EXPORT_TEXTS.processingFailed);
    if (status.status === 'cancelled') return STOPPED;
    return { stopped: false, status };
  }
}

/**
 * Has the server cut and join the playlist's clips, follows the job until it
 * ends and saves the result. Never throws; every outcome is told through
 * `deps.notify`. The store's progress and job id are cleared at the end,
 * unless a newer export has taken them over.
 */
export async function runMergedExport(request: MergedExportRequest, deps: MergedExportDeps): Promise<void> {
  const built = buildExportItems(request.actions, (action) => action.videoTime, request.paddingBefore, request.paddingAfter);
  if (!built.ok) {
    deps.notify.error(null, built.message);
    return;
  }
  if (deps.platform() === 'android') {
    deps.notify.warn(EXPORT_TEXTS.android);
    return;
  }
  const problem = deps.saveProblem();
  if (problem !== null) {
    deps.notify.error(null, problem);
    return;
  }

  const { store } = deps;
  let jobId: string | null = null;
  store.setProgress(0);
  try {
    let downloadUrl: string;
    try {
      jobId = await deps.api.start(built.items);
      if (store.progress() === null) {
        // Cancelled while the job was being created: the cancel had no id to send.
        await deps.api.cancel(jobId).catch(() => undefined);
        return;
      }
      store.setJobId(jobId);
      const outcome = await pollUntilDone(jobId, deps);
      if (outcome.stopped) return;
      if (!outcome.status.download_url) throw exportFailure(EXPORT_TEXTS.noDownloadUrl);
      downloadUrl = outcome.status.download_url;
    } catch (failure) {
      deps.notify.error(failure, EXPORT_TEXTS.mergedFailed);
      return;
    }
    try {
      deps.notify.success(await deps.save(downloadUrl));
    } catch (failure) {
      deps.notify.error(failure, EXPORT_TEXTS.mergedDownloadFailed);
    }
  } finally {
    if (store.jobId() === jobId) {
      store.setJobId(null);
      store.setProgress(null);
    }
  }
}

/**
 * Stops the running export: the store is cleared at once, which ends the
 * polling loop at its next check, then the server is told.
 */
export async function cancelRunningExport(deps: Pick<MergedExportDeps, 'api' | 'store' | 'notify'>): Promise<void> {
  const { store } = deps;
  const jobId = store.jobId();
  const running = jobId !== null || store.progress() !== null;
  store.setJobId(null);
  store.setProgress(null);
  if (!running) return;
  if (jobId === null) {
    // Still being created: the loop cancels the job as soon as it has its id.
    deps.notify.warn(EXPORT_TEXTS.cancelled);
    return;
  }
  try {
    await deps.api.cancel(jobId);
    deps.notify.warn(EXPORT_TEXTS.cancelled);
  } catch (failure) {
    // 409: the job had already ended; there is nothing left to cancel.
    if (httpStatusOf(failure) !== 409) deps.notify.error(null, EXPORT_TEXTS.cancelFailed);
  }
}

export function mergedExportApi(matchId: string, client: ApiClient): MergedExportApi {
  return {
    start: (items) => startMergedExport(matchId, items, client),
    status: (jobId) => fetchMergedExportStatus(matchId, jobId, client),
    cancel: (jobId) => sendCancel(matchId, jobId, client),
  };
}

// The bearer token goes wherever the file is fetched from, so only a path on
// the API's own host is followed, never an address the answer names.
function isServerPath(url: string): boolean {
  return url.startsWith('/') && !url.startsWith('//');
}

/** What stops the host from saving the file: no session, or no absolute API address. */
export function hostSaveProblem(env: ExportEnvironment): string | null {
  if (!env.inHost()) return null;
  if (!env.token()) return EXPORT_TEXTS.sessionExpired;
  if (hostApiOrigin(env.addresses) === null) return EXPORT_TEXTS.notConfigured;
  return null;
}

/** Fetches the finished file from the API host and saves it: through the host in the desktop program, by the page in a browser. */
export async function saveMergedClip(downloadUrl: string, env: ExportEnvironment): Promise<string> {
  if (!isServerPath(downloadUrl)) throw exportFailure(EXPORT_TEXTS.mergedDownloadFailed);
  if (env.inHost()) {
    const problem = hostSaveProblem(env);
    if (problem !== null) throw exportFailure(problem);
    await env.hostExport({
      method: 'GET',
      url: hostApiOrigin(env.addresses) + downloadUrl,
      body: null,
      token: env.token()!,
      filename: MERGED_CLIP_FILENAME,
    });
    return savedByHostText(env.platform());
  }
  const file = await fetchMergedClip(browserApiOrigin(env.addresses, env.pageOrigin()) + downloadUrl, env.client);
  env.saveFile(file, MERGED_CLIP_FILENAME);
  return EXPORT_TEXTS.clipsDownloaded;
}

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** The merged flow wired to the real API, timers and saving; `store` is the analysis store's view. */
export function mergedExportDeps(matchId: string, env: ExportEnvironment, store: ExportJobStore): MergedExportDeps {
  return {
    api: mergedExportApi(matchId, env.client),
    store,
    sleep,
    platform: env.platform,
    saveProblem: () => hostSaveProblem(env),
    save: (downloadUrl) => saveMergedClip(downloadUrl, env),
    notify: env.notify,
  };
}

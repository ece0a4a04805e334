import { apiClient, type ApiClient } from '../../../core/api/client';
import { isRecord, payloadOf } from '../../../core/api/unwrap';
import { endpoints } from '../../../core/endpoints/endpoints';
import type { ExportItem, ExportPadding } from '../exportItems';

// Cutting and re-encoding a clip, or sending a long merged one, can outlast
// the client's usual 30 s.
export const CLIP_REQUEST_TIMEOUT_MS = 120_000;

// Every failure here is reported by the export flow with its own fallback
// text, so none goes to the global error toast as well.
const OWN_ERRORS = { _skipGlobalError: true } as const;

export interface ActionClipBody {
  video_time: number;
  padding: ExportPadding;
}

export type ExportJobState = 'processing' | 'completed' | 'failed' | 'cancelled';

export interface ExportJobStatus {
  job_id: string;
  /** Anything else (another word, or none) counts as finished, like `completed`. */
  status: ExportJobState | (string & {});
  /** 0–100, or null when the answer carried no usable number. */
  progress: number | null;
  message: string | null;
  download_url: string | null;
}

/** Cuts one action's clip; the answer is the video file. */
export async function exportActionClip(
  matchId: string,
  actionId: string,
  body: ActionClipBody,
  client: ApiClient = apiClient,
): Promise<Blob> {
  const response = await client.post<Blob>(endpoints.matches.exportAction(matchId, actionId), body, {
    ...OWN_ERRORS,
    responseType: 'blob',
    timeout: CLIP_REQUEST_TIMEOUT_MS,
  });
  return response.data;
}

/** Starts cutting and joining the clips on the server; yields the job's id. */
export async function startMergedExport(matchId: string, items: readonly ExportItem[], client: ApiClient = apiClient): Promise<string> {
  const response = await client.post(endpoints.matches.exportActionsMerge(matchId), { actions: items }, OWN_ERRORS);
  const payload = payloadOf(response.data);
  const jobId = isRecord(payload) ? payload.job_id : undefined;
  if (typeof jobId !== 'string' || jobId.length === 0) throw new Error('The server did not name the export job');
  return jobId;
}

const text = (value: unknown): string | null => (typeof value === 'string' && value.length > 0 ? value : null);

function percent(value: unknown): number | null {
  if (typeof value !== 'number' || !Number.isFinite(value)) return null;
  return Math.min(100, Math.max(0, value));
}

export function exportJobStatusOf(body: unknown, jobId: string): ExportJobStatus {
  const payload = payloadOf(body);
  const status = isRecord(payload) ? payload : {};
  return {
    job_id: text(status.job_id) ?? jobId,
    status: text(status.status) ?? '',
    progress: percent(status.progress),
    message: text(status.message),
    download_url: text(status.download_url),
  };
}

export async function fetchMergedExportStatus(matchId: string, jobId: string, client: ApiClient = apiClient): Promise<ExportJobStatus> {
  const response = await client.get(endpoints.matches.exportActionsStatus(matchId, jobId), OWN_ERRORS);
  return exportJobStatusOf(response.data, jobId);
}

export async function cancelMergedExport(matchId: string, jobId: string, client: ApiClient = apiClient): Promise<void> {
  await client.delete(endpoints.matches.exportActionsCancel(matchId, jobId), OWN_ERRORS);
}

/**
 * Fetches the finished file. `url` is absolute: the server's `download_url`
 * already carries the API prefix, so it goes after an origin, not the base.
 */
export async function fetchMergedClip(url: string, client: ApiClient = apiClient): Promise<Blob> {
  const response = await client.get<Blob>(url, { ...OWN_ERRORS, responseType: 'blob', timeout: CLIP_REQUEST_TIMEOUT_MS });
  return response.data;
}

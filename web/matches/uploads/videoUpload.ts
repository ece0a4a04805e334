import type { PartAnswer, UploadSource } from './uploadSources';

const MIB = 1024 * 1024;
export const SMALL_PART_BYTES = 5 * MIB;
export const LARGE_PART_BYTES = 20 * MIB;
// Above this, 5 MiB parts would run into the object store's part-count limit.
const LARGE_FILE_BYTES = 2 * 1024 * MIB;

export const MAX_PARALLEL_PARTS = 3;
export const MAX_PART_ATTEMPTS = 5;
export const PROGRESS_REPORT_INTERVAL_MS = 2000;

export function partSize(totalBytes: number): number {
  return totalBytes > LARGE_FILE_BYTES ? LARGE_PART_BYTES : SMALL_PART_BYTES;
}

export function partCount(totalBytes: number): number {
  return Math.ceil(totalBytes / partSize(totalBytes));
}

/** The wait after failed attempt `attempt` (1-based) of a part, before the next one. */
export function retryDelayMs(attempt: number): number {
  return 1000 * 2 ** attempt;
}

/** One uploaded part as the back end needs it to join the file. */
export interface UploadedPart {
  etag: string;
  partNumber: number;
}

export interface UploadHandle {
  key: string;
  uploadId: string;
}

/** The back end's side of one match's video upload. */
export interface VideoUploadApi {
  init(fileName: string, totalBytes: number): Promise<UploadHandle>;
  presign(handle: UploadHandle, partNumber: number): Promise<string>;
  progress(handle: UploadHandle, bytesUploaded: number): Promise<void>;
  /** Resolves to the new video's URL. */
  complete(handle: UploadHandle, parts: UploadedPart[]): Promise<string>;
  /** Drops the stored parts of an upload that will not be completed. */
  abort(handle: UploadHandle): Promise<void>;
}

export interface VideoUploadDeps {
  api: VideoUploadApi;
  /** Sends the part PUTs; the global fetch unless a test hands in another. */
  fetch?: typeof fetch;
  /** Waits between attempts; must give up when the signal aborts. */
  sleep?: (ms: number, signal: AbortSignal) => Promise<void>;
  now?: () => number;
}

export interface UploadProgress {
  loaded: number;
  total: number;
  /** 0–100, rounded. */
  percentage: number;
}

function abortReason(signal: AbortSignal): unknown {
  return signal.reason ?? new DOMException('The upload was cancelled', 'AbortError');
}

export function abortableSleep(ms: number, signal: AbortSignal): Promise<void> {
  return new Promise((resolve, reject) => {
    if (signal.aborted) {
      reject(abortReason(signal));
      return;
    }
    const onAbort = () => {
      clearTimeout(timer);
      reject(abortReason(signal));
    };
    const timer = setTimeout(() => {
      signal.removeEventListener('abort', onAbort);
      resolve();
    }, ms);
    signal.addEventListener('abort', onAbort, { once: true });
  });
}

/** Which bytes part `index` (0-based) covers. */
export function partRange(index: number, totalBytes: number): { start: number; end: number } {
  const size = partSize(totalBytes);
  const start = index * size;
  return { start, end: Math.min(start + size, totalBytes) };
}

/** The part's ETag from the store's answer; a refusal or an answer without one fails the attempt. */
function partEtag({ status, etag }: PartAnswer): string {
  if (status < 200 || status > 299) throw new Error(`Status ${status}`);
  if (!etag) throw new Error('Missing ETag');
  return etag;
}

/**
 * One PUT to the pre-signed address. It goes straight to the object store,
 * not through the API client: the address carries its own signature and an
 * authorisation header would spoil it.
 */
async function putPart(send: typeof fetch, url: string, body: Blob | Uint8Array, signal: AbortSignal): Promise<string> {
  const response = await send(url, { method: 'PUT', body: body as BodyInit, signal });
  return partEtag({ status: response.status, etag: response.headers.get('ETag') });
}

/** One attempt at a part: the source PUTs it itself when it can, else its slice is sent from here. */
async function sendPart(
  source: UploadSource,
  send: typeof fetch,
  { start, end }: { start: number; end: number },
  url: string,
  signal: AbortSignal,
): Promise<string> {
  const answer = await source.put?.(start, end, url, signal);
  if (answer) return partEtag(answer);
  const body = await source.slice(start, end);
  // A cancel may have come while the slice was read: no PUT starts after it.
  signal.throwIfAborted();
  return putPart(send, url, body, signal);
}

/**
 * Uploads a video in parts straight to object storage and returns its URL.
 * Up to three parts travel at once, each taking the lowest part not yet
 * taken; a part is tried five times with growing waits. Aborting `signal`
 * stops the running PUTs. An upload that does not complete is given up at
 * the back end so that none of its parts stay behind.
 */
export async function uploadVideo(
  source: UploadSource,
  deps: VideoUploadDeps,
  onProgress: (progress: UploadProgress) => void,
  signal: AbortSignal = new AbortController().signal,
): Promise<string> {
  const { api } = deps;
  const send = deps.fetch ?? ((input, init) => fetch(input, init));
  const sleep = deps.sleep ?? abortableSleep;
  const now = deps.now ?? Date.now;
  const total = source.size;
  const count = partCount(total);

  if (signal.aborted) throw abortReason(signal);
  const handle = await api.init(source.name, total);

  // One failing part stops the others; so does the caller's cancel.
  const stop = new AbortController();
  const onCancel = () => stop.abort(abortReason(signal));
  signal.addEventListener('abort', onCancel, { once: true });
  let failure: unknown;
  let taken = 0;
  let uploaded = 0;
  let lastReport = now();
  const parts: UploadedPart[] = [];

  const uploadPart = async (index: number): Promise<UploadedPart> => {
    const range = partRange(index, total);
    const partNumber = index + 1;
    const url = await api.presign(handle, partNumber);
    for (let attempt = 1; ; attempt += 1) {
      stop.signal.throwIfAborted();
      try {
        return { etag: await sendPart(source, send, range, url, stop.signal), partNumber };
      } catch (error) {
        if (stop.signal.aborted || attempt >= MAX_PART_ATTEMPTS) throw error;
      }
      await sleep(retryDelayMs(attempt), stop.signal);
    }
  };

  const finishPart = (part: UploadedPart, bytes: number) => {
    parts.push(part);
    uploaded += bytes;
    onProgress({ loaded: uploaded, total, percentage: Math.round((uploaded / total) * 100) });
    if (uploaded >= total || now() - lastReport >= PROGRESS_REPORT_INTERVAL_MS) {
      lastReport = now();
      // Only feeds other users' progress rows; a lost report costs nothing.
      api.progress(handle, uploaded).catch(() => undefined);
    }
  };

  const worker = async () => {
    while (taken < count && !stop.signal.aborted) {
      const index = taken;
      taken += 1;
      try {
        const { start, end } = partRange(index, total);
        finishPart(await uploadPart(index), end - start);
      } catch (error) {
        if (!stop.signal.aborted) {
          failure = error;
          stop.abort(error);
        }
        return;
      }
    }
  };

  try {
    await Promise.all(Array.from({ length: Math.min(MAX_PARALLEL_PARTS, count) }, worker));
    if (signal.aborted) throw abortReason(signal);
    if (failure !== undefined) throw failure;
    parts.sort((a, b) => a.partNumber - b.partNumber);
    return await api.complete(handle, parts);
  } catch (error) {
    await api.abort(handle).catch(() => undefined);
    throw error;
  } finally {
    signal.removeEventListener('abort', onCancel);
  }
}

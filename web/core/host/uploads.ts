import { isRecord } from '../api/unwrap';
import { HOST_COMMANDS } from './commands';
import { invoke, NO_HOST_ERROR, tryInvoke } from './invoke';

// A part of a local file PUT to its pre-signed address by the host itself: the
// bytes go from the disk to the object store without passing through the page,
// which would otherwise hold every part in flight in its own memory and again
// in the web view's network process.

export interface FilePartPut {
  path: string;
  /** Bytes: where the part starts in the file, and how long it is. */
  offset: number;
  length: number;
  /** The pre-signed address; it carries its own signature. */
  url: string;
}

/** What the object store answered; judging it is the caller's business. */
export interface FilePartAnswer {
  status: number;
  etag: string | null;
}

/**
 * The answer, `{ error }` with the host's text when the PUT did not get one (a
 * transport failure, an unreadable file, or "cancelled"), or null when there
 * is no host or it cannot PUT parts (an older desktop program).
 */
export type FilePartOutcome = FilePartAnswer | { error: string } | null;

function lacksCommand(error: string): boolean {
  return error === NO_HOST_ERROR || error === `Command ${HOST_COMMANDS.uploadFilePart} not found`;
}

function readAnswer(value: unknown): FilePartOutcome {
  if (!isRecord(value) || typeof value.status !== 'number') return { error: 'The host answered an upload oddly' };
  return { status: value.status, etag: typeof value.etag === 'string' ? value.etag : null };
}

// Names each PUT for its cancel. The prefix keeps the names of a reloaded page
// apart from those of parts an earlier page left travelling.
const PAGE_PREFIX = Math.random().toString(36).slice(2);
let lastRequest = 0;

/**
 * PUTs one part through the host. Aborting `signal` asks the host to stop the
 * PUT at once. Never throws.
 */
export async function putFilePart({ path, offset, length, url }: FilePartPut, signal: AbortSignal): Promise<FilePartOutcome> {
  if (signal.aborted) return { error: 'cancelled' };
  lastRequest += 1;
  const requestId = `${PAGE_PREFIX}-${lastRequest}`;
  const onAbort = () => void cancelFilePartUpload(requestId);
  signal.addEventListener('abort', onAbort, { once: true });
  try {
    return readAnswer(await invoke<unknown>(HOST_COMMANDS.uploadFilePart, { path, offset, length, url, requestId }));
  } catch (reason) {
    const error = String(reason);
    return lacksCommand(error) ? null : { error };
  } finally {
    signal.removeEventListener('abort', onAbort);
  }
}

/** Asks the host to stop one PUT; false when the host could not be asked. Never throws. */
export async function cancelFilePartUpload(requestId: string): Promise<boolean> {
  return (await tryInvoke(HOST_COMMANDS.cancelFilePartUpload, { requestId })) !== undefined;
}

import { fileNameFromPath, readChunk } from '../../core/host/files';
import { putFilePart } from '../../core/host/uploads';

/** What the object store answered one part's PUT. */
export interface PartAnswer {
  status: number;
  etag: string | null;
}

/**
 * Something whose bytes can be uploaded a part at a time: videos run to many
 * gigabytes and are never read whole.
 */
export interface UploadSource {
  name: string;
  /** Bytes. */
  size: number;
  /** The bytes from `start` up to, not including, `end`. */
  slice(start: number, end: number): Promise<Blob | Uint8Array>;
  /**
   * PUTs the bytes from `start` up to `end` to `url` itself, without handing
   * them to the caller; undefined when it cannot after all, and the caller
   * slices and sends them. Rejects when no answer came; aborting `signal`
   * stops the PUT.
   */
  put?(start: number, end: number, url: string, signal: AbortSignal): Promise<PartAnswer | undefined>;
}

export const HOST_STREAM_UNAVAILABLE =
  "This app version cannot stream files from disk. Update the desktop app, or use the match's own video upload.";

const FALLBACK_VIDEO_NAME = 'video.mp4';

/** A file the browser handed over (picker or drop); slicing it reads nothing yet. */
export function browserFileSource(file: File): UploadSource {
  return { name: file.name, size: file.size, slice: (start, end) => Promise.resolve(file.slice(start, end)) };
}

/**
 * A file on the desktop, known only by its path: a dropped path is not
 * readable from the page, so the host PUTs each part from the file itself.
 * A host that cannot (an older desktop program) has each slice read through
 * it instead; one that cannot read chunks either fails the upload with a
 * text that says what to do.
 */
export function hostPathSource(path: string, size: number): UploadSource {
  let hostPuts = true;
  return {
    name: fileNameFromPath(path, FALLBACK_VIDEO_NAME),
    size,
    async slice(start, end) {
      const bytes = await readChunk(path, start, end - start);
      if (!bytes) throw new Error(HOST_STREAM_UNAVAILABLE);
      return bytes;
    },
    async put(start, end, url, signal) {
      if (!hostPuts) return undefined;
      const outcome = await putFilePart({ path, offset: start, length: end - start, url }, signal);
      signal.throwIfAborted();
      if (outcome === null) {
        hostPuts = false;
        return undefined;
      }
      if ('error' in outcome) throw new Error(outcome.error);
      return outcome;
    },
  };
}

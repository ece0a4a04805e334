import { fileNameFromPath, readChunk } from '../../core/host/files';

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
 * readable from the page, so each slice is read through the host. A host
 * that cannot read chunks (an older desktop program) fails the upload with a
 * text that says what to do.
 */
export function hostPathSource(path: string, size: number): UploadSource {
  return {
    name: fileNameFromPath(path, FALLBACK_VIDEO_NAME),
    size,
    async slice(start, end) {
      const bytes = await readChunk(path, start, end - start);
      if (!bytes) throw new Error(HOST_STREAM_UNAVAILABLE);
      return bytes;
    },
  };
}

import { HOST_COMMANDS, PLUGIN_COMMANDS } from './commands';
import { invoke } from './invoke';

// Uploads read local files through the host because a path dropped on the
// window or picked in the native dialog is not readable from the page.

const FALLBACK_FILE_NAME = 'scout.dvw';

/** The last segment of a path; Windows and POSIX separators alike. `fallback` names a path without one. */
export function fileNameFromPath(path: string, fallback: string = FALLBACK_FILE_NAME): string {
  const segments = path.split(/[/\\]/);
  const last = segments[segments.length - 1];
  return last ? last : fallback;
}

export async function fileSize(path: string): Promise<number | undefined> {
  try {
    const size = await invoke<unknown>(HOST_COMMANDS.fileSize, { path });
    return typeof size === 'number' && Number.isFinite(size) && size >= 0 ? size : undefined;
  } catch {
    return undefined;
  }
}

function toBytes(value: unknown): Uint8Array | undefined {
  if (value instanceof ArrayBuffer) return new Uint8Array(value);
  if (ArrayBuffer.isView(value)) return new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
  if (Array.isArray(value) && value.every((b) => typeof b === 'number')) return Uint8Array.from(value);
  return undefined;
}

/** Undefined on any failure: the caller decides what a missing chunk means for its upload. */
export async function readChunk(path: string, offset: number, length: number): Promise<Uint8Array | undefined> {
  try {
    return toBytes(await invoke<unknown>(HOST_COMMANDS.readFileChunk, { path, offset, length }));
  } catch {
    return undefined;
  }
}

function decodeBase64(text: string): Uint8Array<ArrayBuffer> {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

/** The whole file in memory. Failures reach the caller as the host's error text. */
export async function readWholeFile(path: string): Promise<File> {
  const base64 = await invoke<string>(HOST_COMMANDS.readFileAsBase64, { path });
  return new File([decodeBase64(base64)], fileNameFromPath(path), { type: 'application/octet-stream' });
}

/** The native file-open dialog for one DataVolley scout file; undefined when cancelled or unavailable. */
export async function pickScoutFile(): Promise<string | undefined> {
  try {
    const picked = await invoke<unknown>(PLUGIN_COMMANDS.dialogOpen, {
      filters: [{ name: 'Scout file', extensions: ['dvw'] }],
    });
    if (typeof picked === 'string' && picked) return picked;
    if (Array.isArray(picked) && typeof picked[0] === 'string') return picked[0];
    return undefined;
  } catch {
    return undefined;
  }
}

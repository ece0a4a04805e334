import { HOST_COMMANDS } from './commands';
import { invoke } from './invoke';

/** What the host fetches and where it saves it; the page decides all of it. */
export interface ClipExportRequest {
  method: 'GET' | 'POST';
  /** Absolute: the host has no API base of its own. */
  url: string;
  body: Record<string, unknown> | null;
  /** The stored session token, sent as the bearer. */
  token: string;
  /** The name wanted in Downloads; the host picks "name (n)" when it is taken. */
  filename: string;
}

/**
 * Has the host fetch a clip and save it in the user's Downloads folder.
 * Resolves with the saved file's full path. Rejects with an `Error` carrying
 * the host's own text ("Export failed with status 401 Unauthorized", or that
 * there is no host), so a caller shows it like any other failure.
 */
export async function exportClipToDownloads(request: ClipExportRequest): Promise<string> {
  try {
    return await invoke<string>(HOST_COMMANDS.exportClip, { ...request });
  } catch (reason) {
    throw new Error(String(reason), { cause: reason });
  }
}

/** How long the temporary link to a saved file outlives the click. */
export const SAVED_FILE_LINK_MS = 100;

/**
 * The browser's way to save: a temporary link to the file in memory, clicked
 * once. The link's address is freed shortly after rather than at once, since
 * some engines only start reading it after the click returns.
 */
export function saveFileInBrowser(file: Blob, filename: string): void {
  const address = URL.createObjectURL(file);
  const link = document.createElement('a');
  link.href = address;
  link.download = filename;
  link.rel = 'noopener';
  link.style.display = 'none';
  document.body.appendChild(link);
  try {
    link.click();
  } finally {
    link.remove();
    window.setTimeout(() => URL.revokeObjectURL(address), SAVED_FILE_LINK_MS);
  }
}

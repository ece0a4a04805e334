import { HOST_COMMANDS } from '../../core/host/commands';
import { invoke } from '../../core/host/invoke';
import { localVideoUrl } from './videoSource';

/** A downloaded file's fate: served at `url`, gone from the disk, or unknown because the host failed. */
export type LocalVideo = { kind: 'served'; url: string } | { kind: 'missing' } | { kind: 'unavailable' };

function isPort(value: unknown): value is number {
  return typeof value === 'number' && Number.isInteger(value) && value > 0 && value < 65536;
}

/** Asks the host whether a downloaded file is still there and, if so, where its video server serves it. */
export async function findLocalVideo(filename: string): Promise<LocalVideo> {
  try {
    const exists = await invoke<unknown>(HOST_COMMANDS.localVideoExists, { filename });
    if (exists === false) return { kind: 'missing' };
    if (exists !== true) return { kind: 'unavailable' };
    const port = await invoke<unknown>(HOST_COMMANDS.ensureVideoServer);
    return isPort(port) ? { kind: 'served', url: localVideoUrl(port, filename) } : { kind: 'unavailable' };
  } catch {
    // Streaming still works; the player never shows a host failure.
    return { kind: 'unavailable' };
  }
}

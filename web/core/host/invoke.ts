import { hostBridge } from './bridge';

/** Host failures are plain texts; callers test them as strings ("timed out", "cancelled"). */
export type HostError = string;

export const NO_HOST_ERROR: HostError = 'The desktop host is not available';

function asHostError(reason: unknown): HostError {
  if (typeof reason === 'string') return reason;
  if (reason instanceof Error) return reason.message;
  return String(reason);
}

/**
 * Calls a host command. Rejects with a `HostError` text, also when there is
 * no host, so a caller handles "not in the desktop program" like any refusal.
 */
export async function invoke<T = unknown>(command: string, args?: Record<string, unknown>): Promise<T> {
  const host = hostBridge();
  if (!host) throw NO_HOST_ERROR;
  try {
    return await host.invoke<T>(command, args);
  } catch (reason) {
    throw asHostError(reason);
  }
}

/** Like `invoke`, for callers that only care whether it worked: any failure yields undefined. */
export async function tryInvoke<T = unknown>(
  command: string,
  args?: Record<string, unknown>,
): Promise<T | undefined> {
  try {
    return await invoke<T>(command, args);
  } catch {
    return undefined;
  }
}

const noop = () => undefined;

/**
 * Subscribes to a host event. Without a host nothing ever arrives and the
 * returned unlisten does nothing; calling it twice is harmless.
 */
export function listen<T = unknown>(event: string, handler: (payload: T) => void): () => void {
  const host = hostBridge();
  if (!host) return noop;
  try {
    const unlisten = host.listen<T>(event, handler);
    let done = false;
    return () => {
      if (done) return;
      done = true;
      unlisten();
    };
  } catch {
    return noop;
  }
}

// The desktop host injects `window.__RS_HOST__` before any page script runs;
// in a plain browser it is absent and every host feature degrades.
export interface HostBridge {
  /**
   * Resolves with the command's JSON value (an ArrayBuffer for
   * `read_file_chunk`) and rejects with the host's error text.
   */
  invoke<T = unknown>(command: string, args?: Record<string, unknown>): Promise<T>;
  /** Returns the unlisten function synchronously; handlers receive the event's payload. */
  listen<T = unknown>(event: string, handler: (payload: T) => void): () => void;
}

declare global {
  interface Window {
    __RS_HOST__?: HostBridge;
    __RS_PLATFORM__?: string;
  }
}

// Read on every use rather than captured at start-up, so code that runs
// before the injected script settles (or a test installing a fake) sees the
// current state.
export function hostBridge(): HostBridge | undefined {
  return typeof window === 'undefined' ? undefined : window.__RS_HOST__;
}

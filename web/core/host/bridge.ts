// The desktop host injects `window.__RS_HOST__` before any page script runs;
// in a plain browser it is absent and every host feature degrades.
export interface HostBridge {
  invoke<T = unknown>(command: string, args?: Record<string, unknown>): Promise<T>;
  listen<T = unknown>(event: string, handler: (payload: T) => void): () => void;
}

declare global {
  interface Window {
    __RS_HOST__?: HostBridge;
    __RS_PLATFORM__?: string;
  }
}

export function hostBridge(): HostBridge | undefined {
  return window.__RS_HOST__;
}

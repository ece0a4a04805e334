import type { HostBridge } from '../core/host/bridge';

export interface HostCall {
  command: string;
  args: Record<string, unknown> | undefined;
}

type Answer = (args: Record<string, unknown> | undefined) => unknown;

export interface FakeHost {
  readonly calls: HostCall[];
  /** What the host answers to a command; a thrown value becomes the rejection. */
  answer(command: string, answer: Answer): void;
  emit(event: string, payload: unknown): void;
  listenerCount(event: string): number;
}

/**
 * A stand-in for the object the desktop host injects, with the same contract:
 * JSON-like answers, string rejections, synchronous unlisten. The real host
 * is exercised by the desktop end-to-end tests.
 */
export function installFakeHost(platform?: string): FakeHost {
  const answers = new Map<string, Answer>();
  const listeners = new Map<string, Set<(payload: unknown) => void>>();
  const calls: HostCall[] = [];

  const bridge: HostBridge = {
    invoke<T>(command: string, args?: Record<string, unknown>): Promise<T> {
      calls.push({ command, args });
      const answer = answers.get(command);
      if (!answer) return Promise.reject(`Command ${command} not found`);
      try {
        return Promise.resolve(answer(args) as T);
      } catch (reason) {
        return Promise.reject(reason);
      }
    },
    listen<T>(event: string, handler: (payload: T) => void) {
      const set = listeners.get(event) ?? new Set();
      listeners.set(event, set);
      const entry = (payload: unknown) => handler(payload as T);
      set.add(entry);
      return () => {
        set.delete(entry);
      };
    },
  };
  window.__RS_HOST__ = bridge;
  if (platform !== undefined) window.__RS_PLATFORM__ = platform;

  return {
    calls,
    answer: (command, answer) => answers.set(command, answer),
    emit: (event, payload) => listeners.get(event)?.forEach((handler) => handler(payload)),
    listenerCount: (event) => listeners.get(event)?.size ?? 0,
  };
}

/**
 * A fixed number of places for encoder processes; callers beyond it wait their turn in order.
 * An encoder keeps a core busy, so more of them at once would only make every export slower.
 */
export class Slots {
  private free: number;
  private readonly waiting: { grant: () => void; signal?: AbortSignal }[] = [];

  constructor(readonly size: number) {
    this.free = size;
  }

  /** Resolves with the release function once a place is free; rejects when the signal aborts first. */
  acquire(signal?: AbortSignal): Promise<() => void> {
    if (signal?.aborted) return Promise.reject(signal.reason);
    return new Promise((resolve, reject) => {
      const entry = {
        signal,
        grant: () => {
          signal?.removeEventListener("abort", onAbort);
          resolve(this.releaser());
        },
      };
      const onAbort = () => {
        const index = this.waiting.indexOf(entry);
        if (index >= 0) this.waiting.splice(index, 1);
        reject(signal!.reason);
      };
      if (this.free > 0) {
        this.free -= 1;
        entry.grant();
        return;
      }
      signal?.addEventListener("abort", onAbort, { once: true });
      this.waiting.push(entry);
    });
  }

  /** Runs `work` in a place, giving the place back however it ends. */
  async run<T>(work: () => Promise<T>, signal?: AbortSignal): Promise<T> {
    const release = await this.acquire(signal);
    try {
      return await work();
    } finally {
      release();
    }
  }

  private releaser(): () => void {
    let released = false;
    return () => {
      if (released) return;
      released = true;
      const next = this.waiting.shift();
      if (next) next.grant();
      else this.free += 1;
    };
  }
}

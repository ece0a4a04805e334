/** Work handed off by a request, to be done after its answer has gone out. */
export interface JobQueue {
  add(name: string, job: () => void | Promise<void>): void;
}

export interface BackgroundJobs extends JobQueue {
  /** Resolves once every job added so far has run; the server waits for it before closing the database. */
  drained(): Promise<void>;
}

/**
 * Runs jobs one at a time, each on a later turn of the event loop, so the request that added it
 * has answered first and its effect can be seen while the job waits. A failing job is reported
 * and does not stop the ones after it.
 */
export function backgroundJobs(onFailure: (name: string, error: unknown) => void): BackgroundJobs {
  let tail: Promise<void> = Promise.resolve();
  return {
    add(name, job) {
      tail = tail
        .then(() => new Promise<void>((resolve) => setImmediate(resolve)))
        .then(job)
        .catch((error: unknown) => onFailure(name, error));
    },
    drained: () => tail,
  };
}

import { mkdirSync, rmSync } from "node:fs";
import { mkdtemp, rm } from "node:fs/promises";
import { join } from "node:path";
import { type FfmpegRun, runFfmpeg } from "./ffmpeg-process.js";
import { Slots } from "./slots.js";

/** Where exports are cut and how many encoders run at once; everything goes when the server stops. */
export interface Workbench {
  /** A new private folder for one export, under the workbench's own folder. */
  folder(prefix: string): Promise<string>;
  /** Removes a folder `folder` made; never fails. */
  discard(folder: string): Promise<void>;
  /** Runs ffmpeg once a place is free; the run is killed when its signal aborts or the bench closes. */
  ffmpeg(args: readonly string[], run?: FfmpegRun): Promise<void>;
  /** Kills every running ffmpeg, waits for them to go and removes the folder. */
  close(): Promise<void>;
}

/** Two cores: two encoders keep both busy; more only slow every export down. */
export const DEFAULT_PLACES = 2;

/**
 * Opens the workbench in `root`, emptied first: exports live in memory, so anything a previous
 * run left there can never be asked for again.
 */
export function openWorkbench(root: string, places = DEFAULT_PLACES): Workbench {
  rmSync(root, { recursive: true, force: true });
  mkdirSync(root, { recursive: true, mode: 0o700 });
  const slots = new Slots(places);
  const closing = new AbortController();
  const running = new Set<Promise<void>>();

  return {
    folder: (prefix) => mkdtemp(join(root, prefix)),
    discard: (folder) => rm(folder, { recursive: true, force: true }).catch(() => undefined),
    ffmpeg(args, run = {}) {
      const signal = run.signal ? AbortSignal.any([run.signal, closing.signal]) : closing.signal;
      const done = slots.run(() => runFfmpeg(args, { ...run, signal }), signal);
      const settled = done.then(
        () => undefined,
        () => undefined,
      );
      running.add(settled);
      void settled.then(() => running.delete(settled));
      return done;
    },
    async close() {
      closing.abort(new Error("the server is stopping"));
      await Promise.all(running);
      rmSync(root, { recursive: true, force: true });
    },
  };
}

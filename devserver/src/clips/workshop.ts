import { MergeJobs, type MergeJobsOptions } from "./merge-jobs.js";
import { DEFAULT_PLACES, openWorkbench, type Workbench } from "./workbench.js";

/** Everything clip export keeps while the server runs: the encoder places, the folder and the merged jobs. */
export interface ClipWorkshop {
  bench: Workbench;
  merges: MergeJobs;
  /** Kills running encoders, forgets every job and removes the folder. */
  close(): Promise<void>;
}

export function openClipWorkshop(root: string, options: MergeJobsOptions & { places?: number }): ClipWorkshop {
  const bench = openWorkbench(root, options.places ?? DEFAULT_PLACES);
  const merges = new MergeJobs(bench, options);
  return {
    bench,
    merges,
    async close() {
      await merges.close();
      await bench.close();
    },
  };
}

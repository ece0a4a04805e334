import { randomUUID } from "node:crypto";
import { rename, rm, stat, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { cutArgs, joinArgs, joinList } from "./ffmpeg-args.js";
import type { ClipPlan } from "./plan.js";
import type { Workbench } from "./workbench.js";

export type MergeStatus = "processing" | "completed" | "failed" | "cancelled";

/** A job as its owner sees it. */
export interface MergeJobView {
  job_id: string;
  status: MergeStatus;
  progress: number;
  message: string | null;
  download_url: string | null;
}

export type MergeFile = { ready: true; path: string; size: number } | { ready: false; status: Exclude<MergeStatus, "completed"> };

interface MergeJob {
  id: string;
  ownerId: string;
  matchId: string;
  status: MergeStatus;
  progress: number;
  message: string | null;
  folder: string | null;
  output: string | null;
  size: number;
  abort: AbortController;
  /** Settles when the job's work has stopped, whichever way. */
  done: Promise<void>;
  forgetTimer?: NodeJS.Timeout;
}

export interface MergeJobsOptions {
  /** How long a finished job (and its file) stays; 30 minutes by default. */
  keepMs?: number;
  /** Where the owner fetches a completed file. */
  downloadUrl(jobId: string): string;
  /** Told of a job that failed, for the server log. */
  onFailure?(jobId: string, error: unknown): void;
}

const FAILED = "The clips could not be cut from this match's video";
const KEEP_MS = 30 * 60 * 1000;

/**
 * Merged exports in memory: each job cuts its clips one after another (each cut waits for a free
 * encoder place, so a job that waits still reads as processing) and joins them in list order by
 * copying streams, which needs the identical settings every cut uses. Progress is the seconds
 * written against the seconds asked for, with the last percent kept for the join.
 */
export class MergeJobs {
  private readonly jobs = new Map<string, MergeJob>();
  private readonly keepMs: number;

  constructor(
    private readonly bench: Workbench,
    private readonly options: MergeJobsOptions,
  ) {
    this.keepMs = options.keepMs ?? KEEP_MS;
  }

  start(ownerId: string, matchId: string, plan: ClipPlan): string {
    const job: MergeJob = {
      id: randomUUID(),
      ownerId,
      matchId,
      status: "processing",
      progress: 0,
      message: null,
      folder: null,
      output: null,
      size: 0,
      abort: new AbortController(),
      done: Promise.resolve(),
    };
    this.jobs.set(job.id, job);
    job.done = this.run(job, plan);
    return job.id;
  }

  /** The job of this owner and match, or undefined: another user's job does not exist for them. */
  view(ownerId: string, matchId: string, jobId: string): MergeJobView | undefined {
    const job = this.find(ownerId, jobId);
    if (!job || job.matchId !== matchId) return undefined;
    return {
      job_id: job.id,
      status: job.status,
      progress: job.progress,
      message: job.message,
      download_url: job.status === "completed" ? this.options.downloadUrl(job.id) : null,
    };
  }

  /**
   * Stops a running job: its ffmpeg is killed and gone, and its folder removed, before this
   * answers. "finished" when the job had already ended; undefined for no such job.
   */
  async cancel(ownerId: string, matchId: string, jobId: string): Promise<"cancelled" | "finished" | undefined> {
    const job = this.find(ownerId, jobId);
    if (!job || job.matchId !== matchId) return undefined;
    if (job.status !== "processing") return "finished";
    job.status = "cancelled";
    job.message = "Export cancelled";
    job.abort.abort(new Error("cancelled"));
    await job.done;
    await this.clear(job);
    this.expire(job);
    return "cancelled";
  }

  file(ownerId: string, jobId: string): MergeFile | undefined {
    const job = this.find(ownerId, jobId);
    if (!job) return undefined;
    // A completed job has its file until the job itself is forgotten.
    if (job.status !== "completed") return { ready: false, status: job.status };
    return { ready: true, path: job.output!, size: job.size };
  }

  /** Stops every job and forgets them; the workbench removes the files. */
  async close(): Promise<void> {
    for (const job of this.jobs.values()) {
      clearTimeout(job.forgetTimer);
      if (job.status === "processing") job.status = "cancelled";
      job.abort.abort(new Error("the server is stopping"));
    }
    await Promise.all([...this.jobs.values()].map((job) => job.done));
    this.jobs.clear();
  }

  private find(ownerId: string, jobId: string): MergeJob | undefined {
    const job = this.jobs.get(jobId);
    return job?.ownerId === ownerId ? job : undefined;
  }

  private async run(job: MergeJob, plan: ClipPlan): Promise<void> {
    const { signal } = job.abort;
    const total = plan.windows.reduce((sum, window) => sum + window.length, 0);
    try {
      const folder = await this.bench.folder(`${job.id}-`);
      job.folder = folder;
      const parts: string[] = [];
      let written = 0;
      for (const [index, window] of plan.windows.entries()) {
        const name = `part-${String(index).padStart(3, "0")}.mp4`;
        await this.bench.ffmpeg(cutArgs(plan.video.path, window, plan.video.facts.hasAudio, join(folder, name)), {
          signal,
          onProgress: (seconds) => {
            const share = Math.floor((99 * (written + Math.min(seconds, window.length))) / total);
            if (job.status === "processing") job.progress = Math.max(job.progress, share);
          },
        });
        written += window.length;
        parts.push(name);
      }
      const output = join(folder, "merged.mp4");
      if (parts.length === 1) {
        await rename(join(folder, parts[0]!), output);
      } else {
        const list = join(folder, "parts.txt");
        await writeFile(list, joinList(parts));
        await this.bench.ffmpeg(joinArgs(list, output), { signal });
        // Only the joined file is kept for the download.
        await Promise.all([list, ...parts.map((name) => join(folder, name))].map((path) => rm(path, { force: true })));
      }
      if (job.status !== "processing") return;
      job.size = (await stat(output)).size;
      job.output = output;
      job.status = "completed";
      job.progress = 100;
      this.expire(job);
    } catch (error) {
      if (job.status !== "processing") return;
      job.status = "failed";
      job.message = FAILED;
      this.options.onFailure?.(job.id, error);
      await this.clear(job);
      this.expire(job);
    }
  }

  private async clear(job: MergeJob): Promise<void> {
    job.output = null;
    if (job.folder) await this.bench.discard(job.folder);
    job.folder = null;
  }

  /** Forgets an ended job (and removes its file) after the keeping time; the timer never holds the server up. */
  private expire(job: MergeJob): void {
    job.forgetTimer = setTimeout(() => {
      this.jobs.delete(job.id);
      void this.clear(job);
    }, this.keepMs);
    job.forgetTimer.unref();
  }
}

import { spawnSync } from "node:child_process";
import { copyFileSync, existsSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { MergeJobs, type MergeJobsOptions } from "../src/clips/merge-jobs.js";
import { planClips } from "../src/clips/plan.js";
import { openWorkbench, type Workbench } from "../src/clips/workbench.js";
import { waitFor } from "./support/wait.js";

const hasFfmpeg = spawnSync("ffmpeg", ["-version"]).status === 0 && spawnSync("ffprobe", ["-version"]).status === 0;

/** This process's ffmpeg children. */
const encoders = () =>
  spawnSync("pgrep", ["-P", String(process.pid), "-x", "ffmpeg"], { encoding: "utf8" }).stdout.split("\n").filter(Boolean).length;

const durationOf = (path: string) =>
  Number(spawnSync("ffprobe", ["-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path], { encoding: "utf8" }).stdout);

describe.skipIf(!hasFfmpeg)("merged export jobs", () => {
  let folder: string;
  let video: string;
  let bench: Workbench | undefined;
  let jobs: MergeJobs | undefined;
  const root = () => join(folder, "exports");
  const open = (places: number, options: Partial<MergeJobsOptions> = {}) => {
    bench = openWorkbench(root(), places);
    jobs = new MergeJobs(bench, { downloadUrl: (id) => `/download/${id}`, ...options });
    return jobs;
  };
  const clips = (...times: number[]) => times.map((videoTime) => ({ videoTime, before: 0.5, after: 1 }));

  beforeAll(() => {
    folder = mkdtempSync(join(tmpdir(), "rs-merge-jobs-"));
    video = join(folder, "source.mp4");
    // A small picture with sound, key frames every two seconds like the demo video.
    const made = spawnSync("ffmpeg", [
      "-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=8", "-f", "lavfi", "-i", "sine=frequency=440:duration=8",
      "-c:v", "libx264", "-preset", "ultrafast", "-g", "50", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", video,
    ]);
    expect(made.status, String(made.stderr)).toBe(0);
  });
  afterEach(async () => {
    await jobs?.close();
    await bench?.close();
    jobs = undefined;
    bench = undefined;
  });
  afterAll(() => rmSync(folder, { recursive: true, force: true }));

  it("makes later jobs wait for a free place, answering processing at 0, and brings each to 100", async () => {
    const merges = open(1);
    const a = merges.start("owner", "match", await planClips(video, clips(1, 3, 5, 7), true));
    const b = merges.start("owner", "match", await planClips(video, clips(2, 6), true));
    expect(merges.view("owner", "match", b)).toEqual({ job_id: b, status: "processing", progress: 0, message: null, download_url: null });
    let most = 0;
    const progress: number[] = [];
    await waitFor("both jobs to end", () => {
      most = Math.max(most, encoders());
      progress.push(merges.view("owner", "match", a)!.progress);
      return [a, b].every((id) => merges.view("owner", "match", id)!.status !== "processing");
    });
    expect(most).toBeLessThanOrEqual(1);
    expect(progress).toEqual([...progress].sort((x, y) => x - y));
    for (const [id, seconds] of [[a, 6], [b, 3]] as const) {
      expect(merges.view("owner", "match", id)).toEqual({ job_id: id, status: "completed", progress: 100, message: null, download_url: `/download/${id}` });
      const file = merges.file("owner", id);
      expect(file).toMatchObject({ ready: true });
      expect(Math.abs(durationOf((file as { path: string }).path) - seconds)).toBeLessThanOrEqual(0.5);
    }
    // Only the joined file stays in the job's folder.
    const jobFolder = readdirSync(root()).find((name) => name.startsWith(`${a}-`))!;
    expect(readdirSync(join(root(), jobFolder))).toEqual(["merged.mp4"]);
  });

  it("answers nothing for another owner or another match", async () => {
    const merges = open(2);
    const id = merges.start("owner", "match", await planClips(video, clips(1), true));
    expect(merges.view("someone", "match", id)).toBeUndefined();
    expect(merges.view("owner", "other", id)).toBeUndefined();
    expect(merges.file("someone", id)).toBeUndefined();
    expect(await merges.cancel("someone", "match", id)).toBeUndefined();
    expect(await merges.cancel("owner", "other", id)).toBeUndefined();
  });

  it("forgets an ended job and removes its file once the keeping time is over", async () => {
    const merges = open(2, { keepMs: 200 });
    const id = merges.start("owner", "match", await planClips(video, clips(1, 4), true));
    await waitFor("the job to complete", () => merges.view("owner", "match", id)?.status === "completed");
    const { path } = merges.file("owner", id) as { path: string };
    expect(existsSync(path)).toBe(true);
    await waitFor("the job to be forgotten", () => merges.view("owner", "match", id) === undefined);
    await waitFor("its folder to go", () => readdirSync(root()).length === 0);
    expect(merges.file("owner", id)).toBeUndefined();
  });

  it("fails a job whose video went away, with a message and without leftovers", async () => {
    const doomed = join(folder, "doomed.mp4");
    copyFileSync(video, doomed);
    const plan = await planClips(doomed, clips(1, 4), true);
    rmSync(doomed);
    const failures: string[] = [];
    const merges = open(2, { onFailure: (id) => failures.push(id) });
    const id = merges.start("owner", "match", plan);
    await waitFor("the job to fail", () => merges.view("owner", "match", id)?.status === "failed");
    expect(merges.view("owner", "match", id)).toMatchObject({ status: "failed", message: expect.stringMatching(/could not be cut/), download_url: null });
    expect(failures).toEqual([id]);
    expect(merges.file("owner", id)).toEqual({ ready: false, status: "failed" });
    expect(await merges.cancel("owner", "match", id)).toBe("finished");
    await waitFor("its folder to go", () => readdirSync(root()).length === 0);
  });
});

import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { stableId } from "../src/demo/seed.js";
import { cachedDemoMatchVideo } from "../src/demo/videos/match-video-cache.js";
import { api, mint, type RunningServer, sleep, startServer } from "./support/server.js";
import { waitFor } from "./support/wait.js";

const hasFfmpeg = spawnSync("ffmpeg", ["-version"]).status === 0 && spawnSync("ffprobe", ["-version"]).status === 0;
if (!hasFfmpeg) console.warn("clip export tests skipped: ffmpeg and ffprobe are not installed");

const match = (slug: string) => stableId(`match:${slug}`);
/** The demo match with the encoded match video; Round 2 has scout files but no video. */
const WITH_VIDEO = match("2526-r1");
const WITHOUT_VIDEO = match("2526-r2");
/** The real camera clip, which has sound. */
const WITH_SOUND = match("2526-friendly-clip");

interface Probe {
  streams: { codec_type: string }[];
  format: { duration: string; start_time: string };
}

function probe(path: string): Probe {
  const answer = spawnSync("ffprobe", ["-v", "error", "-show_entries", "format=duration,start_time:stream=codec_type", "-of", "json", path], {
    encoding: "utf8",
  });
  expect(answer.status, answer.stderr).toBe(0);
  return JSON.parse(answer.stdout) as Probe;
}

/** The grey picture of one frame: the first of a file, or the one showing at `second`. */
function frame(path: string, second?: number): Buffer {
  const seek = second === undefined ? [] : ["-ss", second.toFixed(3)];
  const answer = spawnSync("ffmpeg", ["-v", "error", ...seek, "-i", path, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", "-"], {
    maxBuffer: 16 * 1024 * 1024,
  });
  expect(answer.status, String(answer.stderr)).toBe(0);
  return answer.stdout;
}

const difference = (a: Buffer, b: Buffer) => a.reduce((sum, value, i) => sum + Math.abs(value - b[i]!), 0) / a.length;

/** The server's ffmpeg processes, by pid. */
function ffmpegChildren(server: RunningServer): number[] {
  const answer = spawnSync("pgrep", ["-P", String(server.child.pid), "-x", "ffmpeg"], { encoding: "utf8" });
  return answer.stdout.split("\n").filter(Boolean).map(Number);
}

const alive = (pid: number) => {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
};

describe.skipIf(!hasFfmpeg)("clip export over HTTP", () => {
  let server: RunningServer;
  let dataDir: string;
  let output: string;
  const tokens: Record<string, string> = {};
  let duration: number;
  /** Action ids of set 1 of each match, from the routes the web reads them from. */
  const actions: Record<string, string[]> = {};

  const path = (tail: string) => `/api/v1${tail}`;
  const call = (local: string | null, method: string, tail: string, json?: unknown) =>
    api(server, path(tail), { method, token: local ? tokens[local] : undefined, json });
  const exportsFolder = () => join(dataDir, "exports");
  /** The pids of the server's encoders, once at least one runs. */
  async function waitForEncoders(): Promise<number[]> {
    let running: number[] = [];
    await waitFor("an encoder to start", () => (running = ffmpegChildren(server)).length > 0);
    return running;
  }

  /** A binary answer, written to a file when it is a video. */
  async function fetchFile(url: string, local: string, init: { method?: string; json?: unknown } = {}) {
    const response = await fetch(`${server.url}${url}`, {
      method: init.method ?? "GET",
      headers: { Authorization: `Bearer ${tokens[local]}`, ...(init.json ? { "Content-Type": "application/json" } : {}) },
      body: init.json ? JSON.stringify(init.json) : undefined,
    });
    const bytes = Buffer.from(await response.arrayBuffer());
    const file = join(output, `answer-${Math.random().toString(36).slice(2)}.mp4`);
    writeFileSync(file, bytes);
    return { status: response.status, headers: response.headers, file, text: bytes.toString("utf8") };
  }

  const exportOne = (matchId: string, actionId: string, body: unknown) =>
    fetchFile(path(`/matches/${matchId}/actions/${actionId}/export`), "coach", { method: "POST", json: body });

  async function startMerge(items: { action_id: string; video_time: number; padding: { before_seconds: number; after_seconds: number } }[]) {
    const answer = await call("coach", "POST", `/matches/${WITH_VIDEO}/actions/export-merge`, { actions: items });
    expect(answer.status, JSON.stringify(answer.body)).toBe(202);
    expect(Object.keys(answer.body.data)).toEqual(["job_id"]);
    return answer.body.data.job_id as string;
  }
  const statusOf = (jobId: string, local = "coach") => call(local, "GET", `/matches/${WITH_VIDEO}/actions/export-merge/${jobId}/status`);
  const cancel = (jobId: string, local = "coach") => call(local, "DELETE", `/matches/${WITH_VIDEO}/actions/export-merge/${jobId}`);

  async function setOneActions(matchId: string): Promise<string[]> {
    const sets = await call("coach", "GET", `/matches/${matchId}/scout/sets`);
    expect(sets.status, JSON.stringify(sets.body)).toBe(200);
    const set = (sets.body.data as { id: string; set_number: number }[]).find((s) => s.set_number === 1)!;
    const list = await call("coach", "GET", `/matches/scout/sets/${set.id}/actions`);
    return (list.body.data as { id: string }[]).map((action) => action.id);
  }

  beforeAll(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "rs-clip-exports-"));
    output = mkdtempSync(join(tmpdir(), "rs-clip-answers-"));
    server = await startServer([], { dataDir });
    for (const local of ["coach", "assistant", "newcomer"]) tokens[local] = mint(server, local).access_token;
    for (const id of [WITH_VIDEO, WITHOUT_VIDEO, WITH_SOUND]) actions[id] = await setOneActions(id);
    duration = Number(probe(join(dataDir, "store", "videos", "demo-match.mp4")).format.duration);
  });
  afterAll(async () => {
    await server?.stop();
    rmSync(dataDir, { recursive: true, force: true });
    rmSync(output, { recursive: true, force: true });
  });

  describe("one action's clip", () => {
    it.each([
      { name: "padding on both sides", time: 101.3, before: 1, after: 1, length: 2 },
      { name: "the default padding: three seconds after", time: 60, padding: undefined, length: 3 },
      { name: "padding before the video's start cut off", time: 0.5, before: 3, after: 1, length: 1.5 },
      { name: "padding after the video's end cut off", time: "end-0.5", before: 1, after: 3, length: 1.5 },
    ])("is an MP4 as long as asked, starting at 0: $name", async ({ time, before, after, length, ...rest }) => {
      const videoTime = time === "end-0.5" ? duration - 0.5 : (time as number);
      const padding = "padding" in rest ? rest.padding : { before_seconds: before, after_seconds: after };
      const actionId = actions[WITH_VIDEO]![0]!;
      const answer = await exportOne(WITH_VIDEO, actionId, { video_time: videoTime, padding });
      expect(answer.status, answer.text.slice(0, 300)).toBe(200);
      expect(answer.headers.get("content-type")).toBe("video/mp4");
      expect(answer.headers.get("content-disposition")).toBe(`attachment; filename="Action_${actionId}.mp4"`);
      const { format } = probe(answer.file);
      expect(Math.abs(Number(format.duration) - length)).toBeLessThanOrEqual(0.3);
      expect(Math.abs(Number(format.start_time))).toBeLessThan(0.05);
    });

    it.skipIf(cachedDemoMatchVideo() === null)("opens on the picture the player shows at its start, not the key frame before it", async () => {
      // Key frames fall on even seconds and the burnt-in clock changes every second, so a cut that
      // began at the key frame would show the clock of second 100 instead of 101.
      const answer = await exportOne(WITH_VIDEO, actions[WITH_VIDEO]![1]!, { video_time: 102, padding: { before_seconds: 0.7, after_seconds: 0.5 } });
      expect(answer.status).toBe(200);
      const first = frame(answer.file);
      const source = join(dataDir, "store", "videos", "demo-match.mp4");
      const atStart = difference(first, frame(source, 101.28));
      const atKeyFrame = difference(first, frame(source, 100));
      expect(atStart).toBeLessThan(1);
      expect(atKeyFrame).toBeGreaterThan(atStart * 2);
    });

    it("keeps the sound of a video that has some", async () => {
      const answer = await exportOne(WITH_SOUND, actions[WITH_SOUND]![0]!, { video_time: 5, padding: { before_seconds: 0.5, after_seconds: 1 } });
      expect(answer.status, answer.text.slice(0, 300)).toBe(200);
      const info = probe(answer.file);
      expect(info.streams.map((stream) => stream.codec_type).sort()).toEqual(["audio", "video"]);
      expect(Math.abs(Number(info.format.duration) - 1.5)).toBeLessThanOrEqual(0.3);
    });

    it("stops cutting when the client leaves, and removes what it had cut", async () => {
      const leave = new AbortController();
      const request = fetch(`${server.url}${path(`/matches/${WITH_VIDEO}/actions/${actions[WITH_VIDEO]![0]}/export`)}`, {
        method: "POST",
        headers: { Authorization: `Bearer ${tokens.coach}`, "Content-Type": "application/json" },
        body: JSON.stringify({ video_time: 900, padding: { before_seconds: 20, after_seconds: 20 } }),
        signal: leave.signal,
      }).catch((error: unknown) => error);
      const running = await waitForEncoders();
      expect(readdirSync(exportsFolder())).toHaveLength(1);
      leave.abort();
      expect(await request).toMatchObject({ name: "AbortError" });
      await waitFor("the encoder to be killed", () => ffmpegChildren(server).length === 0 && running.every((pid) => !alive(pid)));
      await waitFor("the clip's folder to go", () => readdirSync(exportsFolder()).length === 0);
      expect(server.alive()).toBe(true);
    });

    it("leaves no file behind once the clip is sent", () => {
      expect(readdirSync(exportsFolder())).toEqual([]);
    });
  });

  describe("a merged playlist", () => {
    it("moves from processing to completed at 100 and downloads as one MP4 of all its clips, in order", async () => {
      const [a, b, c] = actions[WITH_VIDEO]!;
      const jobId = await startMerge([
        { action_id: a!, video_time: 30, padding: { before_seconds: 0, after_seconds: 1.5 } },
        { action_id: b!, video_time: 80.5, padding: { before_seconds: 0.5, after_seconds: 1 } },
        { action_id: c!, video_time: 12, padding: { before_seconds: 1, after_seconds: 1 } },
      ]);
      const seen: { status: string; progress: number }[] = [];
      let body: Record<string, unknown> = {};
      for (let polls = 0; polls < 600; polls += 1) {
        const answer = await statusOf(jobId);
        expect(answer.status).toBe(200);
        body = answer.body.data;
        seen.push({ status: body.status as string, progress: body.progress as number });
        if (body.status !== "processing") break;
        await sleep(50);
      }
      expect(seen[0]!.status).toBe("processing");
      expect(body).toEqual({ job_id: jobId, status: "completed", progress: 100, message: null, download_url: `/api/v1/exports/${jobId}/download` });
      const progress = seen.map((entry) => entry.progress);
      expect(progress).toEqual([...progress].sort((x, y) => x - y));
      expect(progress.every((value) => Number.isInteger(value) && value >= 0 && value <= 100)).toBe(true);
      expect(seen.filter((entry) => entry.status === "processing").every((entry) => entry.progress < 100)).toBe(true);

      const file = await fetchFile(body.download_url as string, "coach");
      expect(file.status).toBe(200);
      expect(file.headers.get("content-type")).toBe("video/mp4");
      expect(file.headers.get("content-disposition")).toBe('attachment; filename="Rallyscope_clips.mp4"');
      const { format } = probe(file.file);
      expect(Math.abs(Number(format.duration) - 5)).toBeLessThanOrEqual(0.5);
      // The second clip sits in the middle: the joined file shows its start at 1.5 s.
      if (cachedDemoMatchVideo() !== null) {
        const secondStart = frame(file.file, 1.5);
        expect(difference(secondStart, frame(join(dataDir, "store", "videos", "demo-match.mp4"), 80))).toBeLessThan(1);
      }

      // A finished job cannot be cancelled, and its file stays for the owner to fetch again.
      const late = await cancel(jobId);
      expect(late.status).toBe(409);
      expect(late.body.message).toMatch(/already ended/);
      expect((await fetchFile(body.download_url as string, "coach")).status).toBe(200);
    });

    it("stops on cancel: ffmpeg is gone, the job's folder too, and a second cancel is refused", async () => {
      // Long clips, so the job is still cutting when the cancel arrives.
      const jobId = await startMerge(
        actions[WITH_VIDEO]!.slice(0, 12).map((id, i) => ({ action_id: id, video_time: 300 + 45 * i, padding: { before_seconds: 20, after_seconds: 20 } })),
      );
      const running = await waitForEncoders();
      expect(readdirSync(exportsFolder()).some((name) => name.startsWith(`${jobId}-`))).toBe(true);

      const answer = await cancel(jobId);
      expect(answer.status, JSON.stringify(answer.body)).toBe(200);
      expect(answer.body.data).toEqual({ job_id: jobId, status: "cancelled" });
      expect(ffmpegChildren(server)).toEqual([]);
      expect(running.filter(alive)).toEqual([]);
      expect(readdirSync(exportsFolder()).filter((name) => name.startsWith(`${jobId}-`))).toEqual([]);

      const status = await statusOf(jobId);
      expect(status.body.data).toMatchObject({ job_id: jobId, status: "cancelled", download_url: null });
      const again = await cancel(jobId);
      expect(again.status).toBe(409);
      const download = await call("coach", "GET", `/exports/${jobId}/download`);
      expect(download.status).toBe(409);
      expect(download.body.message).toMatch(/cancelled/);
    });
  });

  describe("refuses with a message", () => {
    let ownJob: string;
    beforeAll(async () => {
      ownJob = await startMerge([{ action_id: actions[WITH_VIDEO]![0]!, video_time: 10, padding: { before_seconds: 0, after_seconds: 1 } }]);
    });

    const one = (time: unknown, padding?: unknown) => ({ video_time: time, ...(padding === undefined ? {} : { padding }) });
    const item = (id: () => string, time: number) => ({ action_id: id(), video_time: time, padding: { before_seconds: 0, after_seconds: 3 } });
    const first = () => actions[WITH_VIDEO]![0]!;

    it.each<{ name: string; local: string | null; method: string; tail: () => string; json?: () => unknown; status: number; message: RegExp }>([
      { name: "no token", local: null, method: "POST", tail: () => `/matches/${WITH_VIDEO}/actions/${first()}/export`, json: () => one(10), status: 401, message: /session has expired/ },
      { name: "a match the user may not see", local: "newcomer", method: "POST", tail: () => `/matches/${WITH_VIDEO}/actions/${first()}/export`, json: () => one(10), status: 404, message: /^Match not found$/ },
      { name: "a match without video", local: "coach", method: "POST", tail: () => `/matches/${WITHOUT_VIDEO}/actions/${actions[WITHOUT_VIDEO]![0]}/export`, json: () => one(10), status: 409, message: /^This match has no video to cut clips from\.$/ },
      { name: "an unknown action", local: "coach", method: "POST", tail: () => `/matches/${WITH_VIDEO}/actions/no-such-action/export`, json: () => one(10), status: 404, message: /^Action not found$/ },
      { name: "another match's action", local: "coach", method: "POST", tail: () => `/matches/${WITH_VIDEO}/actions/${actions[WITHOUT_VIDEO]![0]}/export`, json: () => one(10), status: 404, message: /^Action not found$/ },
      { name: "a time past the end", local: "coach", method: "POST", tail: () => `/matches/${WITH_VIDEO}/actions/${first()}/export`, json: () => one(duration + 5), status: 422, message: /which is 28:00 long/ },
      { name: "a negative time", local: "coach", method: "POST", tail: () => `/matches/${WITH_VIDEO}/actions/${first()}/export`, json: () => one(-1), status: 422, message: /video_time must be within the video/ },
      { name: "padding of 25 seconds", local: "coach", method: "POST", tail: () => `/matches/${WITH_VIDEO}/actions/${first()}/export`, json: () => one(10, { before_seconds: 25 }), status: 400, message: /^padding\.before_seconds: must be between 0 and 20 seconds$/ },
      { name: "negative padding", local: "coach", method: "POST", tail: () => `/matches/${WITH_VIDEO}/actions/${first()}/export`, json: () => one(10, { after_seconds: -1 }), status: 400, message: /^padding\.after_seconds: must be between 0 and 20/ },
      { name: "padding that is not a number", local: "coach", method: "POST", tail: () => `/matches/${WITH_VIDEO}/actions/${first()}/export`, json: () => one(10, { after_seconds: "3" }), status: 400, message: /^padding\.after_seconds must be a number$/ },
      { name: "no time", local: "coach", method: "POST", tail: () => `/matches/${WITH_VIDEO}/actions/${first()}/export`, json: () => ({}), status: 400, message: /^video_time is required$/ },
      { name: "an empty list", local: "coach", method: "POST", tail: () => `/matches/${WITH_VIDEO}/actions/export-merge`, json: () => ({ actions: [] }), status: 400, message: /^actions: actions must list at least one action$/ },
      { name: "a list of 201", local: "coach", method: "POST", tail: () => `/matches/${WITH_VIDEO}/actions/export-merge`, json: () => ({ actions: Array.from({ length: 201 }, () => item(first, 10)) }), status: 400, message: /at most 200 actions/ },
      { name: "a list with an unknown action", local: "coach", method: "POST", tail: () => `/matches/${WITH_VIDEO}/actions/export-merge`, json: () => ({ actions: [item(first, 10), item(() => "no-such-action", 10)] }), status: 404, message: /^Action not found$/ },
      { name: "a list with a time past the end", local: "coach", method: "POST", tail: () => `/matches/${WITH_VIDEO}/actions/export-merge`, json: () => ({ actions: [item(first, 10), item(first, duration + 1)] }), status: 422, message: /^actions\.1: video_time must be within the video, which is 28:00 long/ },
      { name: "a list for a match without video", local: "coach", method: "POST", tail: () => `/matches/${WITHOUT_VIDEO}/actions/export-merge`, json: () => ({ actions: [item(() => actions[WITHOUT_VIDEO]![0]!, 10)] }), status: 409, message: /no video to cut clips from/ },
      { name: "another user's job status", local: "assistant", method: "GET", tail: () => `/matches/${WITH_VIDEO}/actions/export-merge/${ownJob}/status`, status: 404, message: /^Export not found$/ },
      { name: "another user's job cancel", local: "assistant", method: "DELETE", tail: () => `/matches/${WITH_VIDEO}/actions/export-merge/${ownJob}`, status: 404, message: /^Export not found$/ },
      { name: "another user's job download", local: "assistant", method: "GET", tail: () => `/exports/${ownJob}/download`, status: 404, message: /^Export not found$/ },
      { name: "a job asked for under another match", local: "coach", method: "GET", tail: () => `/matches/${WITHOUT_VIDEO}/actions/export-merge/${ownJob}/status`, status: 404, message: /^Export not found$/ },
      { name: "an unknown job", local: "coach", method: "GET", tail: () => `/exports/00000000-0000-4000-8000-000000000000/download`, status: 404, message: /^Export not found$/ },
      { name: "a download without a token", local: null, method: "GET", tail: () => `/exports/${ownJob}/download`, status: 401, message: /session has expired/ },
    ])("$name → $status", async ({ local, method, tail, json, status, message }) => {
      const answer = await call(local, method, tail(), json?.());
      expect(answer.status, JSON.stringify(answer.body)).toBe(status);
      expect(answer.body.message).toMatch(message);
    });
  });

  it("kills its encoders and removes every export folder when the server stops", async () => {
    await startMerge(
      actions[WITH_VIDEO]!.slice(0, 8).map((id, i) => ({ action_id: id, video_time: 600 + 45 * i, padding: { before_seconds: 20, after_seconds: 20 } })),
    );
    const running = await waitForEncoders();
    await server.stop();
    expect(running.filter(alive)).toEqual([]);
    expect(existsSync(exportsFolder())).toBe(false);
  });
});

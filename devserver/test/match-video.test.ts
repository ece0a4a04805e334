import { spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { afterAll, describe, expect, it, vi } from "vitest";
import { DEMO_MATCH_VIDEO, ensureDemoMatchVideo } from "../src/demo/videos/match-video-encode.js";

const hasFfmpeg = spawnSync("ffmpeg", ["-version"]).status === 0 && spawnSync("ffprobe", ["-version"]).status === 0;
if (!hasFfmpeg) console.warn("match video tests skipped: ffmpeg and ffprobe are not installed");

const folders: string[] = [];
const freshFolder = () => {
  const folder = mkdtempSync(join(tmpdir(), "match-video-"));
  folders.push(folder);
  return folder;
};
afterAll(() => folders.forEach((folder) => rmSync(folder, { recursive: true, force: true })));

/** Runs `action` with a PATH on which no ffmpeg can be found. */
async function withoutFfmpeg<T>(action: () => Promise<T>): Promise<T> {
  const path = process.env.PATH;
  process.env.PATH = freshFolder();
  try {
    return await action();
  } finally {
    process.env.PATH = path;
  }
}

interface Probe {
  streams: { codec_name: string; profile: string; width: number; height: number; pix_fmt: string; r_frame_rate: string }[];
  format: { duration: string };
}

describe.skipIf(!hasFfmpeg)("demo match video", () => {
  // Encoding takes a while, so the tests share one cache folder; each still works on its own.
  const cache = join(freshFolder(), "cache");

  it("encodes a small H.264 MP4 once and reuses it from the cache", { timeout: 600_000 }, async () => {
    const path = await ensureDemoMatchVideo(cache);
    expect(path).not.toBeNull();
    expect(dirname(path!)).toBe(cache);
    expect(readdirSync(cache)).toEqual([path!.slice(cache.length + 1)]);

    const bytes = readFileSync(path!);
    expect(bytes.subarray(4, 8).toString("ascii")).toBe("ftyp");
    expect(bytes.length).toBeLessThanOrEqual(3 * 1024 * 1024);
    // The index comes first so that playback can start before the whole file has arrived.
    expect(bytes.indexOf("moov")).toBeLessThan(bytes.indexOf("mdat"));

    const probe = spawnSync("ffprobe", ["-v", "error", "-show_entries", "format=duration:stream=codec_name,profile,width,height,pix_fmt,r_frame_rate", "-of", "json", path!], {
      encoding: "utf8",
    });
    expect(probe.status, probe.stderr).toBe(0);
    const info = JSON.parse(probe.stdout) as Probe;
    expect(info.streams).toHaveLength(1);
    expect(info.streams[0]).toMatchObject({
      codec_name: "h264",
      width: DEMO_MATCH_VIDEO.width,
      height: DEMO_MATCH_VIDEO.height,
      pix_fmt: "yuv420p",
      r_frame_rate: `${DEMO_MATCH_VIDEO.fps}/1`,
    });
    expect(["Main", "Constrained Baseline", "Baseline"]).toContain(info.streams[0]!.profile);
    expect(Math.abs(Number(info.format.duration) - DEMO_MATCH_VIDEO.seconds)).toBeLessThan(0.5);

    // A second call finds the file, even where ffmpeg could not run again.
    const before = statSync(path!);
    expect(await withoutFfmpeg(() => ensureDemoMatchVideo(cache))).toBe(path);
    const after = statSync(path!);
    expect([after.ino, after.mtimeMs, after.size]).toEqual([before.ino, before.mtimeMs, before.size]);
  });

  it("shows a different picture at each second, so seeking can be seen", { timeout: 600_000 }, async () => {
    const path = (await ensureDemoMatchVideo(cache))!;
    const frame = (second: number) =>
      spawnSync("ffmpeg", ["-v", "error", "-ss", String(second), "-i", path, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", "-"], {
        maxBuffer: 16 * 1024 * 1024,
      }).stdout;
    const [a, b, c] = [frame(10), frame(11), frame(10)];
    expect(a.length).toBe(DEMO_MATCH_VIDEO.width * DEMO_MATCH_VIDEO.height);
    expect(a.equals(b)).toBe(false);
    expect(a.equals(c)).toBe(true);
  });
});

describe("demo match video without ffmpeg", () => {
  it("warns once and gives no video instead of failing", async () => {
    const cache = join(freshFolder(), "cache");
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    try {
      expect(await withoutFfmpeg(() => ensureDemoMatchVideo(cache))).toBeNull();
      expect(warn).toHaveBeenCalledTimes(1);
      expect(String(warn.mock.calls[0]![0])).toMatch(/ffmpeg was not found/);
    } finally {
      warn.mockRestore();
    }
    expect(readdirSync(cache)).toEqual([]);
  });
});

import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { afterAll, describe, expect, it, vi } from "vitest";
import { cachedDemoMatchVideo } from "../src/demo/videos/match-video-cache.js";
import { DEFAULT_VIDEO_CACHE_DIR, DEMO_MATCH_VIDEO, encodedVideoPath, ensureDemoMatchVideo } from "../src/demo/videos/match-video-encode.js";

const hasFfmpeg = spawnSync("ffmpeg", ["-version"]).status === 0 && spawnSync("ffprobe", ["-version"]).status === 0;
if (!hasFfmpeg) console.warn("match video tests skipped: ffmpeg and ffprobe are not installed");
// Encoding the whole video takes a minute or more, so it happens once at set-up (make build, or
// npm run demo-video); these tests read what set-up left in the cache.
const encoded = cachedDemoMatchVideo();
if (hasFfmpeg && encoded === null) console.warn("encoded match video tests skipped: run `npm run demo-video` first");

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

describe.skipIf(!hasFfmpeg || encoded === null)("the encoded demo match video", () => {
  const path = encoded!;
  const { width, height, fps } = DEMO_MATCH_VIDEO;

  /** The grey picture of one frame, decoded exactly at `second`. */
  const frame = (second: number) =>
    spawnSync("ffmpeg", ["-v", "error", "-ss", String(second), "-i", path, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", "-"], {
      maxBuffer: 16 * 1024 * 1024,
    }).stdout;

  it("is a small H.264 MP4 of the recipe's size, rate and length, under the recipe's name", () => {
    expect(path).toBe(encodedVideoPath(DEFAULT_VIDEO_CACHE_DIR));
    expect(dirname(path)).toBe(DEFAULT_VIDEO_CACHE_DIR);

    const bytes = readFileSync(path);
    expect(bytes.subarray(4, 8).toString("ascii")).toBe("ftyp");
    // Under 64 kbit/s: a static court with a clock needs no more, and every seeded folder copies it.
    expect(bytes.length).toBeLessThanOrEqual(DEMO_MATCH_VIDEO.seconds * 8 * 1024);
    // The index comes first so that playback can start before the whole file has arrived.
    expect(bytes.indexOf("moov")).toBeLessThan(bytes.indexOf("mdat"));

    const probe = spawnSync("ffprobe", ["-v", "error", "-show_entries", "format=duration:stream=codec_name,profile,width,height,pix_fmt,r_frame_rate", "-of", "json", path], {
      encoding: "utf8",
    });
    expect(probe.status, probe.stderr).toBe(0);
    const info = JSON.parse(probe.stdout) as Probe;
    expect(info.streams).toHaveLength(1);
    expect(info.streams[0]).toMatchObject({ codec_name: "h264", width, height, pix_fmt: "yuv420p", r_frame_rate: `${fps}/1` });
    expect(["Main", "Constrained Baseline", "Baseline"]).toContain(info.streams[0]!.profile);
    expect(Math.abs(Number(info.format.duration) - DEMO_MATCH_VIDEO.seconds)).toBeLessThan(0.5);
  });

  it("has a key frame every two seconds, so seeking stays snappy", () => {
    const probe = spawnSync(
      "ffprobe",
      ["-v", "error", "-select_streams", "v", "-skip_frame", "nokey", "-show_entries", "frame=pts_time", "-read_intervals", "%+30", "-of", "csv=p=0", path],
      { encoding: "utf8" },
    );
    expect(probe.status, probe.stderr).toBe(0);
    const keys = probe.stdout.split("\n").filter((line) => line.trim() !== "").map((line) => Number.parseFloat(line));
    expect(keys.slice(0, 15)).toEqual(Array.from({ length: 15 }, (_, i) => i * 2));
  });

  it("shows a different picture at each second, so seeking can be seen", () => {
    const [a, b, c] = [frame(10), frame(11), frame(10)];
    expect(a.length).toBe(width * height);
    expect(a.equals(b)).toBe(false);
    expect(a.equals(c)).toBe(true);
  });

  it("turns its scout clock over on the frame where the second starts, also late in set 1", () => {
    // The clock's rows at the top of the picture; the ball never flies there.
    const clock = (second: number) => frame(second).subarray(0, 70 * width);
    // Lossy coding leaves a faint noise between frames of the same text; new digits change far more.
    const change = (a: Buffer, b: Buffer) => a.reduce((sum, value, i) => sum + Math.abs(value - b[i]!), 0) / a.length;
    for (const second of [11, 1500]) {
      const lastFrame = second - 1 / fps;
      expect(change(clock(second - 1), clock(lastFrame)), `the clock holds through second ${second - 1}`).toBeLessThan(0.5);
      expect(change(clock(lastFrame), clock(second)), `the clock moves on at second ${second}`).toBeGreaterThan(2);
    }
  });
});

describe("the demo match video cache", () => {
  it("finds the current recipe's file and takes it without running ffmpeg", async () => {
    const cache = join(freshFolder(), "cache");
    const path = encodedVideoPath(cache);
    expect(dirname(path)).toBe(cache);
    mkdirSync(cache);
    writeFileSync(path, "stands in for the encoded video");
    const before = statSync(path);
    expect(await withoutFfmpeg(() => ensureDemoMatchVideo(cache))).toBe(path);
    expect(cachedDemoMatchVideo(cache)).toBe(path);
    const after = statSync(path);
    expect([after.ino, after.mtimeMs, after.size]).toEqual([before.ino, before.mtimeMs, before.size]);
  });

  it("ignores a video an older recipe left", () => {
    const cache = freshFolder();
    writeFileSync(join(cache, "demo-match-0123456789abcdef.mp4"), "an older video");
    expect(cachedDemoMatchVideo(cache)).toBeNull();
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

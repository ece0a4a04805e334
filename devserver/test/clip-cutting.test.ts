import { describe, expect, it } from "vitest";
import { clockText, cutWindow, cutWindows } from "../src/clips/cut-window.js";
import { cutArgs, joinArgs, joinList } from "../src/clips/ffmpeg-args.js";
import { progressSeconds } from "../src/clips/ffmpeg-process.js";
import { videoFacts } from "../src/clips/probe.js";
import { Slots } from "../src/clips/slots.js";
import { HttpError } from "../src/http/errors.js";

const DEMO = { duration: 1680, frameRate: 25 };

describe("clip windows", () => {
  it.each([
    { name: "padding on both sides, start moved back onto its frame", t: 101.3, before: 1, after: 1, video: DEMO, start: 100.28, length: 2.02 },
    { name: "padding before the video's start is cut off", t: 0.5, before: 3, after: 1, video: DEMO, start: 0, length: 1.5 },
    { name: "padding past the video's end is cut off", t: 1679.5, before: 0, after: 3, video: DEMO, start: 1679.48, length: 0.52 },
    { name: "the very end with seconds before it", t: 1680, before: 1, after: 3, video: DEMO, start: 1679, length: 1 },
    { name: "a rate whose frames fall between milliseconds", t: 3.05, before: 0, after: 1, video: { duration: 15.883, frameRate: 30 }, start: 3.033, length: 1.017 },
    { name: "a variable rate keeps the asked time", t: 10.01, before: 0, after: 2, video: { duration: 60, frameRate: null }, start: 10.01, length: 2 },
  ])("$name", ({ t, before, after, video, start, length }) => {
    expect(cutWindow({ videoTime: t, before, after }, video)).toEqual({ start, length });
  });

  it.each([
    { name: "before the start", t: -0.01, before: 0, message: /within the video, which is 28:00 long \(0 to 1680 seconds\)/ },
    { name: "past the end", t: 1680.5, before: 0, message: /within the video, which is 28:00 long/ },
    { name: "at the end with nothing before it", t: 1680, before: 0, message: /would be empty/ },
  ])("refuses a moment $name", ({ t, before, message }) => {
    expect(cutWindow({ videoTime: t, before, after: 3 }, DEMO)).toMatch(message);
  });

  it("refuses a whole list with 422 naming the first clip that does not fit", () => {
    const requests = [
      { videoTime: 10, before: 0, after: 3 },
      { videoTime: 2000, before: 0, after: 3 },
      { videoTime: -5, before: 0, after: 3 },
    ];
    const facts = { ...DEMO, hasAudio: false };
    const error = (() => {
      try {
        cutWindows(requests, facts, true);
      } catch (caught) {
        return caught;
      }
    })();
    expect(error).toBeInstanceOf(HttpError);
    expect(error).toMatchObject({ statusCode: 422, message: expect.stringMatching(/^actions\.1: video_time must be within the video/) });
    expect(() => cutWindows(requests.slice(1), facts, false)).toThrow(/^video_time must be within/);
    expect(cutWindows(requests.slice(0, 1), facts, true)).toEqual([{ start: 10, length: 3 }]);
  });

  it.each([
    [1680, "28:00"],
    [15.883, "0:15"],
    [3723, "1:02:03"],
  ])("reads %d seconds as %s", (seconds, text) => {
    expect(clockText(seconds)).toBe(text);
  });
});

describe("ffmpeg's reports and arguments", () => {
  it.each([
    ["out_time_us=2880078", 2.880078],
    ["out_time_us=0", 0],
    ["out_time_ms=2880078", undefined],
    ["out_time_us=N/A", undefined],
    ["progress=end", undefined],
  ])("reads %s as %s seconds written", (line, seconds) => {
    expect(progressSeconds(line)).toBe(seconds);
  });

  it("reads ffprobe's answer: length, frame rate and whether there is sound", () => {
    expect(
      videoFacts({
        streams: [{ codec_type: "video", r_frame_rate: "30/1" }, { codec_type: "audio", r_frame_rate: "0/0" }],
        format: { duration: "15.883000" },
      }),
    ).toEqual({ duration: 15.883, frameRate: 30, hasAudio: true });
    expect(videoFacts({ streams: [{ codec_type: "video", r_frame_rate: "0/0" }], format: { duration: "1680.000000" } })).toEqual({
      duration: 1680,
      frameRate: null,
      hasAudio: false,
    });
    expect(videoFacts({ streams: [{ codec_type: "audio" }], format: { duration: "10" } })).toBeNull();
    expect(videoFacts({ streams: [{ codec_type: "video", r_frame_rate: "25/1" }], format: {} })).toBeNull();
  });

  it("keeps every path one argument under the file protocol, the seek before the input, sound only when there is some", () => {
    const odd = "/data/-i x:concat|y.mp4";
    const args = cutArgs(odd, { start: 100.28, length: 2.02 }, false, "/tmp/job/part-000.mp4");
    expect(args.indexOf("-ss")).toBeLessThan(args.indexOf("-i"));
    expect(args.slice(args.indexOf("-ss"), args.indexOf("-i") + 4)).toEqual(["-ss", "100.280", "-i", `file:${odd}`, "-t", "2.020"]);
    expect(args.at(-1)).toBe("file:/tmp/job/part-000.mp4");
    expect(args).not.toContain("0:a:0");
    expect(args).not.toContain("aac");
    const withSound = cutArgs(odd, { start: 0, length: 1 }, true, "/tmp/out.mp4");
    expect(withSound).toEqual(expect.arrayContaining(["0:a:0", "aac"]));
    expect(joinArgs("/tmp/job/parts.txt", "/tmp/job/merged.mp4")).toEqual(
      expect.arrayContaining(["-f", "concat", "-safe", "1", "file:/tmp/job/parts.txt", "copy", "file:/tmp/job/merged.mp4"]),
    );
    expect(joinList(["part-000.mp4", "part-001.mp4"])).toBe("file 'part-000.mp4'\nfile 'part-001.mp4'\n");
  });
});

describe("encoder places", () => {
  it("lets two run at once and the rest wait in order; a place comes back however the work ends", async () => {
    const slots = new Slots(2);
    const started: string[] = [];
    const gates = new Map<string, () => void>();
    const work = (name: string, fail = false) =>
      slots.run(
        () =>
          new Promise<void>((resolve, reject) => {
            started.push(name);
            gates.set(name, () => (fail ? reject(new Error(name)) : resolve()));
          }),
      );
    const runs = [work("a", true), work("b"), work("c"), work("d")];
    await Promise.resolve();
    expect(started).toEqual(["a", "b"]);
    gates.get("a")!();
    await expect(runs[0]).rejects.toThrow("a");
    expect(started).toEqual(["a", "b", "c"]);
    gates.get("b")!();
    gates.get("c")!();
    await Promise.all([runs[1], runs[2]]);
    expect(started).toEqual(["a", "b", "c", "d"]);
    gates.get("d")!();
    await runs[3];
  });

  it("drops a waiter whose signal aborts without taking its place", async () => {
    const slots = new Slots(1);
    const release = await slots.acquire();
    const abort = new AbortController();
    const waiting = slots.acquire(abort.signal);
    const next = slots.acquire();
    abort.abort(new Error("cancelled"));
    await expect(waiting).rejects.toThrow("cancelled");
    release();
    const releaseNext = await next;
    releaseNext();
    releaseNext();
    // Releasing twice gives one place back, not two.
    const [first, second] = [slots.acquire(), slots.acquire(AbortSignal.timeout(50))];
    await first;
    await expect(second).rejects.toThrow();
  });
});

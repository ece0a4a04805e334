import { createHash, randomUUID } from "node:crypto";
import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { openDatabase } from "../src/db/connection.js";
import { stableId } from "../src/demo/seed.js";
import { sweepIdleUploads } from "../src/domain/video-uploads.js";
import { api, mint, type RunningServer, startServer } from "./support/server.js";
import { withDatabase } from "./support/signin.js";

const match = (slug: string) => stableId(`match:${slug}`);
const sha256 = (bytes: Buffer) => createHash("sha256").update(bytes).digest("hex");

interface Started {
  uploadId: string;
  key: string;
}
interface Part {
  etag: string;
  partNumber: number;
}
/** What a client met on the way: failed PUT attempts by their reason. */
interface Trouble {
  statuses: number[];
  missingEtags: number;
}

/** The stand-in's side of an upload as a client drives it: its routes, and PUTs to the pre-signed URLs. */
function uploadClient(server: RunningServer, token: string, matchId: string) {
  const call = async (step: string, json: unknown) => api(server, `/api/v1/matches/${matchId}/upload-video/${step}`, { method: "POST", token, json });
  const ok = async (step: string, json: unknown) => {
    const answer = await call(step, json);
    expect(answer.status, `${step}: ${JSON.stringify(answer.body)}`).toBe(200);
    return answer.body.data;
  };
  const init = (fileName: string, totalBytes: number): Promise<Started> => ok("init", { fileName, totalBytes });
  const presign = async (upload: Started, partNumber: number): Promise<string> => (await ok("presign", { ...upload, partNumber })).url;
  const put = (url: string, bytes: Buffer) =>
    fetch(url, { method: "PUT", body: bytes, headers: { "Content-Type": "application/octet-stream" } });

  /** One part, tried up to `attempts` times with the same URL, as the web client does. */
  const putPart = async (upload: Started, partNumber: number, bytes: Buffer, trouble: Trouble, attempts = 5): Promise<Part> => {
    const url = await presign(upload, partNumber);
    for (let attempt = 1; attempt <= attempts; attempt++) {
      const response = await put(url, bytes);
      await response.arrayBuffer();
      const etag = response.headers.get("etag");
      if (response.ok && etag) return { etag, partNumber };
      if (!response.ok) trouble.statuses.push(response.status);
      else trouble.missingEtags += 1;
    }
    throw new Error(`part ${partNumber} failed ${attempts} times`);
  };

  /** The whole upload, three parts at a time like the web client, reporting progress after each part. */
  const upload = async (fileName: string, bytes: Buffer, partSize: number, trouble: Trouble = { statuses: [], missingEtags: 0 }) => {
    const started = await init(fileName, bytes.length);
    const count = Math.ceil(bytes.length / partSize);
    const parts: Part[] = [];
    let next = 0;
    let uploaded = 0;
    const worker = async () => {
      while (next < count) {
        const index = next++;
        const slice = bytes.subarray(index * partSize, Math.min(bytes.length, (index + 1) * partSize));
        parts.push(await putPart(started, index + 1, slice, trouble));
        uploaded += slice.length;
        await ok("progress", { ...started, bytesUploaded: uploaded });
      }
    };
    await Promise.all(Array.from({ length: Math.min(3, count) }, worker));
    const done = await ok("complete", { ...started, parts: parts.sort((a, b) => a.partNumber - b.partNumber) });
    return { started, parts, videoUrl: done.video_url as string };
  };

  return { call, ok, init, presign, put, putPart, upload };
}

describe("match video uploads", () => {
  let server: RunningServer;
  let source: Buffer;
  const tokens: Record<string, string> = {};
  const get = async (local: string, path: string) => {
    const answer = await api(server, `/api/v1${path}`, { token: tokens[local] });
    expect(answer.status, JSON.stringify(answer.body)).toBe(200);
    return answer.body.data;
  };
  const inProgress = async (matchId: string) =>
    ((await get("trusted", "/match-video-uploads/in-progress")) as { match_id: string; percentage: number }[]).filter(
      (entry) => entry.match_id === matchId,
    );
  const partFolder = (uploadId: string) => join(server.dataDir, "uploads", uploadId);
  const rowsOf = (uploadId: string) =>
    withDatabase(server, (db) => ({
      uploads: (db.prepare("SELECT COUNT(*) AS n FROM uploads WHERE id = ?").get(uploadId) as { n: number }).n,
      parts: (db.prepare("SELECT COUNT(*) AS n FROM upload_parts WHERE upload_id = ?").get(uploadId) as { n: number }).n,
      running: (db.prepare("SELECT COUNT(*) AS n FROM match_video_uploads WHERE upload_id = ?").get(uploadId) as { n: number }).n,
    }));
  const client = (local: string, slug: string) => uploadClient(server, tokens[local]!, match(slug));

  beforeAll(async () => {
    server = await startServer();
    for (const local of ["coach", "scout", "player", "trusted", "newcomer"]) tokens[local] = mint(server, local).access_token;
    source = readFileSync(join(server.dataDir, "store", "videos", "demo-rally.mp4"));
  });
  afterAll(async () => {
    await server.stop();
  });

  it("joins three parts into the match's new video, which plays at once with byte ranges, and leaves no parts behind", async () => {
    // Aurora Milano vs Vesuvio Napoli, Round 9: no video yet.
    const before = await get("coach", `/matches/${match("2526-r9")}`);
    expect(before).toMatchObject({ video_url: null, video_count: 0, videos: [] });

    const partSize = Math.ceil(source.length / 3);
    const { started, parts, videoUrl } = await client("coach", "2526-r9").upload("Round 9 main camera.mp4", source, partSize);
    expect(parts).toHaveLength(3);
    expect(videoUrl).toMatch(new RegExp(`^${server.url}/assets/videos/.+\\.mp4$`));

    const whole = await fetch(videoUrl);
    expect(whole.status).toBe(200);
    expect(whole.headers.get("content-type")).toBe("video/mp4");
    expect(sha256(Buffer.from(await whole.arrayBuffer()))).toBe(sha256(source));
    const range = await fetch(videoUrl, { headers: { Range: "bytes=1000-1999" } });
    expect(range.status).toBe(206);
    expect(range.headers.get("content-range")).toBe(`bytes 1000-1999/${source.length}`);
    expect(Buffer.from(await range.arrayBuffer()).equals(source.subarray(1000, 2000))).toBe(true);

    const after = await get("coach", `/matches/${match("2526-r9")}`);
    expect(after).toMatchObject({ video_url: videoUrl, video_count: 1 });
    expect(after.videos).toEqual([
      { id: expect.any(String), label: "Round 9 main camera.mp4", video_url: videoUrl, uploaded_by_user_id: stableId("user:coach") },
    ]);
    expect(existsSync(partFolder(started.uploadId))).toBe(false);
    expect(rowsOf(started.uploadId)).toEqual({ uploads: 1, parts: 0, running: 0 });
    expect(await inProgress(match("2526-r9"))).toEqual([]);
  });

  it("adds a later upload after the match's default video", async () => {
    const { videoUrl } = await client("coach", "2526-r1").upload("second angle.mov", source.subarray(0, 5000), 2000);
    expect(videoUrl).toMatch(/\.mov$/);
    const detail = await get("coach", `/matches/${match("2526-r1")}`);
    expect(detail.video_count).toBe(2);
    expect(detail.videos.map((video: { video_url: string }) => video.video_url)).toEqual([detail.video_url, videoUrl]);
    expect((await fetch(videoUrl)).headers.get("content-type")).toBe("video/quicktime");
  });

  it("shows a running upload in everybody's uploads in progress, with the share reported so far", async () => {
    const uploads = client("scout", "2526-r11");
    const started = await uploads.init("r11.mp4", 4000);
    const { league_id } = await get("scout", `/editions/${(await get("scout", `/matches/${match("2526-r11")}`)).edition_id}`);
    expect(await inProgress(match("2526-r11"))).toEqual([
      { match_id: match("2526-r11"), league_id, league_edition_id: expect.any(String), percentage: 0 },
    ]);
    await uploads.ok("progress", { ...started, bytesUploaded: 1000 });
    expect((await inProgress(match("2526-r11")))[0]!.percentage).toBe(25);
    // A report past the end counts as the whole file.
    await uploads.ok("progress", { ...started, bytesUploaded: 9999 });
    expect((await inProgress(match("2526-r11")))[0]!.percentage).toBe(100);
    await uploads.ok("abort", started);
    expect(await inProgress(match("2526-r11"))).toEqual([]);
  });

  it("abort removes the parts, the upload's record and its progress row, and refuses its part URLs from then on", async () => {
    const uploads = client("coach", "2526-sf");
    const started = await uploads.init("semifinal.mp4", 3000);
    const trouble = { statuses: [], missingEtags: 0 };
    await uploads.putPart(started, 1, source.subarray(0, 1500), trouble);
    const second = await uploads.presign(started, 2);
    expect(readdirSync(partFolder(started.uploadId))).toEqual(["1.part"]);

    await uploads.ok("abort", started);
    expect(existsSync(partFolder(started.uploadId))).toBe(false);
    expect(rowsOf(started.uploadId)).toEqual({ uploads: 0, parts: 0, running: 0 });
    expect(await inProgress(match("2526-sf"))).toEqual([]);

    const late = await uploads.put(second, source.subarray(1500, 3000));
    expect(late.status).toBe(403);
    expect(existsSync(partFolder(started.uploadId))).toBe(false);
    // Nothing holds the match any more.
    const again = await uploads.init("semifinal.mp4", 3000);
    await uploads.ok("abort", again);
  });

  it("refuses a second upload to a match while one is running, also when both start at once", async () => {
    const uploads = client("coach", "2526-sf");
    const first = await uploads.init("one.mp4", 100);
    const second = await uploads.call("init", { fileName: "two.mp4", totalBytes: 100 });
    expect(second.status).toBe(409);
    expect(second.body).toEqual({ message: "An upload is already running for this match" });
    await uploads.ok("abort", first);

    const both = await Promise.all([uploads.call("init", { fileName: "a.mp4", totalBytes: 100 }), uploads.call("init", { fileName: "b.mp4", totalBytes: 100 })]);
    expect(both.map((answer) => answer.status).sort()).toEqual([200, 409]);
    await uploads.ok("abort", both.find((answer) => answer.status === 200)!.body.data);
    expect(await inProgress(match("2526-sf"))).toEqual([]);
  });

  describe("completing with a wrong list of parts", () => {
    let uploads: ReturnType<typeof uploadClient>;
    let started: Started;
    let parts: Part[];
    const bytes = () => source.subarray(0, 3000);

    beforeAll(async () => {
      uploads = client("trusted", "2526-r10");
      started = await uploads.init("r10.mp4", 3000);
      const trouble = { statuses: [], missingEtags: 0 };
      parts = [
        await uploads.putPart(started, 1, bytes().subarray(0, 1000), trouble),
        await uploads.putPart(started, 2, bytes().subarray(1000, 2000), trouble),
        await uploads.putPart(started, 3, bytes().subarray(2000), trouble),
      ];
    });

    it.each([
      ["a wrong ETag", () => [parts[0]!, { ...parts[1]!, etag: '"0123456789abcdef0123456789abcdef"' }, parts[2]!], "Part 2 does not match its ETag"],
      ["an ETag of another part", () => [parts[0]!, parts[1]!, { ...parts[2]!, etag: parts[0]!.etag }], "Part 3 does not match its ETag"],
      ["a part left out", () => [parts[0]!, parts[2]!], "Part 2 is missing"],
      ["a part listed twice", () => [parts[0]!, parts[0]!, parts[1]!, parts[2]!], "Part 1 is listed twice"],
      ["a part never uploaded", () => [...parts, { etag: parts[0]!.etag, partNumber: 4 }], "Part 4 was not uploaded"],
      ["too few bytes for the announced size", () => [parts[0]!], "The parts hold 1000 bytes, not the 3000 bytes this upload announced"],
    ])("answers 400 for %s, naming it, and keeps the upload", async (_name, list, message) => {
      const answer = await uploads.call("complete", { ...started, parts: list() });
      expect(answer.status).toBe(400);
      expect(answer.body).toEqual({ message });
      expect(rowsOf(started.uploadId)).toEqual({ uploads: 1, parts: 3, running: 1 });
    });

    it("still completes with the right list afterwards, once", async () => {
      const [done, twice] = await Promise.all([
        uploads.call("complete", { ...started, parts }),
        uploads.call("complete", { ...started, parts }),
      ]);
      expect([done.status, twice.status].sort()).toEqual([200, 409]);
      const url = (done.status === 200 ? done : twice).body.data.video_url;
      expect(Buffer.from(await (await fetch(url)).arrayBuffer()).equals(bytes())).toBe(true);
      expect((await get("trusted", `/matches/${match("2526-r10")}`)).video_count).toBe(1);
      expect((await uploads.call("complete", { ...started, parts })).status).toBe(404);
    });
  });

  it.each([
    ["a user without upload rights on the match", "player", "2526-r9", 403, "You are not allowed to upload files to this match"],
    ["a user who cannot see the match", "newcomer", "2526-r9", 404, "Match not found"],
    ["the scout of another team", "scout", "2526-r9", 403, "You are not allowed to upload files to this match"],
    ["a match that does not exist", "coach", "no-such-match", 404, "Match not found"],
  ])("refuses %s", async (_name, local, slug, status, message) => {
    const answer = await client(local, slug).call("init", { fileName: "x.mp4", totalBytes: 10 });
    expect(answer.status).toBe(status);
    expect(answer.body).toEqual({ message });
  });

  it.each([
    ["no file name", { totalBytes: 10 }, "fileName is required"],
    ["an empty file", { fileName: "x.mp4", totalBytes: 0 }, "totalBytes: must be at least 1"],
    ["a size that is not whole", { fileName: "x.mp4", totalBytes: 1.5 }, "totalBytes must be an int"],
  ])("answers 400 to a start with %s", async (_name, json, message) => {
    const answer = await client("coach", "2526-sf").call("init", json);
    expect(answer.status).toBe(400);
    expect(answer.body).toEqual({ message });
  });

  it("answers 404 to calls naming an upload of another match or another key", async () => {
    const uploads = client("coach", "2526-sf");
    const started = await uploads.init("mine.mp4", 10);
    const other = client("coach", "2526-r9");
    for (const [step, json] of [
      ["presign", { ...started, partNumber: 1 }],
      ["progress", { ...started, bytesUploaded: 1 }],
      ["complete", { ...started, parts: [{ etag: '"x"', partNumber: 1 }] }],
      ["abort", started],
    ] as const) {
      expect((await other.call(step, json)).status, step).toBe(404);
      expect((await uploads.call(step, { ...json, key: `${started.key}x` })).status, step).toBe(404);
    }
    await uploads.ok("abort", started);
  });

  it("sweeps away an upload idle for over an hour with its parts, and part folders that no upload owns", async () => {
    const uploads = client("coach", "2526-sf");
    const started = await uploads.init("forgotten.mp4", 2000);
    await uploads.putPart(started, 1, source.subarray(0, 1000), { statuses: [], missingEtags: 0 });
    const stray = join(server.dataDir, "uploads", randomUUID());
    mkdirSync(stray, { recursive: true });
    writeFileSync(join(stray, "1.part"), "left by a crash");

    const sweep = async (minutesFromNow: number) => {
      const db = openDatabase(server.dataDir);
      try {
        return await sweepIdleUploads(db, server.dataDir, new Date(Date.now() + minutesFromNow * 60_000));
      } finally {
        db.close();
      }
    };
    expect(await sweep(30)).toEqual([]);
    expect(existsSync(stray)).toBe(false);
    expect(rowsOf(started.uploadId)).toEqual({ uploads: 1, parts: 1, running: 1 });

    expect(await sweep(61)).toEqual([started.uploadId]);
    expect(existsSync(partFolder(started.uploadId))).toBe(false);
    expect(rowsOf(started.uploadId)).toEqual({ uploads: 0, parts: 0, running: 0 });
    expect(await inProgress(match("2526-sf"))).toEqual([]);
    expect((await uploads.call("abort", started)).status).toBe(404);
  });
});

describe("match video uploads through a failing object store", () => {
  let server: RunningServer;

  beforeAll(async () => {
    server = await startServer([], { env: { RS_FAULT_PART_PUT: "0.3" } });
  });
  afterAll(async () => {
    await server.stop();
  });

  it("gets through when a client retries each part up to five times", async () => {
    const source = readFileSync(join(server.dataDir, "store", "videos", "demo-rally.mp4"));
    const trouble: Trouble = { statuses: [], missingEtags: 0 };
    const uploads = uploadClient(server, mint(server, "coach").access_token, match("2526-r9"));
    const { videoUrl } = await uploads.upload("retried.mp4", source, Math.ceil(source.length / 8), trouble);
    expect(sha256(Buffer.from(await (await fetch(videoUrl)).arrayBuffer()))).toBe(sha256(source));
    // Both kinds of failure happened on the way.
    expect(trouble.statuses.length).toBeGreaterThan(0);
    expect(new Set(trouble.statuses)).toEqual(new Set([500]));
    expect(trouble.missingEtags).toBeGreaterThan(0);
  });
});

import { createHash, randomBytes } from "node:crypto";
import { existsSync, mkdirSync, readFileSync, symlinkSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { PassThrough } from "node:stream";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { APP_VERSION } from "../src/app-version.js";
import { openDatabase, type Db } from "../src/db/connection.js";
import { abortUpload, assembleUpload, createUpload, presignPartUrl, storePart } from "../src/objects/uploads.js";
import { api, mint, rawRequest, type RunningServer, startServer } from "./support/server.js";

const VIDEO = "/assets/videos/demo-rally.mp4";
const md5 = (bytes: Buffer) => createHash("md5").update(bytes).digest("hex");

describe("object store", () => {
  let server: RunningServer;
  let db: Db;
  let secret: string;
  let video: Buffer;

  beforeAll(async () => {
    server = await startServer();
    db = openDatabase(server.dataDir);
    secret = readFileSync(join(server.dataDir, "secret"), "utf8").trim();
    video = readFileSync(join(server.dataDir, "store", "videos", "demo-rally.mp4"));
  });
  afterAll(async () => {
    db.close();
    await server.stop();
  });

  describe("images", () => {
    it.each([
      ["defaults/default-team.png", "image/png"],
      ["defaults/default-avatar.png", "image/png"],
      ["default_avatar.png", "image/png"],
      ["logos/leagues/lega-femminile.svg", "image/svg+xml"],
    ])("serves %s as %s with caching headers", async (key, type) => {
      const response = await fetch(`${server.url}/assets/${key}`);
      expect(response.status).toBe(200);
      expect(response.headers.get("content-type")).toBe(type);
      expect(response.headers.get("cache-control")).toMatch(/max-age=\d+/);
      const etag = response.headers.get("etag")!;
      expect(etag).toMatch(/^".+"$/);
      const bytes = Buffer.from(await response.arrayBuffer());
      if (type === "image/png") expect(bytes.subarray(0, 8).toString("hex")).toBe("89504e470d0a1a0a");
      else expect(bytes.toString("utf8")).toContain("<svg");

      const again = await fetch(`${server.url}/assets/${key}`, { headers: { "If-None-Match": etag } });
      expect(again.status).toBe(304);
    });

    it("answers 404 with a message for a missing object", async () => {
      const answer = await api(server, "/assets/defaults/nothing.png");
      expect(answer.status).toBe(404);
      expect(answer.body.message).toBeTruthy();
    });

    it("keeps every logo and avatar of the demo data loadable", async () => {
      const token = mint(server, "coach").access_token;
      const memberships = (await api(server, "/api/v1/teams/my-memberships", { token })).body.data.memberships;
      const profile = (await api(server, "/api/v1/profile", { token })).body.data;
      const teams = (await api(server, "/api/v1/teams", { token })).body.data as { logo_url: string | null }[];
      const paths = [profile.avatar_url, memberships[0].team.logo_url, ...teams.map((t) => t.logo_url)].filter(Boolean);
      expect(paths.length).toBeGreaterThan(4);
      for (const path of paths) expect((await fetch(`${server.url}/assets/${path}`)).status, path).toBe(200);
    });
  });

  describe("byte ranges", () => {
    // Several ranges are answered with the first one that fits the file, as a single part.
    const size = () => video.length;
    const cases: [string, string | undefined, number, () => [number, number] | null][] = [
      ["no Range header", undefined, 200, () => [0, size() - 1]],
      ["bytes=0-", "bytes=0-", 206, () => [0, size() - 1]],
      ["bytes=0-99", "bytes=0-99", 206, () => [0, 99]],
      ["bytes=-100 (suffix)", "bytes=-100", 206, () => [size() - 100, size() - 1]],
      ["bytes=900-5000", "bytes=900-5000", 206, () => [900, 5000]],
      ["bytes=1000- (open end)", "bytes=1000-", 206, () => [1000, size() - 1]],
      ["end past the file", `bytes=${1}-${10 ** 12}`, 206, () => [1, size() - 1]],
      ["suffix longer than the file", `bytes=-${10 ** 9}`, 206, () => [0, size() - 1]],
      ["unit in another case", "Bytes=10-19", 206, () => [10, 19]],
      ["several ranges", "bytes=0-9, 20-29", 206, () => [0, 9]],
      ["several, first outside", `bytes=${10 ** 9}-, 5-6`, 206, () => [5, 6]],
      ["empty set", "Bytes=", 200, () => [0, size() - 1]],
      ["unknown unit", "items=0-9", 200, () => [0, size() - 1]],
      ["reversed range", "bytes=50-10", 200, () => [0, size() - 1]],
      ["not numbers", "bytes=a-b", 200, () => [0, size() - 1]],
      ["start past the end", `bytes=${10 ** 9}-`, 416, () => null],
      ["zero suffix", "bytes=-0", 416, () => null],
      ["all ranges outside", `bytes=${10 ** 9}-${10 ** 9 + 5}, ${10 ** 10}-`, 416, () => null],
    ];

    it.each(cases)("answers %s", async (_label, range, status, expected) => {
      const response = await fetch(`${server.url}${VIDEO}`, { headers: range ? { Range: range } : {} });
      expect(response.status).toBe(status);
      const body = Buffer.from(await response.arrayBuffer());
      const want = expected();
      if (want === null) {
        expect(response.headers.get("content-range")).toBe(`bytes */${size()}`);
        return;
      }
      const [start, end] = want;
      expect(response.headers.get("accept-ranges")).toBe("bytes");
      expect(response.headers.get("content-type")).toBe("video/mp4");
      expect(response.headers.get("content-length")).toBe(String(end - start + 1));
      expect(response.headers.get("content-range")).toBe(status === 206 ? `bytes ${start}-${end}/${size()}` : null);
      expect(body.equals(video.subarray(start, end + 1))).toBe(true);
    });

    it("answers HEAD with the length and no body", async () => {
      const whole = await rawRequest(server, VIDEO, "HEAD");
      expect(whole.status).toBe(200);
      expect(whole.headers["content-length"]).toBe(String(video.length));
      expect(whole.body.length).toBe(0);
      const part = await rawRequest(server, VIDEO, "HEAD", { Range: "bytes=10-19" });
      expect(part.status).toBe(206);
      expect(part.headers["content-range"]).toBe(`bytes 10-19/${video.length}`);
      expect(part.body.length).toBe(0);
    });

    it("sends the whole file when If-Range names an older version", async () => {
      const response = await fetch(`${server.url}${VIDEO}`, { headers: { Range: "bytes=0-9", "If-Range": '"stale"' } });
      expect(response.status).toBe(200);
      expect(Number(response.headers.get("content-length"))).toBe(video.length);
      await response.arrayBuffer();
    });

    it("is a real MP4 clip", () => {
      expect(video.subarray(4, 8).toString("ascii")).toBe("ftyp");
      expect(video.includes(Buffer.from("avcC"))).toBe(true);
      expect(video.includes(Buffer.from("mdat"))).toBe(true);
    });
  });

  describe("paths that try to leave the store", () => {
    const SECRET_MARK = () => secret;
    beforeAll(() => {
      // Something outside the store worth stealing, and a link inside pointing at it.
      writeFileSync(join(server.dataDir, "outside.png"), "outside-the-store");
      symlinkSync(join(server.dataDir, "outside.png"), join(server.dataDir, "store", "link.png"));
    });

    it.each([
      "/assets/../secret",
      "/assets/../../etc/passwd",
      "/assets/videos/../../secret",
      "/assets/..%2fsecret",
      "/assets/..%2Fsecret",
      "/assets/%2e%2e/secret",
      "/assets/%2E%2E%2Fsecret",
      "/assets/defaults/..%2f..%2fsecret",
      "/assets/%252e%252e%252fsecret",
      "/assets/..%5csecret",
      "/assets/..\\secret",
      "/assets//etc/passwd",
      "/assets/%2fetc%2fpasswd",
      "/assets/defaults/default-team.png%00.txt",
      "/assets/%00",
      "/assets/.",
      "/assets/%",
      "/assets/%E0%A4%A",
      "/assets/link.png",
      "/assets/../outside.png",
      "/updates/desktop/../../secret",
      "/updates/desktop/%2e%2e/%2e%2e/secret",
    ])("refuses %s", async (path) => {
      const answer = await rawRequest(server, path);
      expect([400, 404]).toContain(answer.status);
      const text = answer.body.toString("utf8");
      expect(text).not.toContain(SECRET_MARK());
      expect(text).not.toContain("outside-the-store");
      expect(text).not.toContain("root:");
      expect(JSON.parse(text).message).toBeTruthy();
    });
  });

  describe("pre-signed part uploads", () => {
    const put = (url: string, body: Buffer, headers: Record<string, string> = {}) =>
      fetch(url, { method: "PUT", body, headers: { "Content-Type": "application/octet-stream", ...headers } });

    it("stores a part and answers its MD5 as a quoted ETag readable cross-origin", async () => {
      const upload = createUpload(db, server.dataDir, "videos/upload-test.mp4");
      const bytes = randomBytes(300_000);
      const url = presignPartUrl(server.url, secret, upload, 1);
      expect(url).toMatch(new RegExp(`^${server.url}/uploads/${upload.uploadId}/1\\?expires=\\d+&signature=[0-9a-f]{64}$`));

      const response = await put(url, bytes, { Origin: "rs-app://localhost" });
      expect(response.status).toBe(200);
      expect(response.headers.get("etag")).toBe(`"${md5(bytes)}"`);
      expect(response.headers.get("access-control-allow-origin")).toBe("rs-app://localhost");
      expect(response.headers.get("access-control-expose-headers")).toMatch(/\bETag\b/);
      expect(existsSync(join(server.dataDir, "uploads", upload.uploadId, "1.part"))).toBe(true);
    });

    it("accepts a part sent without any content type", async () => {
      const upload = createUpload(db, server.dataDir, "videos/untyped.mp4");
      const bytes = randomBytes(1000);
      const response = await fetch(presignPartUrl(server.url, secret, upload, 3), { method: "PUT", body: bytes });
      expect(response.status).toBe(200);
      expect(response.headers.get("etag")).toBe(`"${md5(bytes)}"`);
    });

    it("answers the browser's preflight for a part", async () => {
      const upload = createUpload(db, server.dataDir, "videos/preflight.mp4");
      const response = await fetch(presignPartUrl(server.url, secret, upload, 1), {
        method: "OPTIONS",
        headers: { Origin: "http://localhost:5173", "Access-Control-Request-Method": "PUT", "Access-Control-Request-Headers": "content-type" },
      });
      expect(response.status).toBe(204);
      expect(response.headers.get("access-control-allow-origin")).toBe("http://localhost:5173");
      expect(response.headers.get("access-control-allow-methods")).toContain("PUT");
      expect(response.headers.get("access-control-allow-headers")?.toLowerCase()).toContain("content-type");
    });

    it.each([
      ["a changed signature", (u: string) => u.replace(/signature=(.)/, (_m, c: string) => `signature=${c === "0" ? "1" : "0"}`)],
      ["a later expiry", (u: string) => u.replace(/expires=(\d+)/, (_m, e: string) => `expires=${Number(e) + 60}`)],
      ["another part number", (u: string) => u.replace("/1?", "/2?")],
      ["another upload", (u: string) => u.replace(/uploads\/[0-9a-f-]+\//, "uploads/00000000-0000-4000-8000-000000000000/")],
      ["no signature", (u: string) => u.split("?")[0]!],
      ["a short signature", (u: string) => u.replace(/signature=[0-9a-f]+/, "signature=abc")],
    ])("refuses a part URL with %s", async (_label, tamper) => {
      const upload = createUpload(db, server.dataDir, "videos/tampered.mp4");
      const response = await put(tamper(presignPartUrl(server.url, secret, upload, 1)), randomBytes(5000));
      expect(response.status).toBe(403);
      expect(((await response.json()) as { message: string }).message).toMatch(/upload link/i);
      expect(existsSync(join(server.dataDir, "uploads", upload.uploadId))).toBe(false);
    });

    it("refuses an expired part URL", async () => {
      const upload = createUpload(db, server.dataDir, "videos/expired.mp4");
      const response = await put(presignPartUrl(server.url, secret, upload, 1, -5), randomBytes(10));
      expect(response.status).toBe(403);
    });

    it.each(["0", "10001", "abc", "1.5"])("refuses part number %s", async (part) => {
      const upload = createUpload(db, server.dataDir, "videos/numbers.mp4");
      const url = presignPartUrl(server.url, secret, upload, 1).replace("/1?", `/${part}?`);
      const response = await put(url, randomBytes(10));
      expect(response.status).toBe(400);
    });

    it("assembles parts in order into an object the store serves", async () => {
      const upload = createUpload(db, server.dataDir, "videos/assembled.mp4");
      const parts = [randomBytes(70_000), randomBytes(50_000), randomBytes(123)];
      // Sent out of order, as concurrent part uploads finish.
      const etags: Record<number, string> = {};
      for (const n of [2, 3, 1]) {
        const response = await put(presignPartUrl(server.url, secret, upload, n), parts[n - 1]!);
        etags[n] = response.headers.get("etag")!;
      }
      await expect(
        assembleUpload(db, server.dataDir, upload.uploadId, [{ part_number: 1, etag: '"0000"' }]),
      ).rejects.toThrow(/does not match/);
      const done = await assembleUpload(db, server.dataDir, upload.uploadId, [
        { part_number: 3, etag: etags[3]! },
        { part_number: 1, etag: etags[1]! },
        { part_number: 2, etag: etags[2]! },
      ]);
      const whole = Buffer.concat(parts);
      expect(done).toMatchObject({ key: "videos/assembled.mp4", size: whole.length });
      expect(done.etag).toMatch(/^"[0-9a-f]{32}-3"$/);
      const served = Buffer.from(await (await fetch(`${server.url}/assets/videos/assembled.mp4`)).arrayBuffer());
      expect(served.equals(whole)).toBe(true);
      // A finished upload takes no more parts.
      const late = await put(presignPartUrl(server.url, secret, upload, 4), randomBytes(10));
      expect(late.status).toBe(409);
    });

    it("throws away a part still arriving when its upload is aborted, leaving no folder behind", async () => {
      const upload = createUpload(db, server.dataDir, "videos/aborted-midway.mp4");
      const body = new PassThrough();
      const storing = storePart(db, server.dataDir, upload.uploadId, 1, body);
      body.write(randomBytes(50_000));
      await abortUpload(db, server.dataDir, upload.uploadId);
      body.end(randomBytes(50_000));
      await expect(storing).rejects.toThrow();
      expect(existsSync(join(server.dataDir, "uploads", upload.uploadId))).toBe(false);
      expect(db.prepare("SELECT COUNT(*) AS n FROM upload_parts WHERE upload_id = ?").get(upload.uploadId)).toEqual({ n: 0 });
    });

    it("refuses parts and a second completion while the parts are being joined", async () => {
      const upload = createUpload(db, server.dataDir, "videos/joining.mp4");
      const bytes = randomBytes(2000);
      const etag = (await put(presignPartUrl(server.url, secret, upload, 1), bytes)).headers.get("etag")!;
      const joining = assembleUpload(db, server.dataDir, upload.uploadId, [{ part_number: 1, etag }]);
      // Claimed before the first wait, so these meet it half done.
      await expect(assembleUpload(db, server.dataDir, upload.uploadId, [{ part_number: 1, etag }])).rejects.toThrow("This upload is being completed");
      await expect(abortUpload(db, server.dataDir, upload.uploadId)).rejects.toThrow("This upload is being completed");
      expect((await put(presignPartUrl(server.url, secret, upload, 2), randomBytes(10))).status).toBe(409);
      expect((await joining).size).toBe(2000);
    });

    it("refuses an upload id for a key outside the store", () => {
      for (const key of ["../escape.mp4", "/abs.mp4", "videos/../../x", ""]) {
        expect(() => createUpload(db, server.dataDir, key), key).toThrow();
      }
    });
  });

  describe("update feed", () => {
    it("offers the running version until a release file says otherwise", async () => {
      const first = await api(server, "/updates/desktop/latest.json");
      expect(first.status).toBe(200);
      expect(first.headers.get("cache-control")).toBe("no-cache");
      expect(first.body.version).toBe(APP_VERSION);
      expect(first.body.platforms["linux-x86_64"]).toEqual({
        signature: "",
        url: `${server.url}/updates/desktop/rallyscope-${APP_VERSION}.tar.gz`,
      });
      expect(Object.keys(first.body.platforms)).toContain("windows-x86_64");
      expect(Number.isNaN(Date.parse(first.body.pub_date))).toBe(false);

      mkdirSync(join(server.dataDir, "updates", "desktop"), { recursive: true });
      writeFileSync(
        join(server.dataDir, "updates", "release.json"),
        JSON.stringify({ version: "1.46.0", notes: "Faster timeline [optional]", pub_date: "2026-01-10T12:00:00Z" }),
      );
      writeFileSync(join(server.dataDir, "updates", "desktop", "rallyscope-1.46.0.tar.gz"), "package-bytes");
      const next = await api(server, "/updates/desktop/latest.json");
      expect(next.body).toMatchObject({ version: "1.46.0", notes: "Faster timeline [optional]", pub_date: "2026-01-10T12:00:00Z" });
      const pkg = await fetch(next.body.platforms["linux-x86_64"].url);
      expect(pkg.status).toBe(200);
      expect(await pkg.text()).toBe("package-bytes");
    });
  });
});

import { createHash } from "node:crypto";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { api, mint, type RunningServer, sleep, startServer } from "./support/server.js";
import { withDatabase } from "./support/signin.js";

const EXPIRED = "Your session has expired. Please login again";

interface Pair {
  access_token: string;
  refresh_token: string;
}

const refresh = (server: RunningServer, refreshToken: string) =>
  api(server, "/api/v1/refresh-token", { method: "POST", json: { refresh_token: refreshToken, app_version: "1.45.0" } });

async function rotate(server: RunningServer, refreshToken: string): Promise<Pair> {
  const answer = await refresh(server, refreshToken);
  expect(answer.status, JSON.stringify(answer.body)).toBe(200);
  return answer.body.data as Pair;
}

/** How many answers the session still keeps sealed for a token presented again. */
const sealedPairs = (server: RunningServer, sessionId: string) =>
  withDatabase(server, (db) =>
    (db.prepare("SELECT COUNT(*) AS n FROM refresh_tokens WHERE session_id = ? AND successor_sealed IS NOT NULL").get(sessionId) as { n: number }).n,
  );

const profileStatus = async (server: RunningServer, pair: Pair) =>
  (await api(server, "/api/v1/profile", { token: pair.access_token })).status;

/** A presentation that ends the session: refused with 401, and nothing the session handed out works any more. */
async function expectSessionEnded(server: RunningServer, spent: string, ...issued: Pair[]): Promise<void> {
  const answer = await refresh(server, spent);
  expect(answer.status).toBe(401);
  expect(answer.body.message).toBe(EXPIRED);
  for (const pair of issued) {
    expect(await profileStatus(server, pair)).toBe(401);
    expect((await refresh(server, pair.refresh_token)).status).toBe(401);
  }
}

describe("a rotated refresh token presented again within the grace period", () => {
  let server: RunningServer;
  const handedOut: string[] = [];
  const remember = <T extends Pair>(pair: T): T => {
    handedOut.push(pair.access_token, pair.refresh_token);
    return pair;
  };

  beforeAll(async () => {
    server = await startServer();
  });
  afterAll(async () => {
    await server.stop();
  });

  it("answers the same new pair again when the first answer was lost", async () => {
    const first = remember(mint(server, "coach"));
    const second = remember(await rotate(server, first.refresh_token));
    expect(second.refresh_token).not.toBe(first.refresh_token);

    // The client never saw the answer and tries again, more than once.
    expect(await rotate(server, first.refresh_token)).toEqual(second);
    expect(await rotate(server, first.refresh_token)).toEqual(second);

    // The pair is the live one: it signs in, and its refresh token rotates on as usual.
    expect(await profileStatus(server, second)).toBe(200);
    const third = remember(await rotate(server, second.refresh_token));
    expect(third.refresh_token).not.toBe(second.refresh_token);
    expect(await profileStatus(server, third)).toBe(200);
  });

  it("gives two windows that refresh at the same moment the same pair", async () => {
    const first = remember(mint(server, "player"));
    const answers = await Promise.all([refresh(server, first.refresh_token), refresh(server, first.refresh_token)]);
    for (const answer of answers) expect(answer.status, JSON.stringify(answer.body)).toBe(200);
    const [a, b] = answers.map((answer) => remember(answer.body.data as Pair));
    expect(a).toEqual(b);
    expect(await profileStatus(server, a!)).toBe(200);
    expect(await rotate(server, a!.refresh_token)).not.toEqual(a);
  });

  it("ends the session when the token is two rotations old", async () => {
    const first = remember(mint(server, "scout"));
    const second = remember(await rotate(server, first.refresh_token));
    const third = remember(await rotate(server, second.refresh_token));
    // Only the latest rotation can be answered again.
    expect(sealedPairs(server, first.session_id)).toBe(1);
    await expectSessionEnded(server, first.refresh_token, second, third);
    expect(sealedPairs(server, first.session_id)).toBe(0);
  });

  it("ends the session when the token's successor was itself presented again after its own rotation", async () => {
    const first = remember(mint(server, "agent"));
    const second = remember(await rotate(server, first.refresh_token));
    const third = remember(await rotate(server, second.refresh_token));
    // The second token is one rotation back: answered again. The first is not.
    expect(await rotate(server, second.refresh_token)).toEqual(third);
    await expectSessionEnded(server, first.refresh_token, third);
  });

  it("keeps the pair it answers again only sealed: neither the database nor the log holds a token", async () => {
    expect(handedOut.length).toBeGreaterThan(10);
    const files = readdirSync(server.dataDir).filter((f) => f.startsWith("rallyscope.sqlite"));
    const disk = files.map((f) => readFileSync(join(server.dataDir, f)).toString("latin1")).join("\n");
    // The digests are there (so this is the right file), the tokens are not, not even base64url-embedded in a blob.
    expect(handedOut.some((t) => disk.includes(createHash("sha256").update(t).digest("hex")))).toBe(true);
    for (const token of handedOut) {
      const body = token.slice(4);
      expect(disk.includes(body)).toBe(false);
      expect(disk.includes(Buffer.from(token).toString("base64"))).toBe(false);
      expect(server.output().includes(body)).toBe(false);
    }
  });
});

describe("a rotated refresh token presented again after the grace period", () => {
  let server: RunningServer;

  beforeAll(async () => {
    server = await startServer(["--refresh-grace", "1"]);
  });
  afterAll(async () => {
    await server.stop();
  });

  it("ends the session it belonged to", async () => {
    const first = mint(server, "coach");
    const second = await rotate(server, first.refresh_token);
    expect(await profileStatus(server, second)).toBe(200);
    await sleep(1200);
    await expectSessionEnded(server, first.refresh_token, second);
    expect(sealedPairs(server, first.session_id)).toBe(0);
  });
});

describe("the grace period setting", () => {
  it.each([
    ["a word", "soon", /whole number/],
    ["more than an hour", "3601", /between 0 and 3600/],
  ])("refuses %s", async (_label, value, message) => {
    await expect(startServer(["--refresh-grace", value])).rejects.toThrow(message);
  });

  it("turns the grace off at 0: the first presentation again ends the session", async () => {
    const server = await startServer(["--refresh-grace", "0"]);
    try {
      const first = mint(server, "guest");
      const second = await rotate(server, first.refresh_token);
      expect(sealedPairs(server, first.session_id)).toBe(0);
      await expectSessionEnded(server, first.refresh_token, second);
    } finally {
      await server.stop();
    }
  });
});

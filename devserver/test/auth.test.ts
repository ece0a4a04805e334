import { readdirSync, readFileSync } from "node:fs";
import { createHash } from "node:crypto";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { PERMISSIONS } from "../src/domain/permissions.js";
import { api, mint, type RunningServer, sleep, startServer } from "./support/server.js";

const EXPIRED = "Your session has expired. Please login again";

describe("sessions and tokens", () => {
  let server: RunningServer;
  const minted: string[] = [];
  const remember = <T extends { access_token: string; refresh_token: string }>(pair: T): T => {
    minted.push(pair.access_token, pair.refresh_token);
    return pair;
  };

  beforeAll(async () => {
    server = await startServer(["--access-ttl", "1"]);
  });
  afterAll(async () => {
    await server.stop();
  });

  it.each([
    ["superadmin", "super_admin", [...PERMISSIONS], []],
    ["admin", "admin", ["manage_users", "manage_teams", "view_match"], []],
    ["coach", "user", ["view_match", "view_team", "view_own_stats"], ["download_video"]],
    ["analyst", "user", ["view_match"], ["download_video", "private_environment"]],
  ])("answers the profile of %s with role, baseline and extras", async (local, role, baseline, extras) => {
    const { access_token } = remember(mint(server, local, { access: 600 }));
    const { status, body } = await api(server, "/api/v1/profile", { token: access_token });
    expect(status).toBe(200);
    const user = body.data;
    expect(user).toMatchObject({ email: `${local}@demo.rallyscope.app`, global_role: role, global_extra_permissions: extras });
    expect(user.baseline_permissions).toEqual(expect.arrayContaining(baseline));
    expect(typeof user.id).toBe("string");
    expect(new Date(user.created_at).toISOString()).toBe(user.created_at);
    for (const field of ["first_name", "last_name", "username"]) expect(user[field]).toBeTruthy();
    if (role !== "super_admin") {
      // Cross-team overrides are grants, never part of a non-super-admin baseline.
      expect(user.baseline_permissions).not.toContain("download_video");
    }
  });

  it("expires the access token, then refreshes with rotation", async () => {
    const first = remember(mint(server, "coach", { access: 1 }));
    expect((await api(server, "/api/v1/profile", { token: first.access_token })).status).toBe(200);

    await sleep(1200);
    const expired = await api(server, "/api/v1/profile", { token: first.access_token });
    expect(expired.status).toBe(401);
    expect(expired.body).toEqual({ message: EXPIRED });

    const refreshed = await api(server, "/api/v1/refresh-token", {
      method: "POST",
      json: { refresh_token: first.refresh_token, app_version: "1.45.0" },
    });
    expect(refreshed.status).toBe(200);
    const second = remember(refreshed.body.data as { access_token: string; refresh_token: string });
    expect(second.access_token).not.toBe(first.access_token);
    expect(second.refresh_token).not.toBe(first.refresh_token);
    expect((await api(server, "/api/v1/profile", { token: second.access_token })).status).toBe(200);
    // What a spent refresh token presented again does is in refresh-reuse.test.ts.
  });

  it("refuses an expired refresh token", async () => {
    const pair = remember(mint(server, "player", { access: 1, refresh: 1 }));
    await sleep(1200);
    const answer = await api(server, "/api/v1/refresh-token", { method: "POST", json: { refresh_token: pair.refresh_token } });
    expect(answer.status).toBe(401);
    expect(answer.body.message).toBe(EXPIRED);
  });

  it.each([
    ["the refresh token", "refresh"],
    ["only the bearer token", "bearer"],
  ] as const)("signs out with %s and stops both tokens", async (_label, how) => {
    const pair = remember(mint(server, "scout", { access: 600 }));
    const other = remember(mint(server, "scout", { access: 600 }));
    const answer =
      how === "refresh"
        ? await api(server, "/api/v1/auth/logout", { method: "POST", json: { refresh_token: pair.refresh_token } })
        : await api(server, "/api/v1/auth/logout", { method: "POST", token: pair.access_token });
    expect(answer.status).toBe(200);
    expect((await api(server, "/api/v1/profile", { token: pair.access_token })).status).toBe(401);
    const refresh = await api(server, "/api/v1/refresh-token", { method: "POST", json: { refresh_token: pair.refresh_token } });
    expect(refresh.status).toBe(401);
    // Another device of the same person stays signed in.
    expect((await api(server, "/api/v1/profile", { token: other.access_token })).status).toBe(200);
  });

  it("answers sign-out with 200 even with nothing to sign out", async () => {
    for (const options of [{ method: "POST" }, { method: "POST", json: { refresh_token: "rsr_nope" } }, { method: "POST", token: "junk" }]) {
      expect((await api(server, "/api/v1/auth/logout", options)).status).toBe(200);
    }
  });

  it("refuses missing, malformed, tampered and misused tokens with the same 401", async () => {
    const good = remember(mint(server, "guest", { access: 600 }));
    const flipped = good.access_token.slice(0, -1) + (good.access_token.endsWith("A") ? "B" : "A");
    const headers: [string, Record<string, string>][] = [
      ["no header", {}],
      ["empty bearer", { Authorization: "Bearer " }],
      ["no scheme", { Authorization: good.access_token }],
      ["basic scheme", { Authorization: `Basic ${good.access_token}` }],
      ["garbage", { Authorization: "Bearer not-a-token" }],
      ["one character changed", { Authorization: `Bearer ${flipped}` }],
      ["refresh token as bearer", { Authorization: `Bearer ${good.refresh_token}` }],
      ["two tokens", { Authorization: `Bearer ${good.access_token} ${good.access_token}` }],
    ];
    for (const [label, h] of headers) {
      const answer = await api(server, "/api/v1/profile", { headers: h });
      expect(answer.status, label).toBe(401);
      expect(answer.body, label).toEqual({ message: EXPIRED });
    }
    expect((await api(server, "/api/v1/profile", { token: good.access_token })).status).toBe(200);
  });

  it.each([
    ["no body", undefined, 401],
    ["no refresh_token", { app_version: "1.45.0" }, 401],
    ["unknown token", { refresh_token: "rsr_" + "A".repeat(43) }, 401],
    ["an access token", "access", 401],
    ["a number", { refresh_token: 12345 }, 400],
    ["a list body", [1, 2], 400],
    ["app_version not text", { refresh_token: "rsr_x", app_version: 1 }, 400],
  ] as const)("answers a refresh with %s", async (_label, payload, status) => {
    let json: unknown = payload;
    if (payload === "access") json = { refresh_token: remember(mint(server, "agent", { access: 600 })).access_token };
    const answer = await api(server, "/api/v1/refresh-token", { method: "POST", ...(json === undefined ? {} : { json }) });
    expect(answer.status).toBe(status);
    expect(typeof answer.body.message).toBe("string");
    expect(answer.body.message.length).toBeGreaterThan(5);
  });

  it("keeps only digests of tokens on disk and never logs them", async () => {
    expect(minted.length).toBeGreaterThan(10);
    const files = readdirSync(server.dataDir).filter((f) => f.startsWith("rallyscope.sqlite"));
    const disk = files.map((f) => readFileSync(join(server.dataDir, f)).toString("latin1")).join("\n");
    const digestsFound = minted.filter((t) => disk.includes(createHash("sha256").update(t).digest("hex")));
    // The digests are there (so this is the right file), the tokens are not.
    expect(digestsFound.length).toBeGreaterThan(0);
    for (const token of minted) {
      expect(disk.includes(token)).toBe(false);
      expect(server.output().includes(token)).toBe(false);
    }
  });
});

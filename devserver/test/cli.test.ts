import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { openDatabase } from "../src/db/connection.js";
import { api, type RunningServer, startServer } from "./support/server.js";

const ROOT = resolve(import.meta.dirname, "..");
const run = (script: string, ...args: string[]) =>
  spawnSync("npm", ["run", "-s", script, "--", ...args], { cwd: ROOT, encoding: "utf8", timeout: 60_000 });
// The same program without npm in between, for the cheaper cases.
const mintDirect = (...args: string[]) =>
  spawnSync(process.execPath, ["--import", "tsx", join(ROOT, "src", "cli", "mint-session.ts"), ...args], {
    cwd: ROOT,
    encoding: "utf8",
    timeout: 60_000,
  });

describe("reset and mint-session commands", () => {
  const dataDir = mkdtempSync(join(tmpdir(), "rs-cli-"));
  let server: RunningServer | undefined;
  afterAll(async () => {
    await server?.stop();
    rmSync(dataDir, { recursive: true, force: true });
  });

  it("re-seeds a folder, keeps its secret private, and mints working tokens", async () => {
    const first = run("reset", "--data", dataDir);
    expect(first.status, first.stderr).toBe(0);
    const secretFile = join(dataDir, "secret");
    expect(statSync(secretFile).mode & 0o777).toBe(0o600);
    const secret = readFileSync(secretFile, "utf8");

    // Leftovers of earlier use disappear on reset; the secret stays.
    writeFileSync(join(dataDir, "store", "leftover.png"), "x");
    const minted = run("mint-session", "--data", dataDir, "--email", "coach@demo.rallyscope.app");
    expect(minted.status, minted.stderr).toBe(0);
    const stale = JSON.parse(minted.stdout) as { access_token: string; refresh_token: string };
    expect(run("reset", "--data", dataDir).status).toBe(0);
    expect(existsSync(join(dataDir, "store", "leftover.png"))).toBe(false);
    expect(readFileSync(secretFile, "utf8")).toBe(secret);

    const fresh = run("mint-session", "--data", dataDir, "--email", "Coach@Demo.Rallyscope.App");
    expect(fresh.status, fresh.stderr).toBe(0);
    const tokens = JSON.parse(fresh.stdout) as { access_token: string; refresh_token: string };
    expect(Object.keys(tokens).sort()).toEqual(["access_token", "refresh_token"]);

    server = await startServer([], { dataDir });
    const profile = await api(server, "/api/v1/profile", { token: tokens.access_token });
    expect(profile.status).toBe(200);
    expect(profile.body.data.email).toBe("coach@demo.rallyscope.app");
    expect((await api(server, "/api/v1/profile", { token: stale.access_token })).status).toBe(401);

    // A running server owns the folder: reset refuses rather than pull the database away.
    const refused = run("reset", "--data", dataDir);
    expect(refused.status).toBe(2);
    expect(refused.stderr).toMatch(/stop it first/);
    expect(existsSync(join(dataDir, "store", "videos", "demo-rally.mp4"))).toBe(true);

    // A server that stopped cleanly gives the folder back.
    await server.stop();
    server = undefined;
    expect(existsSync(join(dataDir, "server.pid"))).toBe(false);
  });

  it("warns at start when the folder was seeded before the demo matches existed", async () => {
    expect(run("reset", "--data", dataDir).status).toBe(0);
    const db = openDatabase(dataDir);
    db.prepare("DELETE FROM matches").run();
    db.close();
    server = await startServer([], { dataDir });
    const started = server;
    await expect.poll(() => started.output(), { timeout: 5000 }).toMatch(/devserver run reset/);
    await server.stop();
    server = undefined;

    expect(run("reset", "--data", dataDir).status).toBe(0);
    server = await startServer([], { dataDir });
    expect(server.output()).not.toMatch(/devserver run reset/);
    await server.stop();
    server = undefined;
  });

  it.each([
    [["--email", "invited@demo.rallyscope.app"], /no account/],
    [["--email", "stranger@demo.rallyscope.app"], /no account/],
    [[], /usage/],
    [["--email", "coach@demo.rallyscope.app", "--access-ttl", "soon"], /whole number/],
  ])("mint-session %j fails with a message", (args, message) => {
    const result = mintDirect("--data", dataDir, ...args);
    expect(result.status).toBe(2);
    expect(result.stderr).toMatch(message);
    expect(result.stdout).not.toMatch(/rsa_|rsr_/);
  });
});

import { existsSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { stableId } from "../src/demo/seed.js";
import { api, mint, type RunningServer, startServer } from "./support/server.js";
import { withDatabase } from "./support/signin.js";

const PATH = "/api/v1/private-environment/matches";
const NO_ACCESS = { message: "You do not have access to the private environment" };

describe("private matches", () => {
  let server: RunningServer;
  const tokens: Record<string, string> = {};
  const call = (local: string, method: string, path = PATH, json?: unknown) => api(server, path, { method, token: tokens[local], json });
  const create = async (local: string, body: unknown) => {
    const answer = await call(local, "POST", PATH, body);
    expect(answer.status, JSON.stringify(answer.body)).toBe(201);
    return answer.body.data;
  };

  beforeAll(async () => {
    server = await startServer();
    for (const local of ["analyst", "superadmin", "coach", "admin"]) tokens[local] = mint(server, local).access_token;
  });
  afterAll(async () => {
    await server.stop();
  });

  it("lists the owner's own private matches", async () => {
    const answer = await call("analyst", "GET");
    expect(answer.status).toBe(200);
    expect(answer.body.data).toHaveLength(1);
    expect(answer.body.data[0]).toMatchObject({
      id: stableId("match:analyst-friendly"),
      is_private: true,
      edition_id: null,
      home_team_name: "Irene Moretti",
      opponent_name: "Polisportiva Ischia",
      owner_user_id: stableId("user:analyst"),
      json_status: "available",
      scout_count: 1,
    });
    // Another owner's matches are never in the list.
    expect((await call("superadmin", "GET")).body.data).toEqual([]);
  });

  it.each([
    ["an ordinary user", "coach"],
    ["an administrator, whose role does not grant it", "admin"],
  ])("refuses the environment to %s", async (_label, local) => {
    for (const [method, path, body] of [
      ["GET", PATH, undefined],
      ["POST", PATH, { opponent_name: "Anyone" }],
      ["PUT", `${PATH}/${stableId("match:analyst-friendly")}`, { location: "Elsewhere" }],
      ["DELETE", `${PATH}/${stableId("match:analyst-friendly")}`, undefined],
    ] as const) {
      const answer = await call(local, method, path, body);
      expect(answer.status, `${method} ${path}`).toBe(403);
      expect(answer.body).toEqual(NO_ACCESS);
    }
  });

  it("opens the environment to someone granted it later", async () => {
    withDatabase(server, (db) =>
      db.prepare("INSERT INTO user_permissions (user_id, permission) VALUES (?, 'private_environment')").run(stableId("user:coach")),
    );
    expect((await call("coach", "GET")).status).toBe(200);
  });

  it("creates a match with the owner at home and the picked day at midnight", async () => {
    const created = await create("analyst", { opponent_name: "  Volley Sorrento ", location: "Palestra Comunale", date: "2025-11-02T00:00:00Z" });
    expect(created).toMatchObject({
      is_private: true,
      edition_id: null,
      home_team_name: "Irene Moretti",
      away_team_name: "Volley Sorrento",
      opponent_name: "Volley Sorrento",
      location: "Palestra Comunale",
      date: "2025-11-02T00:00:00.000Z",
      owner_user_id: stableId("user:analyst"),
      json_status: "missing",
      scouts: [],
      videos: [],
    });
    const detail = await api(server, `/api/v1/matches/${created.id}`, { token: tokens.analyst });
    expect(detail.body.data.id).toBe(created.id);
    expect((await call("analyst", "GET")).body.data.map((m: { id: string }) => m.id)).toContain(created.id);
  });

  it("creates a match from an empty form", async () => {
    const created = await create("analyst", {});
    expect(created).toMatchObject({ opponent_name: null, away_team_name: "", location: null, date: null });
  });

  it("changes only the fields sent, and clears a field sent empty", async () => {
    const { id } = await create("analyst", { opponent_name: "Pallavolo Ercolano", location: "PalaErcolano", date: "2025-12-06T00:00:00Z" });
    const moved = await call("analyst", "PUT", `${PATH}/${id}`, { location: "Palazzetto di Portici" });
    expect(moved.status).toBe(200);
    expect(moved.body.data).toMatchObject({ opponent_name: "Pallavolo Ercolano", location: "Palazzetto di Portici", date: "2025-12-06T00:00:00.000Z" });
    const cleared = await call("analyst", "PUT", `${PATH}/${id}`, { date: null, opponent_name: "" });
    expect(cleared.body.data).toMatchObject({ opponent_name: null, away_team_name: "", location: "Palazzetto di Portici", date: null });
  });

  it.each([
    ["a day that does not exist", { date: "2025-02-30T00:00:00Z" }, "date: date must be a day like 2025-11-02T00:00:00Z"],
    ["a day without a time", { date: "2025-11-02" }, "date: date must be a day like 2025-11-02T00:00:00Z"],
    ["a time in another zone", { date: "2025-11-02T00:00:00+01:00" }, "date: date must be a day like 2025-11-02T00:00:00Z"],
    ["a number for a name", { opponent_name: 42 }, "opponent_name must be a string"],
    ["a name far too long", { opponent_name: "x".repeat(121) }, "opponent_name: opponent_name is too long; use at most 120 characters"],
    ["a list instead of an object", [], "The request body must be a JSON object"],
  ])("refuses %s and changes nothing", async (_label, body, message) => {
    const before = (await call("analyst", "GET")).body.data;
    const answer = await call("analyst", "POST", PATH, body);
    expect(answer.status).toBe(400);
    expect(answer.body).toEqual({ message });
    expect((await call("analyst", "GET")).body.data).toEqual(before);
  });

  it("keeps one owner's matches out of another's reach", async () => {
    const { id } = await create("superadmin", { opponent_name: "Test club" });
    for (const [method, body] of [["PUT", { location: "Hijacked" }], ["DELETE", undefined]] as const) {
      const answer = await call("analyst", method, `${PATH}/${id}`, body);
      expect(answer.status, method).toBe(404);
      expect(answer.body).toEqual({ message: "Match not found" });
    }
    expect((await api(server, `/api/v1/matches/${id}`, { token: tokens.superadmin })).body.data.location).toBeNull();
    // A fixture of the league is not a private match either.
    expect((await call("superadmin", "DELETE", `${PATH}/${stableId("match:2425-r1")}`)).status).toBe(404);
  });

  it("deletes a match with its scout file", async () => {
    const id = stableId("match:analyst-friendly");
    const key = withDatabase(server, (db) => (db.prepare("SELECT object_key FROM scout_files WHERE match_id = ?").get(id) as { object_key: string }).object_key);
    const stored = join(server.dataDir, "store", ...key.split("/"));
    expect(existsSync(stored)).toBe(true);
    const answer = await call("analyst", "DELETE", `${PATH}/${id}`);
    expect(answer.status).toBe(200);
    expect(answer.body.data).toEqual({ id, deleted: true });
    expect((await api(server, `/api/v1/matches/${id}`, { token: tokens.analyst })).status).toBe(404);
    expect(existsSync(stored)).toBe(false);
    expect(withDatabase(server, (db) => db.prepare("SELECT COUNT(*) AS n FROM scout_actions a JOIN scout_files f ON f.id = a.scout_file_id WHERE f.match_id = ?").get(id))).toEqual({ n: 0 });
    expect((await call("analyst", "DELETE", `${PATH}/${id}`)).status).toBe(404);
  });
});

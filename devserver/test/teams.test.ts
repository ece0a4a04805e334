import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { stableId } from "../src/demo/seed.js";
import { api, mint, type RunningServer, startServer } from "./support/server.js";

const LAST = stableId("edition:lega-femminile:2024-2025");
const THIS = stableId("edition:lega-femminile:2025-2026");

describe("teams of an edition", () => {
  let server: RunningServer;
  const tokens: Record<string, string> = {};
  const get = (local: string, path: string) => api(server, `/api/v1${path}`, { token: tokens[local] });

  beforeAll(async () => {
    server = await startServer();
    for (const local of ["newcomer", "coach", "trusted", "admin"]) tokens[local] = mint(server, local).access_token;
  });
  afterAll(async () => {
    await server.stop();
  });

  it.each([
    ["a private season the caller has no part in", "newcomer", THIS, 403],
    ["an unknown edition", "coach", "no-such-edition", 404],
  ])("refuses %s exactly as the edition's match list does", async (_label, local, edition, status) => {
    const teams = await get(local, `/teams?edition_id=${encodeURIComponent(edition)}`);
    const matches = await get(local, `/matches/by-edition/${encodeURIComponent(edition)}`);
    expect(teams.status).toBe(status);
    expect({ status: teams.status, body: teams.body }).toEqual({ status: matches.status, body: matches.body });
  });

  it.each([
    ["a public season to anybody", "newcomer", LAST, 6],
    ["a private season to a member of one of its teams", "coach", THIS, 7],
    ["a private season to someone trusted on the whole edition", "trusted", THIS, 7],
    ["a private season to an administrator", "admin", THIS, 7],
  ])("lists the teams of %s", async (_label, local, edition, count) => {
    const answer = await get(local, `/teams?edition_id=${edition}`);
    expect(answer.status, JSON.stringify(answer.body)).toBe(200);
    const teams = answer.body.data as { name: string; member_count: number }[];
    expect(teams).toHaveLength(count);
    expect(teams.map((t) => t.name)).toContain("Volley Aurora Milano");
    for (const team of teams) expect(typeof team.member_count).toBe("number");
  });

  it("still lists every team without an edition", async () => {
    const answer = await get("newcomer", "/teams");
    expect(answer.status).toBe(200);
    expect(answer.body.data).toHaveLength(7);
  });
});

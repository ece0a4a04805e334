import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { api, mint, type RunningServer, startServer } from "./support/server.js";

interface MembershipBody {
  id: string;
  team_id: string | null;
  edition_id?: string;
  role: string;
  permissions: string[];
  extra_permissions: string[];
  team: { name: string; logo_url: string | null; gender: string } | null;
  edition: { id: string; edition_year: string; league: { name: string; country: string; gender: string } | null };
  created_at: string;
}

describe("memberships, team permissions and competition reads", () => {
  let server: RunningServer;
  const tokens: Record<string, string> = {};
  let current: string;
  let previous: string;
  let aurora: string;
  let como: string;

  const get = (local: string, path: string) => api(server, path, { token: tokens[local] });
  const memberships = async (local: string): Promise<MembershipBody[]> => {
    const answer = await get(local, "/api/v1/teams/my-memberships");
    expect(answer.status).toBe(200);
    return answer.body.data.memberships;
  };

  beforeAll(async () => {
    server = await startServer();
    for (const local of ["coach", "player", "assistant", "president", "scout", "trusted", "superadmin", "agent", "analyst", "newcomer"]) {
      tokens[local] = mint(server, local).access_token;
    }
    const editions = (await get("coach", "/api/v1/editions")).body.data as { id: string; edition_year: string }[];
    current = editions.find((e) => e.edition_year === "2025-2026")!.id;
    previous = editions.find((e) => e.edition_year === "2024-2025")!.id;
    const teams = (await get("coach", "/api/v1/teams")).body.data as { id: string; name: string }[];
    aurora = teams.find((t) => t.name === "Volley Aurora Milano")!.id;
    como = teams.find((t) => t.name === "Pallavolo Lago Como")!.id;
  });
  afterAll(async () => {
    await server.stop();
  });

  it("lists a coach's memberships, one of them with its edition only nested", async () => {
    const list = await memberships("coach");
    expect(list).toHaveLength(2);
    const [now, before] = list;
    expect(now).toMatchObject({
      team_id: aurora,
      edition_id: current,
      role: "head_coach",
      permissions: ["upload_video", "upload_scout", "sync_scout_video"],
      extra_permissions: [],
      team: { name: "Volley Aurora Milano", gender: "female" },
      edition: { id: current, edition_year: "2025-2026", league: { country: "Italy", gender: "female" } },
    });
    expect(now!.team!.logo_url).toMatch(/^logos\/teams\/.+\.svg$/);
    expect("edition_id" in before!).toBe(false);
    expect(before!.edition.id).toBe(previous);
    expect(before!.edition.edition_year).toBe("2024-2025");
  });

  it("lists a trusted member's edition-wide membership without a team", async () => {
    const [only, ...rest] = await memberships("trusted");
    expect(rest).toHaveLength(0);
    expect(only).toMatchObject({
      team_id: null,
      team: null,
      edition_id: current,
      role: "trusted_member",
      permissions: ["view_match"],
      extra_permissions: ["upload_scout", "upload_video"],
    });
  });

  it("answers an empty list to someone without memberships", async () => {
    expect(await memberships("superadmin")).toEqual([]);
    expect(await memberships("newcomer")).toEqual([]);
  });

  it.each([
    ["coach", "aurora", "current", ["upload_video", "upload_scout", "sync_scout_video"]],
    ["player", "aurora", "current", []],
    ["assistant", "aurora", "current", ["sync_scout_video"]],
    ["president", "aurora", "current", ["assign_roles", "manage_team_roster"]],
    ["scout", "como", "current", ["upload_video", "upload_scout", "sync_scout_video"]],
    ["coach", "aurora", "previous", ["upload_video", "upload_scout", "sync_scout_video"]],
    ["coach", "como", "current", []],
    ["player", "aurora", "previous", []],
    ["trusted", "aurora", "current", []],
  ])("gives %s in %s (%s edition) %j", async (local, team, edition, expected) => {
    const teamId = team === "aurora" ? aurora : como;
    const editionId = edition === "current" ? current : previous;
    const answer = await get(local, `/api/v1/teams/${teamId}/my-permissions?edition_id=${editionId}`);
    expect(answer.status).toBe(200);
    expect([...answer.body.data.permissions].sort()).toEqual([...expected].sort());
  });

  it.each([
    ["no edition_id", () => `/api/v1/teams/${aurora}/my-permissions`, 400],
    ["an empty edition_id", () => `/api/v1/teams/${aurora}/my-permissions?edition_id=`, 400],
    ["edition_id twice", () => `/api/v1/teams/${aurora}/my-permissions?edition_id=${current}&edition_id=${previous}`, 400],
    ["an unknown team", () => `/api/v1/teams/nope/my-permissions?edition_id=${current}`, 404],
  ])("refuses my-permissions with %s", async (_label, path, status) => {
    const answer = await get("coach", path());
    expect(answer.status).toBe(status);
    expect(answer.body.message).toMatch(/edition_id|team/i);
  });

  it("lists the league with its editions, newest first", async () => {
    const answer = await get("player", "/api/v1/leagues");
    expect(answer.status).toBe(200);
    const [league] = answer.body.data;
    expect(league).toMatchObject({ country: "Italy", country_code: "IT", gender: "female", league_type: "league" });
    expect(league.editions.map((e: { edition_year: string }) => e.edition_year)).toEqual(["2025-2026", "2024-2025", "2023-2024"]);
    const detail = await get("player", `/api/v1/leagues/${league.id}`);
    expect(detail.body.data.name).toBe(league.name);
    expect((await get("player", "/api/v1/leagues/unknown")).status).toBe(404);
  });

  it("tells who may see an edition's matches", async () => {
    // The current edition is private: members and administrators see it; the past one is public.
    const cases: [string, string, boolean][] = [
      ["player", current, true],
      ["superadmin", current, true],
      ["coach", previous, true],
      ["analyst", previous, true],
      ["newcomer", previous, true],
      ["newcomer", current, false],
    ];
    for (const [local, editionId, accessible] of cases) {
      const answer = await get(local, `/api/v1/editions/${editionId}`);
      expect(answer.status).toBe(200);
      expect(answer.body.data.accessible, `${local} ${editionId}`).toBe(accessible);
    }
    expect((await get("player", "/api/v1/editions/unknown")).status).toBe(404);
  });

  it("lists all teams and the teams of one edition with member counts", async () => {
    const all = await get("agent", "/api/v1/teams");
    expect(all.body.data.length).toBeGreaterThanOrEqual(6);
    for (const team of all.body.data) {
      expect(team).toEqual(expect.objectContaining({ id: expect.any(String), name: expect.any(String), gender: "female" }));
    }
    const now = await get("agent", `/api/v1/teams?edition_id=${current}`);
    const before = await get("agent", `/api/v1/teams?edition_id=${previous}`);
    expect(now.body.data).toHaveLength(all.body.data.length);
    expect(before.body.data.length).toBe(all.body.data.length - 1);
    const auroraNow = now.body.data.find((t: { id: string }) => t.id === aurora);
    expect(auroraNow.member_count).toBe(5);
    expect((await get("agent", `/api/v1/teams/${aurora}`)).body.data.name).toBe("Volley Aurora Milano");
    expect((await get("agent", "/api/v1/teams/unknown")).status).toBe(404);
    expect((await get("agent", "/api/v1/teams?edition_id=unknown")).status).toBe(404);
    expect((await get("agent", "/api/v1/teams?edition_id=")).status).toBe(400);
  });

  it.each(["/api/v1/teams/my-memberships", "/api/v1/leagues", "/api/v1/editions", "/api/v1/teams"])(
    "refuses %s without a token",
    async (path) => {
      const answer = await api(server, path);
      expect(answer.status).toBe(401);
    },
  );
});

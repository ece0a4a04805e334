import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { stableId } from "../src/demo/seed.js";
import { api, mint, type RunningServer, startServer } from "./support/server.js";

const match = (slug: string) => stableId(`match:${slug}`);
const LAST = stableId("edition:lega-femminile:2024-2025");
const THIS = stableId("edition:lega-femminile:2025-2026");
const AURORA = stableId("team:aurora-milano");
const SAN_MARINO = stableId("team:titano-san-marino");

interface MatchBody {
  id: string;
  round: string | null;
  json_status: string;
  aggregated: boolean;
  scout_count: number;
  video_count: number;
  scouts_needing_attention: number;
  video_url: string | null;
  scout_summary: { set_score: [number, number]; sets: { score: [number, number] }[]; home_team_name: string } | null;
  [key: string]: unknown;
}

describe("match catalogue", () => {
  let server: RunningServer;
  const tokens: Record<string, string> = {};
  const get = (local: string, path: string) => api(server, `/api/v1${path}`, { token: tokens[local] });
  const ok = async (local: string, path: string) => {
    const answer = await get(local, path);
    expect(answer.status, JSON.stringify(answer.body)).toBe(200);
    return answer.body.data;
  };

  beforeAll(async () => {
    server = await startServer();
    for (const local of ["coach", "newcomer", "analyst", "admin", "player"]) tokens[local] = mint(server, local).access_token;
  });
  afterAll(async () => {
    await server.stop();
  });

  describe("matches of an edition", () => {
    it("lists a public season to anyone, newest first, with counts instead of files", async () => {
      const list: MatchBody[] = await ok("newcomer", `/matches/by-edition/${LAST}`);
      expect(list.map((m) => m.round)).toEqual(["Semifinal", "Round 8", "Round 5", "Round 3", "Round 2", "Round 1"]);
      for (const item of list) {
        expect(item).not.toHaveProperty("scouts");
        expect(item).not.toHaveProperty("videos");
        expect(item.edition_id).toBe(LAST);
        expect(item.edition_year).toBe("2024-2025");
        expect(item.is_private).toBe(false);
      }
      const semifinal = list[0]!;
      expect(semifinal).toMatchObject({
        home_team_name: "Volley Aurora Milano",
        away_team_name: "Dolomiti Trento Volley",
        home_team_logo: "logos/teams/aurora-milano.svg",
        home_team_country_code: "IT",
        json_status: "available",
        aggregated: true,
        scout_count: 1,
        video_count: 0,
        scouts_needing_attention: 0,
        video_url: null,
      });
      // A five-set match the home side won.
      expect(semifinal.scout_summary!.set_score).toEqual([3, 2]);
      expect(semifinal.scout_summary!.sets).toHaveLength(5);
    });

    it("tells each match's state: flags come from these fields", async () => {
      const list: MatchBody[] = await ok("coach", `/matches/by-edition/${THIS}`);
      const bySlug = (slug: string) => list.find((m) => m.id === match(slug))!;
      expect(list).toHaveLength(13);
      const state = (slug: string) => {
        const m = bySlug(slug);
        return [m.json_status, m.aggregated, m.scout_count, m.video_count, m.scouts_needing_attention];
      };
      expect(state("2526-r1")).toEqual(["available", true, 1, 1, 0]);
      expect(state("2526-r2")).toEqual(["available", true, 2, 0, 0]);
      expect(state("2526-r3")).toEqual(["available", false, 1, 0, 1]);
      expect(state("2526-r4")).toEqual(["processing", true, 1, 0, 0]);
      expect(state("2526-r7")).toEqual(["available", true, 1, 0, 0]);
      expect(state("2526-friendly")).toEqual(["available", false, 1, 0, 1]);
      expect(state("2526-friendly-clip")).toEqual(["available", false, 1, 1, 1]);
      expect(state("2526-r9")).toEqual(["missing", true, 0, 0, 0]);
      expect(bySlug("2526-r1").video_url).toBe(`${server.url}/assets/videos/demo-match.mp4`);
      expect(bySlug("2526-r4").scout_summary).toBeNull();
    });

    it("puts fixtures without a day first and keeps midnight for a day without a start time", async () => {
      const list: MatchBody[] = await ok("coach", `/matches/by-edition/${THIS}`);
      expect(list.slice(0, 2).map((m) => m.date)).toEqual([null, null]);
      expect(list[2]!.date).toBe("2026-04-18T00:00:00.000Z");
    });

    it("shows a visiting scout's file the fixture's way round", async () => {
      // Trento (home) beat Como 3-1; Como's scout wrote Como as home.
      const list: MatchBody[] = await ok("coach", `/matches/by-edition/${THIS}`);
      const summary = list.find((m) => m.id === match("2526-r5"))!.scout_summary!;
      expect(summary.set_score).toEqual([3, 1]);
      expect(summary.home_team_name).toBe("Dolomiti Trento");
      for (const set of summary.sets) expect(set.score[0]).not.toBe(set.score[1]);
    });

    it.each([
      ["a season the caller has no part in", "newcomer", THIS, 403, "This edition is private. You need to be a member of a participating team to view its matches."],
      ["an unknown edition", "coach", "no-such-edition", 404, "Edition not found"],
    ])("refuses %s", async (_label, local, edition, status, message) => {
      const answer = await get(local, `/matches/by-edition/${edition}`);
      expect(answer.status).toBe(status);
      expect(answer.body).toEqual({ message });
    });

    it("lets an administrator see every season", async () => {
      expect(await ok("admin", `/matches/by-edition/${THIS}`)).toHaveLength(13);
    });
  });

  describe("paged list", () => {
    it("answers page 1 of 20 by default, over the fixtures the caller may see", async () => {
      // The public seasons: last season's six fixtures and the thirty of the full season before.
      const page = await ok("newcomer", "/matches");
      expect(page).toMatchObject({ total: 36, page: 1, limit: 20 });
      expect(page.items).toHaveLength(20);
      const all = await ok("coach", "/matches");
      expect(all.total).toBe(49);
      expect(all.items.every((m: MatchBody) => m.is_private === false)).toBe(true);
    });

    it("pages through the list without repeating a match", async () => {
      const seen: string[] = [];
      for (let page = 1; page <= 10; page++) {
        const answer = await ok("coach", `/matches?page=${page}&limit=5`);
        expect(answer).toMatchObject({ total: 49, page, limit: 5 });
        seen.push(...answer.items.map((m: MatchBody) => m.id));
      }
      expect(seen).toHaveLength(49);
      expect(new Set(seen).size).toBe(49);
    });

    it.each([
      ["an edition", `edition_id=${LAST}`, 6],
      ["a team", `team_id=${AURORA}`, 20],
      ["a team in an edition", `team_id=${AURORA}&edition_id=${LAST}`, 3],
      ["text over names, venue and round", "search=semifinal", 2],
      ["text without its accents and case", "search=GENOVA%20volley", 14],
      ["text that matches nothing", "search=%25", 0],
    ])("filters by %s", async (_label, query, total) => {
      expect((await ok("coach", `/matches?${query}`)).total).toBe(total);
    });

    it.each([
      ["page=0", "page: page must be between 1 and 100000"],
      ["limit=501", "limit: limit must be between 1 and 500"],
      ["limit=ten", "limit: limit must be a whole number"],
      ["edition_id=", "edition_id: edition_id must not be empty"],
    ])("refuses %s", async (query, message) => {
      const answer = await get("coach", `/matches?${query}`);
      expect(answer.status).toBe(400);
      expect(answer.body).toEqual({ message });
    });

    it("gives the scout import dialog up to 500 matches on one page", async () => {
      const answer = await get("coach", "/matches?page=1&limit=500");
      expect(answer.status).toBe(200);
      expect(answer.body.data.length).toBe(answer.body.total);
    });
  });

  describe("match detail", () => {
    it("lists the scout files with their standing and the videos, first one by default", async () => {
      const detail = await ok("coach", `/matches/${match("2526-r2")}`);
      expect(detail.scouts).toHaveLength(2);
      const [primary, second] = detail.scouts;
      expect(primary).toMatchObject({
        is_primary: true,
        status: "parsed",
        team_match_status: "ok",
        scout_home_name: "Lago Como",
        scout_away_name: "Aurora Milano",
        home_team_abbr: "COM",
        away_team_abbr: "AUR",
        team_name: "Pallavolo Lago Como",
        scouted_by: "Chiara Marino",
        uploaded_by_user_id: stableId("user:scout"),
        uploaded_by_team_id: stableId("team:lago-como"),
        agrees_with_primary: true,
        disagreement_note: null,
      });
      expect(second).toMatchObject({ is_primary: false, team_match_status: "swapped", scout_home_name: "Aurora Milano", team_name: "Volley Aurora Milano" });
      expect(typeof second.agrees_with_primary).toBe("boolean");
      expect(detail.videos).toEqual([]);
      expect(detail.scout_summary.set_score).toEqual([0, 3]);
    });

    it("gives playable video addresses", async () => {
      const detail = await ok("coach", `/matches/${match("2526-r1")}`);
      expect(detail.videos).toEqual([
        { id: expect.any(String), label: "Main camera", video_url: `${server.url}/assets/videos/demo-match.mp4`, uploaded_by_user_id: stableId("user:coach") },
      ]);
      const video = await fetch(detail.video_url, { headers: { Range: "bytes=0-11" } });
      expect(video.status).toBe(206);
      expect(Buffer.from(await video.arrayBuffer()).subarray(4, 8).toString("latin1")).toBe("ftyp");
    });

    it("answers the single video of an older match as video_url only", async () => {
      const detail = await ok("newcomer", `/matches/${match("2425-r3")}`);
      expect(detail.video_url).toBe(`${server.url}/assets/videos/legacy-match.mp4`);
      expect(detail.videos).toEqual([]);
      expect(detail.json_status).toBe("missing");
      expect((await fetch(detail.video_url)).status).toBe(200);
    });

    it("tells a real file from another league by its teams that resolve to nobody", async () => {
      const [file] = (await ok("coach", `/matches/${match("2526-friendly")}`)).scouts;
      expect(file).toMatchObject({ team_match_status: "unknown", scout_home_name: "GKS Katowice", status: "parsed", file_name: "190301_kats_beds.dvw" });
    });

    it.each([
      ["an unknown match", "coach", "no-such-match"],
      ["someone else's private match", "coach", match("analyst-friendly")],
      ["a match of a season the caller has no part in", "newcomer", match("2526-r1")],
    ])("answers 404 for %s", async (_label, local, id) => {
      const answer = await get(local, `/matches/${id}`);
      expect(answer.status).toBe(404);
      expect(answer.body).toEqual({ message: "Match not found" });
    });

    it("shows a private match to its owner", async () => {
      const detail = await ok("analyst", `/matches/${match("analyst-friendly")}`);
      expect(detail).toMatchObject({ is_private: true, edition_id: null, opponent_name: "Polisportiva Ischia", json_status: "available" });
      expect(detail.scouts[0].team_match_status).toBeNull();
    });

    it("needs a signed-in caller", async () => {
      expect((await api(server, `/api/v1/matches/${match("2425-r1")}`)).status).toBe(401);
    });
  });

  describe("uploads in progress", () => {
    it("lists running uploads of matches the caller may see", async () => {
      expect(await ok("coach", "/match-video-uploads/in-progress")).toEqual([
        { match_id: match("2526-r6"), league_id: stableId("league:lega-femminile"), league_edition_id: THIS, percentage: 42 },
      ]);
      expect(await ok("newcomer", "/match-video-uploads/in-progress")).toEqual([]);
    });
  });

  describe("squads", () => {
    it("lists a squad by shirt number, with the players who have an account", async () => {
      const squad = await ok("coach", `/rosters?team_id=${AURORA}&edition_id=${THIS}`);
      expect(squad).toHaveLength(14);
      const numbers = squad.map((entry: { shirt_number: string }) => Number(entry.shirt_number));
      expect(numbers).toEqual([...numbers].sort((a, b) => a - b));
      expect(new Set(numbers).size).toBe(14);
      expect(squad.filter((entry: { is_captain: boolean }) => entry.is_captain)).toHaveLength(1);
      for (const entry of squad) expect(["Setter", "Opposite", "Outside Hitter", "Middle Blocker", "Libero"]).toContain(entry.position);
      expect(squad.find((entry: { shirt_number: string }) => entry.shirt_number === "7")).toMatchObject({
        user_id: stableId("user:player"),
        player_name: "Anna Galli",
        avatar_url: expect.stringMatching(/^avatars\/.+\.svg$/),
        position: "Outside Hitter",
        team_id: AURORA,
        edition_id: THIS,
      });
    });

    it("keeps most of a squad from one season to the next", async () => {
      const names = async (edition: string) =>
        new Set((await ok("coach", `/rosters?team_id=${AURORA}&edition_id=${edition}`)).map((entry: { player_name: string }) => entry.player_name));
      const [before, now] = [await names(LAST), await names(THIS)];
      expect(before.size).toBe(14);
      expect([...now].filter((name) => before.has(name)).length).toBeGreaterThanOrEqual(11);
    });

    it("answers an empty squad for a team that did not play that season", async () => {
      expect(await ok("newcomer", `/rosters?team_id=${SAN_MARINO}&edition_id=${LAST}`)).toEqual([]);
    });

    it.each([
      ["without team_id", "newcomer", `edition_id=${LAST}`, 400, "team_id is required"],
      ["for an unknown team", "newcomer", `team_id=nobody&edition_id=${LAST}`, 404, "Team not found"],
      ["for a season the caller has no part in", "newcomer", `team_id=${AURORA}&edition_id=${THIS}`, 403, "This edition is private. You need to be a member of a participating team to view its squads."],
    ])("refuses a squad %s", async (_label, local, query, status, message) => {
      const answer = await get(local, `/rosters?${query}`);
      expect(answer.status).toBe(status);
      expect(answer.body).toEqual({ message });
    });
  });

  describe("search", () => {
    const search = async (local: string, q: string) => (await ok(local, `/search?q=${encodeURIComponent(q)}`)).matches;

    it("finds fixtures by team names, within the seasons the caller may see", async () => {
      // Public seasons only: last season's two fixtures, and the full season before fills the list.
      const hits = await search("newcomer", "lago como");
      expect(hits).toHaveLength(8);
      expect(hits.map((hit: { id: string }) => hit.id)).toEqual(expect.arrayContaining([match("2425-r1"), match("2425-r5")]));
      for (const hit of hits) expect(hit.subtitle).toMatch(/ (2024-2025|2023-2024) · /);
      expect(hits.find((hit: { id: string }) => hit.id === match("2425-r5"))).toEqual({
        kind: "match",
        id: match("2425-r5"),
        match_id: match("2425-r5"),
        title: "Pallavolo Lago Como vs Vesuvio Napoli Pallavolo",
        subtitle: "Lega Nazionale Pallavolo Femminile 2024-2025 · Round 5",
      });
      const members = await search("coach", "lago como");
      expect(members).toHaveLength(8);
      expect(members.some((hit: { subtitle: string }) => hit.subtitle.includes(" 2025-2026 · "))).toBe(true);
    });

    it("finds a private match for its owner only", async () => {
      expect(await search("analyst", "ischia")).toEqual([
        { kind: "match", id: match("analyst-friendly"), match_id: match("analyst-friendly"), title: "Private Match vs Polisportiva Ischia", subtitle: "Private environment" },
      ]);
      expect(await search("coach", "ischia")).toEqual([]);
    });
  });
});

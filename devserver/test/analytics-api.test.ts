import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { openDataFolder } from "../src/data-folder.js";
import { stableId } from "../src/demo/seed.js";
import { attachScoutFile } from "../src/domain/scout-files.js";
import { miniMatch } from "./support/mini-match.js";
import { insertMatch } from "./support/scout-db.js";
import { api, mint, type RunningServer, startServer } from "./support/server.js";

const match = (slug: string) => stableId(`match:${slug}`);
const team = (slug: string) => stableId(`team:${slug}`);
const THIS = stableId("edition:lega-femminile:2025-2026");
const REAL = join(import.meta.dirname, "..", "..", "fixtures", "scout");

interface Row {
  set_number: number;
  skill: string;
  total: number;
  [key: string]: unknown;
}
interface Entry {
  player_number: number;
  team_id: string;
  role: string | null;
  pca?: number;
  pps?: number;
  spi?: number;
  rows: Row[];
}
interface Touch {
  team: "home" | "away";
  player_number: number;
  skill: string;
  point: { set_number: number };
}

const COURT_ROLES: Record<string, string> = {
  Setter: "setter",
  Libero: "libero",
  "Outside Hitter": "OH",
  "Middle Blocker": "MB",
  Opposite: "OPP",
};

/** Touches of a skill per player, keyed "team:jersey", as the rows should count them. */
function tally(touches: Touch[], skill: string, teamOf: (side: Touch["team"]) => string): Map<string, number> {
  const counts = new Map<string, number>();
  for (const touch of touches.filter((t) => t.skill === skill)) {
    const key = `${teamOf(touch.team)}:${touch.player_number}`;
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  return counts;
}

function rowTotals(players: Entry[], skill: string, setNumber = 0): Map<string, number> {
  const totals = new Map<string, number>();
  for (const entry of players) {
    const row = entry.rows.find((r) => r.skill === skill && r.set_number === setNumber);
    if (row) totals.set(`${entry.team_id}:${entry.player_number}`, row.total);
  }
  return totals;
}

describe("match player statistics over HTTP", () => {
  let dataDir: string;
  let server: RunningServer;
  const tokens: Record<string, string> = {};
  /** Squad positions by "team:jersey" in the current season, read from the seeded rows. */
  let squads: Map<string, string>;
  /** A fixture whose file was stored but never went into analytics. */
  let unaggregated: string;
  /** The analyst's own match with a real file whose teams are nobody in the league. */
  let analystMatch: string;

  const get = (path: string, who = "coach") => api(server, `/api/v1${path}`, { token: tokens[who] });
  const ok = async (path: string, who = "coach") => {
    const answer = await get(path, who);
    expect(answer.status, JSON.stringify(answer.body)).toBe(200);
    return answer.body.data;
  };
  const playersOf = async (matchId: string, who = "coach"): Promise<Entry[]> =>
    (await ok(`/analytics/matches/${matchId}/player-stats`, who)).players;
  const touchesOf = async (matchId: string, who = "coach"): Promise<Touch[]> => ok(`/matches/${matchId}/scout/actions/search`, who);

  beforeAll(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "rs-analytics-api-"));
    const { db } = openDataFolder(dataDir);
    try {
      const rows = db
        .prepare("SELECT team_id, shirt_number, position FROM rosters WHERE edition_id = ?")
        .all(THIS) as { team_id: string; shirt_number: string; position: string }[];
      squads = new Map(rows.map((row) => [`${row.team_id}:${row.shirt_number}`, row.position]));
      unaggregated = insertMatch(db, {
        edition: "2025-2026",
        home: "Volley Aurora Milano",
        away: "Pallavolo Lago Como",
        files: [{ parsed: miniMatch(), primary: true }],
      }).matchId;
      analystMatch = insertMatch(db, { edition: null, owner: "analyst@demo.rallyscope.app", home: "Irene's side", away: "Guests", files: [] }).matchId;
      const analyst = (db.prepare("SELECT id FROM users WHERE email = ?").get("analyst@demo.rallyscope.app") as { id: string }).id;
      attachScoutFile(db, dataDir, {
        matchId: analystMatch,
        bytes: readFileSync(join(REAL, "stuttgart-schwerin-2018.dvw")),
        fileName: "stuttgart-schwerin-2018.dvw",
        uploadedByUserId: analyst,
        uploadedByTeamId: null,
      });
    } finally {
      db.close();
    }
    server = await startServer([], { dataDir });
    for (const who of ["coach", "newcomer", "analyst"]) tokens[who] = mint(server, who).access_token;
  });
  afterAll(async () => {
    await server.stop();
    rmSync(dataDir, { recursive: true, force: true });
  });

  it("answers every player of an aggregated fixture with the fixture's team ids and squad roles", async () => {
    const matchId = match("2526-r1");
    const players = await playersOf(matchId);
    const home = team("aurora-milano");
    const away = team("dolomiti-trento");
    expect(new Set(players.map((entry) => entry.team_id))).toEqual(new Set([home, away]));
    for (const entry of players) {
      const position = squads.get(`${entry.team_id}:${entry.player_number}`);
      expect(position, `${entry.team_id} #${entry.player_number}`).toBeDefined();
      expect(entry.role).toBe(COURT_ROLES[position!]);
      for (const row of entry.rows) {
        expect(row).toMatchObject({ match_id: matchId });
        expect(row.total).toBeGreaterThan(0);
      }
    }
    expect(players.filter((entry) => entry.role === "setter").length).toBeGreaterThan(0);
    expect(players.some((entry) => entry.pca !== undefined && entry.pps !== undefined && entry.spi !== undefined)).toBe(true);

    // Row totals agree with the touches the file holds, for the match and set by set.
    const touches = await touchesOf(matchId);
    const teamOf = (side: Touch["team"]) => (side === "home" ? home : away);
    for (const [skill, rowSkill] of [["service", "serve"], ["reception", "reception"], ["attack", "attack"], ["block", "block"], ["set", "set"]]) {
      expect(rowTotals(players, rowSkill!), skill).toEqual(tally(touches, skill!, teamOf));
      expect(rowTotals(players, rowSkill!, 2), skill).toEqual(tally(touches.filter((t) => t.point.set_number === 2), skill!, teamOf));
    }
    for (const entry of players) {
      const attack = entry.rows.find((row) => row.skill === "attack" && row.set_number === 0);
      const split = entry.rows.filter((row) => (row.skill === "attack_ra" || row.skill === "attack_ta") && row.set_number === 0);
      expect(split.reduce((sum, row) => sum + row.total, 0)).toBe(attack?.total ?? 0);
    }
  });

  it("credits a visiting scout's players to the fixture's teams", async () => {
    // Como's scout wrote Como (the fixture's away side) as home.
    const matchId = match("2526-r5");
    const players = await playersOf(matchId);
    const como = team("lago-como");
    const trento = team("dolomiti-trento");
    const touches = await touchesOf(matchId);
    const teamOf = (side: Touch["team"]) => (side === "home" ? como : trento);
    expect(rowTotals(players, "attack")).toEqual(tally(touches, "attack", teamOf));
    for (const entry of players) {
      expect(entry.role).toBe(COURT_ROLES[squads.get(`${entry.team_id}:${entry.player_number}`)!]);
    }
  });

  it("answers the long Round 7 fixture: five sets and over 2,000 touches", async () => {
    const matchId = match("2526-r7");
    const sets = await ok(`/matches/${matchId}/scout/sets`);
    expect(sets).toHaveLength(5);
    const touches = await touchesOf(matchId);
    expect(touches.length).toBeGreaterThanOrEqual(2000);
    const players = await playersOf(matchId);
    const teamOf = (side: Touch["team"]) => (side === "home" ? team("vesuvio-napoli") : team("dolomiti-trento"));
    expect(rowTotals(players, "serve")).toEqual(tally(touches, "service", teamOf));
  });

  it("uses the sides as team ids and no roles when the file's teams are nobody in the league", async () => {
    const players = await playersOf(analystMatch, "analyst");
    expect(players.length).toBeGreaterThan(0);
    expect(new Set(players.map((entry) => entry.team_id))).toEqual(new Set(["home", "away"]));
    expect(players.every((entry) => entry.role === null)).toBe(true);
  });

  it.each([
    ["a fixture whose file never went into analytics", () => unaggregated],
    ["a fixture whose file names other teams", () => match("2526-r3")],
    ["a fixture without a scout file", () => match("2526-r9")],
    ["a fixture whose file is still being read", () => match("2526-r4")],
  ])("answers no players for %s, so the client counts for itself", async (_case, matchId) => {
    expect(await playersOf(matchId())).toEqual([]);
  });

  it.each([
    ["an unknown match", "coach", () => "f0000000-0000-4000-a000-000000000000"],
    ["a season the caller has no part in", "newcomer", () => match("2526-r1")],
    ["someone else's private match", "coach", () => analystMatch],
  ])("answers 404 for %s, as the scout data does", async (_case, who, matchId) => {
    const answer = await get(`/analytics/matches/${matchId()}/player-stats`, who);
    expect(answer.status).toBe(404);
    expect(answer.body).toEqual({ message: "Match not found" });
    expect((await get(`/matches/${matchId()}/scout/sets`, who)).status).toBe(404);
  });

  it("asks for a signed-in caller", async () => {
    expect((await api(server, `/api/v1/analytics/matches/${match("2526-r1")}/player-stats`)).status).toBe(401);
  });
});

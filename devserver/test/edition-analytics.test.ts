import { randomUUID } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { openDataFolder } from "../src/data-folder.js";
import type { Db } from "../src/db/connection.js";
import { attachScoutFile } from "../src/domain/scout-files.js";
import { insertMatch } from "./support/scout-db.js";
import { api, mint, type RunningServer, startServer } from "./support/server.js";

const REAL = join(import.meta.dirname, "..", "..", "fixtures", "scout");
const STUTTGART_FILE = "stuttgart-schwerin-2018.dvw";
const KATOWICE_FILE = "190301_kats_beds.dvw";
const EDITION_YEAR = "Test Cup 2018-2019";

const TEAMS = {
  stuttgart: "Allianz MTV Stuttgart",
  schwerin: "SSC Palmberg Schwerin",
  katowice: "GKS Katowice",
  bedzin: "MKS Będzin",
} as const;
type TeamKey = keyof typeof TEAMS;

/**
 * The fixtures of the test edition: Stuttgart and Schwerin meet six times (the same real file,
 * scouted by Stuttgart, so the file's sides are crossed when Schwerin is at home), Katowice and
 * Będzin once.
 */
const FIXTURES: { home: TeamKey; away: TeamKey; date: string; file: string }[] = [
  { home: "stuttgart", away: "schwerin", date: "2018-10-06", file: STUTTGART_FILE },
  { home: "schwerin", away: "stuttgart", date: "2018-11-03", file: STUTTGART_FILE },
  { home: "stuttgart", away: "schwerin", date: "2018-12-01", file: STUTTGART_FILE },
  { home: "schwerin", away: "stuttgart", date: "2019-01-12", file: STUTTGART_FILE },
  { home: "stuttgart", away: "schwerin", date: "2019-02-09", file: STUTTGART_FILE },
  { home: "schwerin", away: "stuttgart", date: "2019-03-09", file: STUTTGART_FILE },
  { home: "katowice", away: "bedzin", date: "2019-03-01", file: KATOWICE_FILE },
];
const MEETINGS = 6;

interface Counts {
  attempts: number;
  kills: number;
}

/**
 * Attacks per "side:jersey" counted straight from a file's scout lines: a line starting with the
 * side (* home, a away), two jersey digits, A for attack, the hit type and the evaluation.
 */
function attacksInFile(fileName: string): Map<string, Counts> {
  const text = readFileSync(join(REAL, fileName), "latin1");
  const lines = text.slice(text.indexOf("[3SCOUT]")).split(/\r?\n/).slice(1);
  const counts = new Map<string, Counts>();
  for (const line of lines) {
    const match = /^([*a])(\d{2})A[HMQTUNO]([#+!\-/=])/.exec(line);
    if (!match) continue;
    const key = `${match[1] === "*" ? "home" : "away"}:${Number(match[2])}`;
    const own = counts.get(key) ?? { attempts: 0, kills: 0 };
    own.attempts++;
    if (match[3] === "#") own.kills++;
    counts.set(key, own);
  }
  return counts;
}

/** Sets in a file: the set-end markers of its scout lines. */
function setsInFile(fileName: string): number {
  const text = readFileSync(join(REAL, fileName), "latin1");
  return text.split(/\r?\n/).filter((line) => /^\*\*\dset/.test(line)).length;
}

interface Entry {
  rank: number;
  player_number: number;
  team_id: string;
  role: string;
  matches: number;
  team_matches: number;
  sets_played: number;
  team_sets: number;
  total: number;
  kill_pct: number;
  efficiency: number;
  adjusted_efficiency: number;
  metric_value: number;
  reliability: string;
}

function createEdition(db: Db): { editionId: string; teamIds: Record<TeamKey, string> } {
  const now = new Date().toISOString();
  const editionId = randomUUID();
  db.prepare("INSERT INTO editions (id, edition_year, is_public, created_at) VALUES (?, ?, 0, ?)").run(editionId, EDITION_YEAR, now);
  const teamIds = {} as Record<TeamKey, string>;
  for (const [key, name] of Object.entries(TEAMS) as [TeamKey, string][]) {
    teamIds[key] = randomUUID();
    db.prepare("INSERT INTO teams (id, name, country, gender, created_at) VALUES (?, ?, 'Europe', 'female', ?)").run(teamIds[key], name, now);
    db.prepare("INSERT INTO team_participations (id, team_id, edition_id, created_at) VALUES (?, ?, ?, ?)").run(randomUUID(), teamIds[key], editionId, now);
  }
  return { editionId, teamIds };
}

describe("edition analytics over HTTP", () => {
  let dataDir: string;
  let server: RunningServer;
  let editionId: string;
  let teamIds: Record<TeamKey, string>;
  const tokens: Record<string, string> = {};

  const get = (path: string, who = "admin") => api(server, `/api/v1${path}`, { token: tokens[who] });
  const ok = async (path: string, who = "admin") => {
    const answer = await get(path, who);
    expect(answer.status, JSON.stringify(answer.body)).toBe(200);
    return answer.body.data;
  };
  const board = async (query: string): Promise<Entry[]> =>
    (await ok(`/analytics/league-editions/${editionId}/leaderboard?limit=200&${query}`)).entries;
  const teamView = (team: TeamKey, view: string, query = "") =>
    ok(`/analytics/teams/${teamIds[team]}/${view}?edition_id=${editionId}${query}`);

  beforeAll(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "rs-edition-analytics-"));
    const { db } = openDataFolder(dataDir);
    try {
      ({ editionId, teamIds } = createEdition(db));
      for (const fixture of FIXTURES) {
        const { matchId } = insertMatch(db, { edition: EDITION_YEAR, home: TEAMS[fixture.home], away: TEAMS[fixture.away], files: [] });
        db.prepare("UPDATE matches SET date = ? WHERE id = ?").run(fixture.date, matchId);
        const attached = attachScoutFile(db, dataDir, {
          matchId,
          bytes: readFileSync(join(REAL, fixture.file)),
          fileName: fixture.file,
          uploadedByUserId: null,
          uploadedByTeamId: null,
        });
        expect(attached.team_match_status).toBe(fixture.home === "schwerin" ? "swapped" : "ok");
      }
    } finally {
      db.close();
    }
    server = await startServer([], { dataDir });
    for (const who of ["admin", "newcomer"]) tokens[who] = mint(server, who).access_token;
  });
  afterAll(async () => {
    await server.stop();
    rmSync(dataDir, { recursive: true, force: true });
  });

  it("counts every fixture with an analysed file and the teams in them", async () => {
    expect(await ok(`/analytics/league-editions/${editionId}/data-quality`)).toEqual({
      matches_attributed: FIXTURES.length,
      matches_total: FIXTURES.length,
    });
    expect(new Set(await ok(`/analytics/league-editions/${editionId}/teams-with-data`))).toEqual(new Set(Object.values(teamIds)));
  });

  it.each([
    ["Stuttgart, the file's home side", "stuttgart", STUTTGART_FILE, "home", MEETINGS],
    ["Schwerin, the file's away side", "schwerin", STUTTGART_FILE, "away", MEETINGS],
    ["Katowice", "katowice", KATOWICE_FILE, "home", 1],
    ["Będzin", "bedzin", KATOWICE_FILE, "away", 1],
  ] as const)("credits %s with the attacks and kills its scout lines hold", async (_case, team, file, side, meetings) => {
    const entries = (await board("skill=attack")).filter((entry) => entry.team_id === teamIds[team]);
    const expected = new Map(
      [...attacksInFile(file)]
        .filter(([key]) => key.startsWith(`${side}:`))
        .map(([key, counts]) => [Number(key.split(":")[1]), { attempts: counts.attempts * meetings, kills: counts.kills * meetings }]),
    );
    expect(expected.size).toBeGreaterThan(3);
    expect(new Map(entries.map((entry) => [entry.player_number, { attempts: entry.total, kills: Math.round(entry.kill_pct * entry.total) }]))).toEqual(
      expected,
    );
    for (const entry of entries) {
      expect(entry.matches).toBe(meetings);
      expect(entry.team_matches).toBe(meetings);
      expect(entry.team_sets).toBe(setsInFile(file) * meetings);
      expect(entry.sets_played).toBeLessThanOrEqual(entry.team_sets);
    }
  });

  it("ranks by adjusted efficiency, which pulls short samples towards the league mean", async () => {
    const entries = await board("skill=attack&metric=efficiency");
    expect(entries.map((entry) => entry.rank)).toEqual(entries.map((_entry, index) => index + 1));
    for (let i = 1; i < entries.length; i++) expect(entries[i - 1]!.adjusted_efficiency).toBeGreaterThanOrEqual(entries[i]!.adjusted_efficiency);
    const pooledTotal = entries.reduce((sum, entry) => sum + entry.total, 0);
    const mean = entries.reduce((sum, entry) => sum + entry.efficiency * entry.total, 0) / pooledTotal;
    for (const entry of entries) {
      // Never past the raw value, and never on the far side of the mean.
      expect(Math.abs(entry.adjusted_efficiency - mean)).toBeLessThanOrEqual(Math.abs(entry.efficiency - mean) + 1e-3);
      expect(entry.metric_value).toBe(entry.efficiency);
    }
  });

  it.each([
    ["min_matches leaves out the one-match teams", "min_matches=2", (entry: Entry) => entry.matches >= 2],
    ["min_total leaves out short samples", "min_total=40", (entry: Entry) => entry.total >= 40],
  ])("qualification: %s", async (_case, query, keeps) => {
    const all = await board("skill=attack");
    const qualified = await board(`skill=attack&${query}`);
    expect(qualified.length).toBeGreaterThan(0);
    expect(qualified.length).toBeLessThan(all.length);
    const key = (entry: Entry) => `${entry.team_id}:${entry.player_number}`;
    expect(new Set(qualified.map(key))).toEqual(new Set(all.filter(keeps).map(key)));
  });

  it.each([
    // Without a qualifying sample the default of 10 touches sets the bands.
    ["min_total=0", 10],
    ["min_total=15", 15],
  ])("reliability bands follow the sample asked for (%s)", async (query, base) => {
    const entries = await board(`skill=serve&${query}`);
    expect(new Set(entries.map((entry) => entry.reliability)).size).toBeGreaterThan(1);
    for (const entry of entries) {
      expect(entry.reliability).toBe(entry.total >= 3 * base ? "high" : entry.total >= base ? "med" : "low");
    }
  });

  it("filters by venue, team and set, and pages the board", async () => {
    const home = await board("skill=attack&home_away=home&team_id=" + teamIds.stuttgart);
    expect(home.every((entry) => entry.matches === MEETINGS / 2 && entry.team_matches === MEETINGS / 2)).toBe(true);
    const setOne = await board("skill=attack&set_number=1&team_id=" + teamIds.stuttgart);
    expect(setOne.every((entry) => entry.team_sets === MEETINGS)).toBe(true);
    const first = await ok(`/analytics/league-editions/${editionId}/leaderboard?skill=attack&limit=5&page=2`);
    expect(first).toMatchObject({ page: 2, page_size: 5 });
    expect(first.entries.map((entry: Entry) => entry.rank)).toEqual([6, 7, 8, 9, 10]);
  });

  it("compares two teams on a skill with the players' counts added up", async () => {
    const entries = await board("skill=attack");
    const { teams } = await ok(
      `/analytics/league-editions/${editionId}/team-comparison?team_ids=${teamIds.stuttgart},${teamIds.katowice}&skill=attack`,
    );
    expect(teams.map((line: { team_id: string }) => line.team_id)).toEqual([teamIds.stuttgart, teamIds.katowice]);
    for (const line of teams) {
      const own = entries.filter((entry) => entry.team_id === line.team_id);
      expect(line.total).toBe(own.reduce((sum, entry) => sum + entry.total, 0));
      expect(line).toHaveProperty("kill_pct");
    }
  });

  it("lists the edition's fixtures with set scores the fixture's way round", async () => {
    const matches = await ok(`/analytics/league-editions/${editionId}/matches`);
    expect(matches).toHaveLength(FIXTURES.length);
    const first = matches.find((m: { date: string }) => m.date === "2018-10-06");
    const second = matches.find((m: { date: string }) => m.date === "2018-11-03");
    expect(second.set_score).toEqual([...first.set_score].reverse());
  });

  it("rates players: point creation, performance within role and serve pressure of servers with 15 graded serves", async () => {
    const pca = (await ok(`/analytics/league-editions/${editionId}/pca`)).entries;
    const pps = (await ok(`/analytics/league-editions/${editionId}/pps`)).entries;
    const spi = (await ok(`/analytics/league-editions/${editionId}/spi`)).entries;
    for (const list of [pca, pps, spi]) expect(list.length).toBeGreaterThan(0);
    for (let i = 1; i < pca.length; i++) expect(pca[i - 1].pca).toBeGreaterThanOrEqual(pca[i].pca);
    expect(spi.every((entry: { serves: number }) => entry.serves >= 15)).toBe(true);
    expect(pps.every((entry: { pps: number }) => entry.pps >= 0 && entry.pps <= 100)).toBe(true);
  });

  it("narrows the setter starts by outcome and by the latest matches", async () => {
    const sets = setsInFile(STUTTGART_FILE);
    const all = await teamView("stuttgart", "setter-start-distribution");
    expect(all.total_sets).toBe(sets * MEETINGS);
    const latest = await teamView("stuttgart", "setter-start-distribution", "&last_n_matches=5");
    expect(latest.total_sets).toBe(sets * 5);

    const split = async (key: string) => {
      const won = await teamView("stuttgart", "setter-start-distribution", `&${key}=true`);
      const lost = await teamView("stuttgart", "setter-start-distribution", `&${key}=false`);
      return [won.total_sets, lost.total_sets];
    };
    const [setsWon, setsLost] = await split("won_set");
    expect(setsWon! + setsLost!).toBe(all.total_sets);
    expect(setsWon).toBeGreaterThan(0);
    // Set 1 has no set before it.
    const [afterWin, afterLoss] = await split("prev_set_won");
    expect(afterWin! + afterLoss!).toBe(all.total_sets - MEETINGS);
    // Each meeting is the same match: either all sets count or none.
    const [matchWon, matchLost] = await split("match_won");
    expect([matchWon, matchLost].sort()).toEqual([0, all.total_sets].sort());
    expect((await get(`/analytics/teams/${teamIds.stuttgart}/setter-start-distribution?edition_id=${editionId}&won_set=true&match_won=true`)).status).toBe(400);
  });

  it.each([
    ["tactical", (record: { total_rallies: number }) => record.total_rallies],
    ["contextual", (record: { total_rallies: number }) => record.total_rallies],
    ["attack-zones", (record: { total_attacks: number }) => record.total_attacks],
  ] as const)("%s covers the latest matches or one set when asked", async (view, size) => {
    const all = size(await teamView("schwerin", view));
    expect(all % MEETINGS).toBe(0);
    expect(size(await teamView("schwerin", view, "&last_n_matches=5"))).toBe((all / MEETINGS) * 5);
    const setOne = size(await teamView("schwerin", view, "&set_number=1"));
    expect(setOne).toBeGreaterThan(0);
    expect(setOne).toBeLessThan(all);
  });

  it("answers a player's rows per skill per match for the profile", async () => {
    const [best] = await board(`skill=attack&team_id=${teamIds.katowice}&metric=kill_pct`);
    const stats = await ok(`/analytics/teams/${teamIds.katowice}/players/${best!.player_number}/set-stats?edition_id=${editionId}&set_number=0`);
    const attack = stats.rows.filter((row: { skill: string }) => row.skill === "attack");
    expect(attack).toHaveLength(1);
    expect(attack[0].total).toBe(best!.total);
    expect(stats.role).toBe(best!.role);
  });

  it.each([
    "data-quality",
    "teams-with-data",
    "leaderboard?skill=attack",
    "team-comparison?team_ids=x,y&skill=serve",
    "pca",
    "matches",
  ])("answers 403 on %s of an edition the caller cannot see, 404 on an unknown one", async (path) => {
    const hidden = await get(`/analytics/league-editions/${editionId}/${path}`, "newcomer");
    expect(hidden.status).toBe(403);
    expect(hidden.body).toEqual({ message: "You're not a member of this league edition." });
    expect((await get(`/analytics/league-editions/f0000000-0000-4000-a000-000000000000/${path}`)).status).toBe(404);
  });

  it.each(["setter-start-distribution", "tactical", "contextual", "attack-zones", "players/7/set-stats"])(
    "answers 400 on the team view %s without an edition, 403 with a hidden one",
    async (view) => {
      const missing = await get(`/analytics/teams/${teamIds.stuttgart}/${view}`);
      expect(missing.status).toBe(400);
      expect(missing.body.message).toMatch(/edition_id/);
      expect((await get(`/analytics/teams/${teamIds.stuttgart}/${view}?edition_id=${editionId}`, "newcomer")).status).toBe(403);
    },
  );
});

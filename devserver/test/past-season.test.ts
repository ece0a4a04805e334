import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import Database from "better-sqlite3";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { openDataFolder } from "../src/data-folder.js";
import { attachDemoScouts } from "../src/demo/matches.js";
import { PAST_SEASON_SCOUTED, startPastSeasonScouting } from "../src/demo/past-season-scouting.js";
import { demoWorld, FIXTURES_DIR, stableId } from "../src/demo/seed.js";
import { doubleRoundRobin, pastSeasonMatches } from "../src/demo/season.js";
import { api, mint, type RunningServer, sleep, startServer } from "./support/server.js";

const SEASON = stableId("edition:lega-femminile:2023-2024");
const LEAGUE = stableId("league:lega-femminile");
const CLUBS = ["aurora-milano", "lago-como", "dolomiti-trento", "faro-genova", "vesuvio-napoli", "laguna-venezia"];
const teamId = (slug: string) => stableId(`team:${slug}`);

interface MatchBody {
  id: string;
  round: string | null;
  date: string;
  home_team_id: string;
  away_team_id: string;
  json_status: string;
  aggregated: boolean;
  scout_summary: { set_score: [number, number]; sets: unknown[] } | null;
}
interface ScoutFileBody {
  is_primary: boolean;
  status: string;
  team_match_status: string | null;
}
interface PlayerEntry {
  player_number: number;
  team_id: string;
  role: string | null;
  rows: { skill: string; set_number: number; total: number }[];
}

describe("the full past season of the demo league", () => {
  const dataDir = mkdtempSync(join(tmpdir(), "rs-past-season-"));
  let server: RunningServer;
  let token: string;
  let matches: MatchBody[];
  const ok = async (path: string) => {
    const answer = await api(server, `/api/v1${path}`, { token });
    expect(answer.status, JSON.stringify(answer.body)).toBe(200);
    return answer.body.data;
  };

  beforeAll(async () => {
    // The first server is stopped as soon as it answers, most likely while it is still reading
    // the season's files; the next one on the same folder carries on.
    await (await startServer([], { dataDir })).stop();
    server = await startServer([], { dataDir });
    // A fresh account without a team: a public season is open to everybody.
    token = mint(server, "newcomer").access_token;
    for (let tries = 0; ; tries++) {
      matches = await ok(`/matches/by-edition/${SEASON}`);
      if (matches.every((m) => m.json_status === "available")) break;
      if (tries === 600) throw new Error(`the season's scout files never all arrived:\n${server.output()}`);
      await sleep(100);
    }
  });
  afterAll(async () => {
    await server.stop();
    rmSync(dataDir, { recursive: true, force: true });
  });

  it("is a public edition of the league, listed after the newer ones", async () => {
    const league = await ok(`/leagues/${LEAGUE}`);
    const years = (league.editions as { id: string; edition_year: string; is_public: boolean; start_date: string; end_date: string }[]);
    expect(years.map((e) => e.edition_year)).toEqual(["2025-2026", "2024-2025", "2023-2024"]);
    expect(years.find((e) => e.id === SEASON)).toMatchObject({ is_public: true, start_date: "2023-10-07", end_date: "2024-05-19" });
    const teams: { id: string }[] = await ok(`/teams?edition_id=${SEASON}`);
    expect(teams.map((t) => t.id).sort()).toEqual(CLUBS.map(teamId).sort());
  });

  it("has every club meet every other once at home and once away, three matches a round over ten weekly rounds", () => {
    expect(matches).toHaveLength(30);
    const pairings = matches.map((m) => `${m.home_team_id}>${m.away_team_id}`);
    const expected = CLUBS.flatMap((home) => CLUBS.filter((away) => away !== home).map((away) => `${teamId(home)}>${teamId(away)}`));
    expect(pairings.sort()).toEqual(expected.sort());

    for (let round = 1; round <= 10; round++) {
      const played = matches.filter((m) => m.round === `Round ${round}`);
      expect(played, `Round ${round}`).toHaveLength(3);
      // Nobody plays twice in a round, and a round falls on its own weekend.
      expect(new Set(played.flatMap((m) => [m.home_team_id, m.away_team_id])).size).toBe(6);
      const saturday = Date.parse("2023-10-07T00:00:00.000Z") + (round - 1) * 7 * 86_400_000;
      for (const m of played) expect(Date.parse(m.date) - saturday).toBeLessThan(2 * 86_400_000);
    }
  });

  it("has a parsed, aggregated primary scout file for every match, with the fixture's teams", async () => {
    for (const m of matches) {
      expect([m.json_status, m.aggregated], m.round!).toEqual(["available", true]);
      const detail: { scouts: ScoutFileBody[] } = await ok(`/matches/${m.id}`);
      expect(detail.scouts).toHaveLength(1);
      expect(detail.scouts[0]).toMatchObject({ is_primary: true, status: "parsed", team_match_status: "ok" });
    }
  });

  it("has results of every kind: sweeps, four-setters and tie-breaks, won at home and away", () => {
    const scores = new Set(matches.map((m) => m.scout_summary!.set_score.join("-")));
    for (const score of ["3-0", "0-3", "3-1", "1-3", "3-2", "2-3"]) expect(scores).toContain(score);
    for (const m of matches) expect(m.scout_summary!.sets).toHaveLength(m.scout_summary!.set_score[0] + m.scout_summary!.set_score[1]);
  });

  it("scouts the clubs' own squads, and some clubs start their second setter now and then", async () => {
    const setters = new Map<string, Set<number>>();
    for (const m of matches) {
      const { players }: { players: PlayerEntry[] } = await ok(`/analytics/matches/${m.id}/player-stats`);
      expect(new Set(players.map((p) => p.team_id))).toEqual(new Set([m.home_team_id, m.away_team_id]));
      // A role is only known for a jersey of the team's squad that season.
      for (const player of players) expect(player.role, `#${player.player_number} of ${player.team_id}`).not.toBeNull();
      for (const player of players.filter((p) => p.role === "setter")) {
        const sets = player.rows.find((row) => row.skill === "set" && row.set_number === 0)?.total ?? 0;
        if (sets > 0) setters.set(player.team_id, (setters.get(player.team_id) ?? new Set()).add(player.player_number));
      }
    }
    expect([...setters.values()].filter((jerseys) => jerseys.size > 1).length).toBeGreaterThan(0);
  });
});

describe("reading the past season's files after start", () => {
  const dataDir = mkdtempSync(join(tmpdir(), "rs-past-season-"));
  afterAll(() => rmSync(dataDir, { recursive: true, force: true }));

  it("carries on where a stopped run left off, then never again in that folder", async () => {
    const { db } = openDataFolder(dataDir);
    try {
      const files = () =>
        db
          .prepare("SELECT COUNT(*) AS n FROM scout_files s JOIN matches m ON m.id = s.match_id WHERE m.edition_id = ?")
          .get(SEASON) as { n: number };
      expect(files().n).toBe(0);
      // A run that got through the first ten matches before its server stopped.
      const world = demoWorld(db, dataDir);
      for (const match of pastSeasonMatches().slice(0, 10)) attachDemoScouts(world, match, FIXTURES_DIR);

      expect(await startPastSeasonScouting(db, dataDir).finished).toBe(20);
      expect(files().n).toBe(30);
      expect(existsSync(join(dataDir, PAST_SEASON_SCOUTED))).toBe(true);

      // Once done, a file someone deletes stays deleted.
      db.prepare("DELETE FROM scout_files WHERE match_id = ?").run(stableId(`match:${pastSeasonMatches()[0]!.slug}`));
      expect(await startPastSeasonScouting(db, dataDir).finished).toBe(0);
      expect(files().n).toBe(29);
    } finally {
      db.close();
    }
  });

  it("waits out another process's hold on the database instead of leaving the season half read", async () => {
    const folder = mkdtempSync(join(tmpdir(), "rs-past-season-"));
    const { db } = openDataFolder(folder);
    // Another process (a command-line tool on the same folder) holds the write lock longer than
    // this connection is willing to wait for it in one go.
    db.pragma("busy_timeout = 50");
    const other = new Database(db.name);
    try {
      other.exec("BEGIN IMMEDIATE");
      const scouting = startPastSeasonScouting(db, folder);
      await sleep(600);
      other.exec("COMMIT");
      expect(await scouting.finished).toBe(30);
      expect(existsSync(join(folder, PAST_SEASON_SCOUTED))).toBe(true);
    } finally {
      other.close();
      db.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });

  it("stops between two files when asked", async () => {
    const folder = mkdtempSync(join(tmpdir(), "rs-past-season-"));
    const { db } = openDataFolder(folder);
    try {
      const scouting = startPastSeasonScouting(db, folder);
      await scouting.stop();
      expect(await scouting.finished).toBeNull();
      expect(existsSync(join(folder, PAST_SEASON_SCOUTED))).toBe(false);
    } finally {
      db.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe("the double round robin", () => {
  it.each([4, 6, 8])("pairs %i teams home and away exactly once, each team once a round", (n) => {
    const teams = Array.from({ length: n }, (_, i) => `t${i}`);
    const fixtures = doubleRoundRobin(teams);
    expect(fixtures).toHaveLength(n * (n - 1));
    expect(new Set(fixtures.map((f) => `${f.home}>${f.away}`)).size).toBe(n * (n - 1));
    for (let round = 1; round <= 2 * (n - 1); round++) {
      const playing = fixtures.filter((f) => f.round === round).flatMap((f) => [f.home, f.away]);
      expect(new Set(playing).size).toBe(n);
      expect(playing).toHaveLength(n);
    }
  });
});

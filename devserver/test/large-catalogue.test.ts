import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import {
  LARGE_EDITIONS,
  LARGE_LEAGUES,
  LARGE_MATCHES_PER_EDITION,
  largeEditionId,
  largeLeagueId,
  largeMatchId,
  pairing,
} from "../src/demo/large-catalogue.js";
import { stableId } from "../src/demo/seed.js";
import { api, mint, type RunningServer, startServer } from "./support/server.js";

const ROOT = resolve(import.meta.dirname, "..");
const DEMO_LEAGUE = stableId("league:lega-femminile");
const DEMO_EDITIONS = [stableId("edition:lega-femminile:2024-2025"), stableId("edition:lega-femminile:2025-2026")];
const CURRENT = LARGE_EDITIONS[LARGE_EDITIONS.length - 1]!.year;

interface LeagueBody {
  id: string;
  name: string;
  level: string;
  editions: { id: string; edition_year: string; accessible: boolean }[];
}
interface MatchBody {
  id: string;
  round: string;
  date: string;
  home_team_id: string;
  away_team_id: string;
  scout_count: number;
  video_count: number;
  json_status: string;
}

async function data(server: RunningServer, token: string, path: string) {
  const answer = await api(server, `/api/v1${path}`, { token });
  expect(answer.status, JSON.stringify(answer.body)).toBe(200);
  return answer.body.data;
}

describe("the large catalogue", () => {
  let large: RunningServer;
  let demo: RunningServer;
  const tokens = new Map<RunningServer, string>();
  const get = (server: RunningServer, path: string) => data(server, tokens.get(server)!, path);
  // Object URLs name the server's own port; the rest of an answer must match to the byte.
  const portless = async (server: RunningServer, path: string) =>
    JSON.parse(JSON.stringify(await get(server, path)).replaceAll(server.url, "http://stand-in"));

  beforeAll(async () => {
    [large, demo] = await Promise.all([startServer(["--catalogue", "large"]), startServer()]);
    // The coach is a member of the demo league's private edition, so both demo editions answer.
    for (const server of [large, demo]) tokens.set(server, mint(server, "coach").access_token);
  }, 60_000);
  afterAll(async () => {
    await Promise.all([large?.stop(), demo?.stop()]);
  });

  it("answers five leagues of three public editions, newest first, beside the demo league", async () => {
    const leagues: LeagueBody[] = await get(large, "/leagues");
    expect(leagues.map((league) => league.id).sort()).toEqual(
      [DEMO_LEAGUE, ...LARGE_LEAGUES.map((league) => largeLeagueId(league.slug))].sort(),
    );
    for (const spec of LARGE_LEAGUES) {
      const league = leagues.find((item) => item.id === largeLeagueId(spec.slug))!;
      expect(league.name).toBe(spec.name);
      expect(league.level).toBe(spec.level);
      expect(league.editions.map((edition) => edition.edition_year)).toEqual(LARGE_EDITIONS.map((e) => e.year).reverse());
      expect(league.editions.every((edition) => edition.accessible)).toBe(true);
    }
  });

  it("lists 300 fixtures in every edition: thirty rounds of ten, each side once a round, never against itself", async () => {
    for (const league of LARGE_LEAGUES) {
      for (const edition of LARGE_EDITIONS) {
        const matches: MatchBody[] = await get(large, `/matches/by-edition/${largeEditionId(league.slug, edition.year)}`);
        expect(matches).toHaveLength(LARGE_MATCHES_PER_EDITION);
        expect(new Set(matches.map((match) => match.id)).size).toBe(LARGE_MATCHES_PER_EDITION);
        const rounds = new Map<string, string[]>();
        for (const match of matches) rounds.set(match.round, [...(rounds.get(match.round) ?? []), match.home_team_id, match.away_team_id]);
        expect(rounds.size).toBe(30);
        for (const [, sides] of rounds) expect(new Set(sides).size).toBe(20);
        expect(matches.every((match) => match.home_team_id !== match.away_team_id && match.date)).toBe(true);
      }
    }
  });

  it("gives only each current edition's opener a scout file and a video, and runs one upload", async () => {
    for (const league of LARGE_LEAGUES) {
      const matches: MatchBody[] = await get(large, `/matches/by-edition/${largeEditionId(league.slug, CURRENT)}`);
      const covered = matches.filter((match) => match.scout_count > 0 || match.video_count > 0);
      expect(covered.map((match) => [match.id, match.scout_count, match.video_count, match.json_status])).toEqual([
        [largeMatchId(league.slug, CURRENT, 0), 1, 1, "available"],
      ]);
    }
    const older: MatchBody[] = await get(large, `/matches/by-edition/${largeEditionId(LARGE_LEAGUES[0]!.slug, LARGE_EDITIONS[0].year)}`);
    expect(older.every((match) => match.scout_count === 0 && match.video_count === 0)).toBe(true);

    const uploads: { match_id: string; league_id: string }[] = await get(large, "/match-video-uploads/in-progress");
    expect(uploads.filter((upload) => upload.league_id === largeLeagueId(LARGE_LEAGUES[0]!.slug))).toMatchObject([
      { match_id: largeMatchId(LARGE_LEAGUES[0]!.slug, CURRENT, 1) },
    ]);
  });

  it("leaves the demo catalogue as the default seed answers it", async () => {
    const demoLeagues: LeagueBody[] = await portless(demo, "/leagues");
    expect(demoLeagues.map((league) => league.id)).toEqual([DEMO_LEAGUE]);
    const largeLeagues: LeagueBody[] = await portless(large, "/leagues");
    expect(largeLeagues.find((league) => league.id === DEMO_LEAGUE)).toEqual(demoLeagues[0]);
    for (const edition of DEMO_EDITIONS) {
      const path = `/matches/by-edition/${edition}`;
      expect(await portless(large, path)).toEqual(await portless(demo, path));
    }
    const teams = (server: RunningServer) => portless(server, "/teams");
    const demoTeams: { id: string }[] = await teams(demo);
    const largeTeams: { id: string }[] = await teams(large);
    expect(largeTeams.filter((team) => demoTeams.some((own) => own.id === team.id))).toEqual(demoTeams);
  });
});

describe("choosing the catalogue", () => {
  const dataDir = mkdtempSync(join(tmpdir(), "rs-large-"));
  afterAll(() => rmSync(dataDir, { recursive: true, force: true }));

  const leagueCount = async (server: RunningServer) => (await data(server, mint(server, "newcomer").access_token, "/leagues")).length;

  it("adds the large catalogue once to a folder first seeded without it, by flag or by environment", async () => {
    const steps: [string, string[], Record<string, string>, number][] = [
      ["default", [], {}, 1],
      ["flag", ["--catalogue", "large"], {}, 6],
      ["environment, again", [], { RS_CATALOGUE: "large" }, 6],
      ["default after large", [], {}, 6],
    ];
    for (const [label, args, env, leagues] of steps) {
      const server = await startServer(args, { dataDir, env });
      try {
        expect(await leagueCount(server), label).toBe(leagues);
        if (leagues > 1) {
          const matches = await data(server, mint(server, "newcomer").access_token,
            `/matches/by-edition/${largeEditionId(LARGE_LEAGUES[4]!.slug, CURRENT)}`);
          expect(matches, label).toHaveLength(LARGE_MATCHES_PER_EDITION);
        }
      } finally {
        await server.stop();
      }
    }
  }, 90_000);

  it("resets a folder to the large catalogue and back", async () => {
    const reset = (...args: string[]) =>
      spawnSync("npm", ["run", "-s", "reset", "--", "--data", dataDir, ...args], { cwd: ROOT, encoding: "utf8", timeout: 60_000 });
    for (const [args, leagues] of [[["--catalogue", "large"], 6], [[], 1], [["--catalogue=large"], 6]] as const) {
      const done = reset(...args);
      expect(done.status, done.stderr).toBe(0);
      const server = await startServer([], { dataDir });
      try {
        expect(await leagueCount(server), args.join(" ")).toBe(leagues);
      } finally {
        await server.stop();
      }
    }
  }, 90_000);

  it.each([
    ["the server", ["--catalogue", "huge"]],
    ["reset", ["--catalogue", "huge"]],
    ["reset", ["--catalogue"]],
    ["reset", ["--catalogue", "large", "--other"]],
  ])("refuses a catalogue %s does not know (%j)", (program, args) => {
    const script = program === "reset" ? ["run", "-s", "reset", "--", "--data", dataDir, ...args] : ["start", "--", "--data", dataDir, "--port", "0", ...args];
    const done = spawnSync("npm", script, { cwd: ROOT, encoding: "utf8", timeout: 60_000 });
    expect(done.status).toBe(2);
    expect(done.stderr).toMatch(/catalogue|unknown option/);
  });
});

describe("round-robin pairings", () => {
  it("meets every other side once a leg, the second leg at the other end", () => {
    const meetings = new Map<string, [number, number][]>();
    for (let round = 0; round < 38; round++) {
      const playing = new Set<number>();
      for (let slot = 0; slot < 10; slot++) {
        const [home, away] = pairing(round, slot);
        playing.add(home).add(away);
        const key = [home, away].sort((a, b) => a - b).join("-");
        meetings.set(key, [...(meetings.get(key) ?? []), [home, away]]);
      }
      expect(playing.size).toBe(20);
    }
    expect(meetings.size).toBe((20 * 19) / 2);
    for (const [, [first, second]] of meetings) expect(second).toEqual([first![1], first![0]]);
  });
});

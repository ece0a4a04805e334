import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { openDataFolder } from "../src/data-folder.js";
import { attachScoutFile } from "../src/domain/scout-files.js";
import { parseDvw } from "../src/scout/dvw/parse.js";
import type { ParsedAction, ParsedPoint, ParsedScout, Side } from "../src/scout/model.js";
import { insertMatch } from "./support/scout-db.js";
import { api, mint, type RunningServer, startServer } from "./support/server.js";

const REAL = join(import.meta.dirname, "..", "..", "fixtures", "scout");
const PRIMARY = "stuttgart-schwerin-2018.dvw";
const SECOND = "190301_kats_beds.dvw";

interface Condition {
  team: Side;
  type: "setter_zone" | "setter_player" | "player_in_zone";
  player_num: number;
  zone: number;
}

/** What a case needs to know about a file to pick values that occur in it. */
interface Facts {
  homeSetter: number;
  awaySetter: number;
  /** The home player in zone 4 at the first serve. */
  homeStarter: number;
  /** The two jerseys that touch the ball most, whichever side. */
  busiest: [number, number];
  /** The commonest attack combination, or a code the file never uses. */
  combination: string;
}

interface FilterCase {
  name: string;
  /** Filter fields as the client sends them; lists become repeated query keys on GET. */
  filter: (facts: Facts) => Record<string, string | number | (string | number)[]>;
  /** Rotation conditions go in a POST body. */
  conditions?: (facts: Facts) => Condition[];
  /** Whether a touch belongs in the answer, judged straight from the parsed file. */
  keeps: (facts: Facts, point: ParsedPoint, action: ParsedAction) => boolean;
}

const CASES: FilterCase[] = [
  { name: "no filter", filter: () => ({}), keeps: () => true },
  { name: "home team", filter: () => ({ team: "home" }), keeps: (_f, _p, a) => a.team === "home" },
  { name: "attacks and serves", filter: () => ({ skills: ["attack", "service"] }), keeps: (_f, _p, a) => a.skill === "attack" || a.skill === "service" },
  { name: "free balls by another spelling", filter: () => ({ skills: ["fb"] }), keeps: (_f, _p, a) => a.skill === "freeball" },
  {
    name: "away receptions in side-out",
    filter: () => ({ team: "away", skills: ["reception"], phase: "SO" }),
    keeps: (_f, _p, a) => a.team === "away" && a.skill === "reception" && a.phase === "SO",
  },
  { name: "break-point touches", filter: () => ({ phase: "BP" }), keeps: (_f, _p, a) => a.phase === "BP" },
  { name: "two blockers", filter: () => ({ num_blockers: 2 }), keeps: (_f, _p, a) => a.details.num_blockers === 2 },
  {
    name: "home setter in zone 1 or 6",
    filter: () => ({ home_setter_zones: [1, 6] }),
    keeps: (_f, p) => p.rotation.home_setter_zone === 1 || p.rotation.home_setter_zone === 6,
  },
  { name: "away setter in zone 4", filter: () => ({ away_setter_zones: [4] }), keeps: (_f, p) => p.rotation.away_setter_zone === 4 },
  {
    name: "attacks with both setters placed",
    filter: () => ({ skills: ["attack"], home_setter_zones: [2, 3, 4], away_setter_zones: [5, 6, 1] }),
    keeps: (_f, p, a) =>
      a.skill === "attack" && [2, 3, 4].includes(p.rotation.home_setter_zone ?? 0) && [5, 6, 1].includes(p.rotation.away_setter_zone ?? 0),
  },
  {
    name: "the two busiest jerseys, on either side",
    filter: (f) => ({ player_numbers: f.busiest }),
    keeps: (f, _p, a) => f.busiest.includes(a.player_number),
  },
  {
    name: "an attack combination written in lower case",
    filter: (f) => ({ attack_type: f.combination.toLowerCase() }),
    keeps: (f, _p, a) => a.details.attack_combination?.toUpperCase() === f.combination,
  },
  {
    name: "home setter in zone 1",
    filter: () => ({}),
    conditions: () => [{ team: "home", type: "setter_zone", player_num: 0, zone: 1 }],
    keeps: (_f, p) => p.rotation.home_setter_zone === 1,
  },
  {
    name: "the away starting setter setting",
    filter: () => ({}),
    conditions: (f) => [{ team: "away", type: "setter_player", player_num: f.awaySetter, zone: 0 }],
    keeps: (f, p) => p.rotation.away_setter_number === f.awaySetter,
  },
  {
    name: "the home starter in zone 4",
    filter: () => ({}),
    conditions: (f) => [{ team: "home", type: "player_in_zone", player_num: f.homeStarter, zone: 4 }],
    keeps: (f, p) => p.home_lineup[3] === f.homeStarter,
  },
  {
    name: "away attacks while the home starter is on court and the home setter is the starting one",
    filter: () => ({ team: "away", skills: ["attack"] }),
    conditions: (f) => [
      { team: "home", type: "player_in_zone", player_num: f.homeStarter, zone: 0 },
      { team: "home", type: "setter_player", player_num: f.homeSetter, zone: 0 },
      // Nothing chosen yet: no condition at all.
      { team: "away", type: "setter_zone", player_num: 0, zone: 0 },
    ],
    keeps: (f, p, a) => a.team === "away" && a.skill === "attack" && p.home_lineup.includes(f.homeStarter) && p.rotation.home_setter_number === f.homeSetter,
  },
];

function factsOf(parsed: ParsedScout): Facts {
  const first = parsed.points[0]!;
  const actions = parsed.points.flatMap((point) => point.actions);
  const commonest = <T>(values: T[]): T[] => {
    const counts = new Map<T, number>();
    for (const value of values) counts.set(value, (counts.get(value) ?? 0) + 1);
    return [...counts].sort((a, b) => b[1] - a[1]).map(([value]) => value);
  };
  const [a, b] = commonest(actions.map((action) => action.player_number));
  return {
    homeSetter: first.rotation.home_setter_number!,
    awaySetter: first.rotation.away_setter_number!,
    homeStarter: first.home_lineup[3]!,
    busiest: [a!, b!],
    combination: commonest(actions.flatMap((action) => (action.details.attack_combination ? [action.details.attack_combination.toUpperCase()] : [])))[0] ?? "Z9",
  };
}

function queryOf(filter: Record<string, string | number | (string | number)[]>): string {
  const pairs = Object.entries(filter).flatMap(([key, value]) => (Array.isArray(value) ? value : [value]).map((v): [string, string] => [key, String(v)]));
  return new URLSearchParams(pairs).toString();
}

/** Attack touches and kills per player ("*" home, "a" away, then the jersey), read line by line from [3SCOUT]. */
function attackTally(bytes: Buffer): Map<string, { attacks: number; kills: number }> {
  const lines = bytes.toString("latin1").split(/\r?\n/);
  const start = lines.findIndex((line) => line.trim() === "[3SCOUT]");
  const tally = new Map<string, { attacks: number; kills: number }>();
  for (const line of lines.slice(start + 1)) {
    if (line.startsWith("[3")) break;
    const code = /^([*a])(\d\d)A[A-Z]([#+!\-/=])/.exec(line.split(";")[0]!);
    if (!code) continue;
    const key = `${code[1] === "*" ? "home" : "away"}:${Number(code[2])}`;
    const own = tally.get(key) ?? { attacks: 0, kills: 0 };
    own.attacks++;
    if (code[3] === "#") own.kills++;
    tally.set(key, own);
  }
  return tally;
}

describe("scout data counts over HTTP against the files themselves", () => {
  let dataDir: string;
  let server: RunningServer;
  let token: string;
  let matchId: string;
  let secondId: string;
  const files: Record<string, { bytes: Buffer; parsed: ParsedScout; facts: Facts }> = {};

  const call = async (method: string, path: string, json?: unknown) => {
    const answer = await api(server, `/api/v1${path}`, { method, json, token });
    expect(answer.status, `${method} ${path}: ${JSON.stringify(answer.body)}`).toBe(200);
    return answer.body.data;
  };

  beforeAll(async () => {
    for (const name of [PRIMARY, SECOND]) {
      const bytes = readFileSync(join(REAL, name));
      const parsed = parseDvw(bytes);
      files[name] = { bytes, parsed, facts: factsOf(parsed) };
    }
    dataDir = mkdtempSync(join(tmpdir(), "rs-scout-counts-"));
    const { db } = openDataFolder(dataDir);
    try {
      matchId = insertMatch(db, { edition: null, owner: "analyst@demo.rallyscope.app", home: "Stuttgart", away: "Schwerin", files: [] }).matchId;
      const analyst = (db.prepare("SELECT id FROM users WHERE email = ?").get("analyst@demo.rallyscope.app") as { id: string }).id;
      const attach = (name: string) =>
        attachScoutFile(db, dataDir, { matchId, bytes: files[name]!.bytes, fileName: name, uploadedByUserId: analyst, uploadedByTeamId: null });
      expect(attach(PRIMARY).is_primary).toBe(true);
      secondId = attach(SECOND).id;
    } finally {
      db.close();
    }
    server = await startServer([], { dataDir });
    token = mint(server, "analyst").access_token;
  });
  afterAll(async () => {
    await server.stop();
    rmSync(dataDir, { recursive: true, force: true });
  });

  describe.each([
    ["the primary file", PRIMARY, ""],
    ["a file named by scout_id", SECOND, "scout_id"],
  ])("search and statistics of %s", (_label, name, scoutKey) => {
    const scoutQuery = () => (scoutKey ? `scout_id=${secondId}` : "");
    const withScout = (query: string) => [query, scoutQuery()].filter(Boolean).join("&");

    it.each(CASES.map((c) => [c.name, c] as const))("%s", async (_name, filterCase) => {
      const { parsed, facts } = files[name]!;
      const expected = parsed.points.flatMap((point) => point.actions.filter((action) => filterCase.keeps(facts, point, action)));
      const bySide = (side: Side) => expected.filter((action) => action.team === side).length;
      const filter = filterCase.filter(facts);
      const base = `/matches/${matchId}/scout`;
      let found: { code: string }[];
      let stats: Record<Side, { skills: Record<string, { total: number }> }>;
      if (filterCase.conditions) {
        const body = { ...filter, rotation_conditions: filterCase.conditions(facts) };
        found = await call("POST", `${base}/actions/search?${scoutQuery()}`, body);
        stats = await call("POST", `${base}/stats?${scoutQuery()}`, body);
      } else {
        found = await call("GET", `${base}/actions/search?${withScout(queryOf(filter))}`);
        stats = await call("GET", `${base}/stats?${withScout(queryOf(filter))}`);
      }
      expect(found.map((action) => action.code)).toEqual(expected.map((action) => action.code));
      const touches = (side: Side) => Object.values(stats[side].skills).reduce((sum, skill) => sum + skill.total, 0);
      expect([touches("home"), touches("away")]).toEqual([bySide("home"), bySide("away")]);
    });
  });

  it("gives every filter case something to find in one of the files", () => {
    for (const filterCase of CASES) {
      const counts = Object.values(files).map(({ parsed, facts }) =>
        parsed.points.flatMap((point) => point.actions.filter((action) => filterCase.keeps(facts, point, action))).length,
      );
      expect(Math.max(...counts), filterCase.name).toBeGreaterThan(0);
    }
  });

  describe("attack kills of the real fixture, counted from its lines", () => {
    const hand = () => attackTally(files[PRIMARY]!.bytes);

    it("match the statistics per player", async () => {
      expect(hand().size).toBeGreaterThan(10);
      for (const [key, { attacks, kills }] of hand()) {
        const [side, jersey] = key.split(":") as [Side, string];
        const stats = await call("GET", `/matches/${matchId}/scout/stats?team=${side}&player_numbers=${jersey}&skills=attack`);
        expect(stats[side].skills.attack, key).toMatchObject({ total: attacks, points: kills });
      }
    });

    it("match the statistics per team", async () => {
      const stats = await call("GET", `/matches/${matchId}/scout/stats`);
      for (const side of ["home", "away"] as const) {
        const own = [...hand()].filter(([key]) => key.startsWith(`${side}:`)).map(([, tally]) => tally);
        const total = own.reduce((sum, tally) => sum + tally.attacks, 0);
        const kills = own.reduce((sum, tally) => sum + tally.kills, 0);
        expect(total).toBeGreaterThan(0);
        expect(stats[side].skills.attack, side).toMatchObject({ total, points: kills });
      }
    });

    it("match the players' whole-match attack rows", async () => {
      const { players } = await call("GET", `/analytics/matches/${matchId}/player-stats`);
      const rows = new Map<string, { attacks: number; kills: number }>();
      for (const entry of players as { team_id: string; player_number: number; rows: { skill: string; set_number: number; total: number; kills: number }[] }[]) {
        const attack = entry.rows.find((row) => row.skill === "attack" && row.set_number === 0);
        if (attack) rows.set(`${entry.team_id}:${entry.player_number}`, { attacks: attack.total, kills: attack.kills });
      }
      expect(rows).toEqual(hand());
    });
  });
});

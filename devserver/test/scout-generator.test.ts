import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { parseDvw } from "../src/scout/dvw/parse.js";
import { readClock } from "../src/scout/generator/clock.js";
import { generateMatch } from "../src/scout/generator/match.js";
import { type MatchOptions, MatchOptionsError, type Position, type RosterPlayer } from "../src/scout/generator/options.js";
import { encodeWindows1252, firstUnencodable } from "../src/scout/generator/windows-1252.js";
import { writeDvw } from "../src/scout/generator/write-dvw.js";
import type { Side } from "../src/scout/model.js";

const folder = mkdtempSync(join(tmpdir(), "scout-generator-"));
afterAll(() => rmSync(folder, { recursive: true, force: true }));

function roster(names: [string, string][], extra: Position[] = []): RosterPlayer[] {
  const positions: Position[] = ["setter", "opposite", "outside", "outside", "middle", "middle", "libero", "setter", "opposite", "outside", "middle", "libero", ...extra];
  return positions.map((position, i) => ({
    jersey: [2, 7, 9, 11, 14, 16, 1, 3, 18, 4, 12, 6, 21, 22][i]!,
    firstName: names[i % names.length]![0],
    lastName: names[i % names.length]![1],
    position,
  }));
}

function options(overrides: Partial<MatchOptions> = {}): MatchOptions {
  return {
    seed: 7,
    date: "2025-03-01",
    time: "20:30",
    competition: "Superlega Demo",
    phase: "Regular season - Round 7",
    season: "2024/2025",
    venue: "PalaCittà",
    city: "Città di Castello",
    referees: ["Ilaria Bèrgamo", "Jürg Näf"],
    scoutedBy: "Città Volley video room",
    videoFileName: "demo-match.mp4",
    videoStartClock: "20.30.00",
    home: {
      name: "Città Volley",
      code: "CIT",
      coach: "Niccolò Bèrtoli",
      assistant: "Zoë Lefèvre",
      roster: roster([["Luca", "Bàrtoli"], ["Niccolò", "Ferrè"], ["José", "Nuñez"]]),
    },
    away: {
      name: "Zürich Volley",
      code: "ZUR",
      coach: "Jörg Müller",
      roster: roster([["Søren", "Dæhli"], ["Jürgen", "Grüß"]]),
    },
    ...overrides,
  };
}

const bytesOf = (overrides: Partial<MatchOptions> = {}) => writeDvw(generateMatch(options(overrides)));

// Bytes 0x80–0x9F of Windows-1252 ("_" for the five undefined ones). Node's own TextDecoder reads
// them as control characters, so the tests keep their own reference.
const HIGH_BLOCK = "€_‚ƒ„…†‡ˆ‰Š‹Œ_Ž__‘’“”•–—˜™š›œ_žŸ";
const decode = (bytes: Uint8Array) =>
  [...bytes].map((byte) => (byte >= 0x80 && byte <= 0x9f ? HIGH_BLOCK[byte - 0x80]! : String.fromCharCode(byte))).join("");

// --- A small reader of the written text, independent of the service's parser ---------------------

interface Line {
  code: string;
  fields: string[];
  clock: number | null;
  set: number;
  setterZones: [number, number];
  video: string;
  lineup: Record<Side, number[]>;
}

function section(text: string, name: string): string[] {
  const lines = text.split("\r\n");
  const start = lines.indexOf(`[${name}]`);
  const end = lines.findIndex((line, i) => i > start && line.startsWith("[3"));
  return lines.slice(start + 1, end === -1 ? undefined : end).filter((line) => line !== "");
}

function scoutLines(text: string): Line[] {
  return section(text, "3SCOUT").map((text) => {
    const fields = text.split(";");
    const jerseys = fields.slice(14, 26).map(Number);
    return {
      code: fields[0]!,
      fields,
      clock: readClock(fields[7]!),
      set: Number(fields[8]),
      setterZones: [Number(fields[9]), Number(fields[10])],
      video: fields[12]!,
      lineup: { home: jerseys.slice(0, 6), away: jerseys.slice(6, 12) },
    };
  });
}

const sideOf = (letter: string): Side => (letter === "*" ? "home" : "away");
const TOUCH = /^([*a])(\d\d)([SREABDF])([HMQTUNO])([#+!\-/=])(.*)$/;

function score(text: string): [number, number] {
  const [home, away] = text.split("-").map((part) => Number(part.trim()));
  return [home!, away!];
}

describe("Windows-1252 encoding", () => {
  it.each([
    ["A", 0x41],
    ["€", 0x80],
    ["Š", 0x8a],
    ["Œ", 0x8c],
    ["Ÿ", 0x9f],
    ["à", 0xe0],
    ["ÿ", 0xff],
  ])("writes %s as the single byte %i", (char, byte) => {
    expect([...encodeWindows1252(char)]).toEqual([byte]);
  });

  it("gives every defined byte its own character", () => {
    const bytes = Uint8Array.from({ length: 256 }, (_, i) => i).filter((b) => ![0x81, 0x8d, 0x8f, 0x90, 0x9d].includes(b));
    expect([...encodeWindows1252(decode(bytes))]).toEqual([...bytes]);
    expect(() => encodeWindows1252("\u0081")).toThrow(RangeError);
  });

  it("refuses characters outside the code page", () => {
    expect(firstUnencodable("Łódź")).toBe("Ł");
    expect(firstUnencodable("Città")).toBeNull();
    expect(() => encodeWindows1252("Będzin")).toThrow(/"ę" cannot be written in Windows-1252/);
  });
});

describe("scout generator", () => {
  it("gives the same bytes for the same seed and another match for another seed", () => {
    const first = bytesOf();
    expect(bytesOf().equals(first)).toBe(true);
    expect(bytesOf({ seed: "7" }).equals(first)).toBe(true);
    expect(bytesOf({ seed: 8 }).equals(first)).toBe(false);
  });

  it("plays long rallies only when asked, from the same seed", () => {
    const touchesPerRally = (overrides: Partial<MatchOptions>) => {
      const rallies = generateMatch(options({ sets: 5, ...overrides })).sets.flatMap((set) =>
        set.events.flatMap((event) => (event.kind === "rally" ? [event.rally.touches.length] : [])),
      );
      return rallies.reduce((sum, n) => sum + n, 0) / rallies.length;
    };
    expect(bytesOf({ longRallies: false }).equals(bytesOf())).toBe(true);
    const usual = touchesPerRally({});
    expect(usual).toBeLessThan(7);
    expect(touchesPerRally({ longRallies: true })).toBeGreaterThan(usual * 1.8);
  });

  it("writes Windows-1252 text with CRLF line ends and accented names as single bytes", () => {
    const bytes = bytesOf({ competition: "Coppa “Œ” – 2025" });
    const text = decode(bytes);
    expect(encodeWindows1252(text).equals(bytes)).toBe(true);
    expect(bytes.includes(Buffer.from([0x93, 0x8c, 0x94, 0x20, 0x96]))).toBe(true);
    expect(text.split("\n").slice(0, -1).every((line) => line.endsWith("\r"))).toBe(true);
    expect(text.endsWith("\r\n")).toBe(true);
    for (const name of ["Città Volley", "Zürich Volley", "Niccolò Bèrtoli", "Jörg Müller", "Dæhli;Søren", "Grüß"]) {
      expect(text).toContain(name);
      expect(bytes.includes(encodeWindows1252(name))).toBe(true);
    }
    // "à" as UTF-8 would be C3 A0; as Windows-1252 it is E0 alone.
    expect(bytes.includes(Buffer.from("Città", "utf8"))).toBe(false);
  });

  it("lays out the header sections like the scouting program", () => {
    const text = decode(bytesOf());
    const headings = text.split("\r\n").filter((line) => line.startsWith("[3"));
    expect(headings).toEqual([
      "[3DATAVOLLEYSCOUT]",
      "[3MATCH]",
      "[3TEAMS]",
      "[3MORE]",
      "[3COMMENTS]",
      "[3SET]",
      "[3PLAYERS-H]",
      "[3PLAYERS-V]",
      "[3ATTACKCOMBINATION]",
      "[3SETTERCALL]",
      "[3WINNINGSYMBOLS]",
      "[3RESERVE]",
      "[3VIDEO]",
      "[3SCOUT]",
    ]);
    expect(section(text, "3DATAVOLLEYSCOUT")).toContain("GENERATOR-NAM: Città Volley video room");
    expect(section(text, "3MATCH")[0]).toMatch(/^03\/01\/2025;20\.30\.00;2024\/2025;Superlega Demo;Regular season - Round 7;/);
    expect(section(text, "3MORE")[0]).toBe("Ilaria Bèrgamo, Jürg Näf;;;Città di Castello;PalaCittà;Città Volley video room;");
    expect(section(text, "3VIDEO")).toEqual(["Camera0=demo-match.mp4"]);
    expect(section(text, "3SET")).toHaveLength(5);
    expect(section(text, "3PLAYERS-H")).toHaveLength(12);
  });

  it.each([
    [11, 3, "home", false],
    [12, 4, "away", false],
    [13, 5, "home", false],
    [14, 5, "away", false],
    [15, 5, "away", true],
  ] as const)("seed %i: a %i-set match won by %s follows the rules of the game (long rallies: %s)", (seed, sets, winner, longRallies) => {
    const text = decode(bytesOf({ seed, sets, winner, longRallies }));
    const lines = scoutLines(text);
    const combinations = new Set(section(text, "3ATTACKCOMBINATION").map((line) => line.split(";")[0]));
    const calls = new Set(section(text, "3SETTERCALL").map((line) => line.split(";")[0]));
    const liberos = {
      home: new Set(section(text, "3PLAYERS-H").filter((l) => l.split(";")[12] === "L").map((l) => Number(l.split(";")[1]))),
      away: new Set(section(text, "3PLAYERS-V").filter((l) => l.split(";")[12] === "L").map((l) => Number(l.split(";")[1]))),
    };
    const videoStart = readClock("20.30.00")!;
    const finals: [number, number][] = [];
    const setSummaries = section(text, "3SET");

    let set = 0;
    let scoreNow: [number, number] = [0, 0];
    let scores: [number, number][] = [];
    let open = false;
    let serving: Side | null = null;
    let firstServe: number | null = null;
    const setters: Record<Side, number> = { home: 0, away: 0 };
    let timeouts = { home: 0, away: 0 };
    let substitutions = 0;
    let lastClock = 0;
    let lastServe: number | null = null;
    const rallyGaps: number[] = [];
    let before: Record<Side, number[]> = { home: [], away: [] };

    for (const line of lines) {
      // Clocks never run backwards, and the video second is the clock's distance from the video's start.
      expect(line.clock).not.toBeNull();
      expect(line.clock!).toBeGreaterThanOrEqual(lastClock);
      lastClock = line.clock!;
      expect(line.video).toBe(line.clock! >= videoStart ? String(line.clock! - videoStart) : "");

      const team = sideOf(line.code[0]!);
      const rest = line.code.slice(1);
      if (line.code.startsWith("**")) {
        expect(open, "a rally was left without its point").toBe(false);
        const [home, away] = scoreNow;
        const target = set === 5 ? 15 : 25;
        expect(Math.max(home, away)).toBeGreaterThanOrEqual(target);
        expect(Math.abs(home - away)).toBeGreaterThanOrEqual(2);
        // Past the target score a set ends as soon as one side leads by two.
        if (Math.max(home, away) > target) expect(Math.abs(home - away)).toBe(2);
        finals.push(scoreNow);
        // The set's summary line agrees with its rallies.
        const summary = setSummaries[set - 1]!.split(";");
        const marks = set === 5 ? [5, 10, 12] : [8, 16, 21];
        const partials = marks.map((mark) => scores.find(([h, a]) => Math.max(h, a) >= mark)!);
        expect(summary.slice(1, 4).map(score)).toEqual(partials);
        expect(score(summary[4]!)).toEqual(scoreNow);
        expect(Number(summary[5])).toBe(Math.ceil((line.clock! - firstServe!) / 60));
        expect(Math.max(timeouts.home, timeouts.away)).toBeLessThanOrEqual(2);
        continue;
      }
      if (rest.startsWith("P") && rest.endsWith(">LUp")) {
        if (team === "home") {
          set++;
          scoreNow = [0, 0];
          scores = [];
          serving = null;
          firstServe = null;
          timeouts = { home: 0, away: 0 };
        }
        setters[team] = Number(rest.slice(1, 3));
        expect(line.set).toBe(set);
        before = line.lineup;
        continue;
      }
      expect(line.set).toBe(set);
      // Wherever the setter stands, the line's setter zone points at them.
      const zones = line.setterZones;
      if (zones[0] > 0) expect(line.lineup.home[zones[0] - 1]).toBe(setters.home);
      if (zones[1] > 0) expect(line.lineup.away[zones[1] - 1]).toBe(setters.away);

      if (rest === "T") timeouts[team]++;
      // A side-out moves everyone one zone on (zone 2 goes back to serve); a substitution swaps one jersey.
      if (/^z\d$/.test(rest)) expect(line.lineup[team]).toEqual([...before[team].slice(1), before[team][0]]);
      const change = /^c(\d\d):(\d\d)$/.exec(rest);
      if (change) {
        substitutions++;
        expect(line.lineup[team]).toEqual(before[team].map((j) => (j === Number(change[1]) ? Number(change[2]) : j)));
        expect(before[team]).toContain(Number(change[1]));
      }
      before = line.lineup;
      const point = /^p(\d\d):(\d\d)$/.exec(rest);
      if (point) {
        const next: [number, number] = [Number(point[1]), Number(point[2])];
        const gained = team === "home" ? 0 : 1;
        expect(next[gained]).toBe(scoreNow[gained] + 1);
        expect(next[1 - gained]).toBe(scoreNow[1 - gained]);
        scoreNow = next;
        scores.push(next);
        expect(open, "a point without a serve").toBe(true);
        open = false;
        serving = team;
        continue;
      }
      const touch = TOUCH.exec(line.code);
      if (!touch) continue;
      const [, , jersey, skill, , , more] = touch;
      if (skill === "S") {
        expect(open, "a serve before the previous rally's point").toBe(false);
        // The winner of the last rally serves, from zone 1 of the line-up.
        if (serving !== null) expect(team).toBe(serving);
        expect(line.lineup[team][0]).toBe(Number(jersey));
        open = true;
        firstServe ??= line.clock!;
        if (lastServe !== null && scoreNow[0] + scoreNow[1] > 0) rallyGaps.push(line.clock! - lastServe);
        lastServe = line.clock!;
      } else {
        expect(open, "a touch outside a rally").toBe(true);
      }
      if (liberos[team].has(Number(jersey))) expect(["R", "D", "E", "F"]).toContain(skill);
      const [pair, , from, to, subzone, , players] = [more!.slice(0, 2), more![2], more![3], more![4], more![5], more![6], more![7]];
      if (skill === "A") expect(combinations).toContain(pair);
      if (skill === "E" && pair && pair !== "~~") expect(calls).toContain(pair);
      for (const zone of [from, to]) if (zone !== undefined && zone !== "~") expect(zone).toMatch(/^[1-9]$/);
      if (subzone !== undefined && subzone !== "~") expect(subzone).toMatch(/^[A-D]$/);
      if ((skill === "A" || skill === "B") && players !== undefined && players !== "~") expect(Number(players)).toBeLessThanOrEqual(3);
    }

    expect(finals).toHaveLength(sets);
    const won = (side: 0 | 1) => finals.filter((f) => f[side] > f[1 - side]).length;
    const [homeWon, awayWon] = [won(0), won(1)];
    expect(winner === "home" ? [homeWon, awayWon] : [awayWon, homeWon]).toEqual([3, sets - 3]);
    const teams = section(text, "3TEAMS").map((line) => Number(line.split(";")[2]));
    expect(teams).toEqual([homeWon, awayWon]);
    expect(setSummaries.slice(sets)).toEqual(new Array(5 - sets).fill("True;;;;;;"));
    expect(substitutions).toBeGreaterThan(0);
    expect(rallyGaps.every((gap) => gap >= 10)).toBe(true);
    const mean = rallyGaps.reduce((a, b) => a + b, 0) / rallyGaps.length;
    expect(mean).toBeGreaterThan(15);
    expect(mean).toBeLessThan(45);
  });

  it("reads back through the service's parser with everything it was given", () => {
    const generated = generateMatch(options({ seed: "round-trip", sets: 5 }));
    const path = join(folder, "round-trip.dvw");
    writeFileSync(path, writeDvw(generated));
    const scout = parseDvw(readFileSync(path));

    expect(scout.issues).toEqual([]);
    expect(scout.encoding).toBe("windows-1252");
    expect(scout.header).toMatchObject({
      match_date: "2025-03-01",
      match_time: "20:30:00",
      season: "2024/2025",
      competition: "Superlega Demo",
      phase: "Regular season - Round 7",
      home: { code: "CIT", name: "Città Volley", coach: "Niccolò Bèrtoli", assistant: "Zoë Lefèvre" },
      away: { code: "ZUR", name: "Zürich Volley", coach: "Jörg Müller", assistant: null },
      referees: "Ilaria Bèrgamo, Jürg Näf",
      city: "Città di Castello",
      venue: "PalaCittà",
      generator: { name: "Città Volley video room" },
    });
    expect(scout.video_files).toEqual(["demo-match.mp4"]);
    expect(scout.set_summaries.map((s) => [s.played, s.score])).toEqual(generated.sets.map((s) => [true, s.score]));
    expect(scout.set_summaries.map((s) => s.partials)).toEqual(generated.sets.map((s) => s.partials));

    const liberos = scout.players.filter((p) => p.special_role === "L");
    expect(liberos.map((p) => p.number).sort()).toEqual([1, 1, 6, 6]);
    const starters = scout.players.filter((p) => p.team === "home" && /^[1-6]$/.test(p.starting_zones[0] ?? ""));
    expect(starters.map((p) => Number(p.starting_zones[0])).sort()).toEqual([1, 2, 3, 4, 5, 6]);

    const codes = new Set(scout.attack_combinations.map((c) => c.code));
    const calls = new Set(scout.setter_calls.map((c) => c.code));
    const videoStart = readClock("20.30.00")!;
    let previous: (typeof scout.points)[number] | null = null;
    for (const point of scout.points) {
      const [serve] = point.actions;
      expect(serve?.skill).toBe("service");
      expect(serve?.team).toBe(point.serving_team);
      if (previous?.set_number === point.set_number) {
        expect(point.serving_team).toBe(previous.rally_winner);
        expect(point.home_score + point.away_score).toBe(previous.home_score + previous.away_score + 1);
      } else {
        expect(point.lineup_updates.length).toBeGreaterThan(0);
      }
      expect(point.home_lineup).toHaveLength(6);
      // Both teams' setter wears 2, and the rotation always finds them.
      expect([point.rotation.home_setter_number, point.rotation.away_setter_number]).toEqual([2, 2]);
      for (const action of point.actions) {
        expect(action.phase).toBe(action.team === point.serving_team ? "BP" : "SO");
        expect(action.video_seconds).toBe(readClock(action.local_timestamp)! - videoStart);
        if (action.details.attack_combination) expect(codes).toContain(action.details.attack_combination);
        if (action.details.setter_call) expect(calls).toContain(action.details.setter_call);
      }
      previous = point;
    }
    const rallies = generated.sets.flatMap((s) => s.events.filter((e) => e.kind === "rally"));
    expect(scout.points).toHaveLength(rallies.length);
    expect(scout.points.some((p) => p.substitutions.length > 0)).toBe(true);
    expect(scout.points.some((p) => p.timeouts.length > 0)).toBe(true);
    const skills = new Set(scout.points.flatMap((p) => p.actions.map((a) => a.skill)));
    expect([...skills].sort()).toEqual(["attack", "block", "dig", "freeball", "reception", "service", "set"]);
  });

  it("starts the chosen setter in every set, the first setter of the roster otherwise", () => {
    const setters = (overrides: Partial<MatchOptions>) =>
      new Set(parseDvw(bytesOf({ seed: "setter", ...overrides })).points.map((p) => [p.rotation.home_setter_number, p.rotation.away_setter_number].join("/")));
    expect(setters({})).toEqual(new Set(["2/2"]));
    expect(setters({ home: { ...options().home, startingSetter: 3 } })).toEqual(new Set(["3/2"]));
  });

  it("leaves video times out without a video and starts at the given clock", () => {
    const text = decode(bytesOf({ videoFileName: undefined, videoStartClock: undefined, startClock: "19:02:30" }));
    const lines = scoutLines(text);
    expect(section(text, "3VIDEO")).toEqual([]);
    expect(lines.every((line) => line.video === "")).toBe(true);
    expect(lines[0]!.fields[7]).toBe("19.02.30");
  });

  it.each([
    ["a team without two middles", { home: { ...options().home, roster: options().home.roster.filter((p) => p.position !== "middle").slice(0, 8) } }, /home team needs at least 2 middles/],
    ["a jersey used twice", { away: { ...options().away, roster: [...options().away.roster, { jersey: 2, firstName: "A", lastName: "B", position: "outside" as const }] } }, /jersey 2 appears twice/],
    ["a name outside the code page", { home: { ...options().home, name: "Łódź Volley" } }, /"Ł", which Windows-1252 cannot hold/],
    ["a field separator in a name", { venue: "Hall; B" }, /venue must not contain ";"/],
    ["six sets", { sets: 6 }, /sets must be 3, 4 or 5/],
    ["a day that does not exist", { date: "2025-02-30" }, /date must be a day/],
    ["a clock that is no time", { startClock: "25:00" }, /startClock must be a time of day/],
    ["a video without its start", { videoStartClock: undefined }, /go together/],
    ["two teams with one code", { away: { ...options().away, code: "CIT" } }, /different codes/],
    ["a starting setter who is no setter", { home: { ...options().home, startingSetter: 7 } }, /starting setter 7 is not a setter/],
  ])("refuses %s with a clear message", (_, overrides, message) => {
    expect(() => generateMatch(options(overrides as Partial<MatchOptions>))).toThrow(MatchOptionsError);
    expect(() => generateMatch(options(overrides as Partial<MatchOptions>))).toThrow(message);
  });
});

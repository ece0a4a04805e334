import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import type { ParsedPoint, ParsedScout } from "../src/scout/model.js";
import { parseDvw } from "../src/scout/dvw/parse.js";

const REAL = join(import.meta.dirname, "..", "..", "fixtures", "scout");
const HANDWRITTEN = join(import.meta.dirname, "fixtures", "dvw");

const readReal = (name: string) => readFileSync(join(REAL, name));
const readHandwritten = (name: string) => readFileSync(join(HANDWRITTEN, name));

const folder = mkdtempSync(join(tmpdir(), "scout-parser-"));
afterAll(() => rmSync(folder, { recursive: true, force: true }));

/** Writes a variant of a file into the temporary folder and parses it back from disk. */
function parseWritten(name: string, bytes: Uint8Array): ParsedScout {
  const path = join(folder, name);
  writeFileSync(path, bytes);
  return parseDvw(readFileSync(path));
}

const pointAt = (scout: ParsedScout, set: number, home: number, away: number): ParsedPoint => {
  const point = scout.points.find((p) => p.set_number === set && p.home_score === home && p.away_score === away);
  if (!point) throw new Error(`no point ${home}:${away} in set ${set}`);
  return point;
};

describe("real scout files", () => {
  const files = [
    {
      name: "190301_kats_beds.dvw",
      encoding: "windows-1250",
      home: "GKS Katowice",
      away: "MKS Będzin",
      names: ["Słaby Grzegorz", "Bartłomiej Krulicki", "Michał Kocyłowski", "Dawid Ogórek"],
      // Neither a scout nor a licence holder is named.
      scoutedBy: null,
      attackEndPoints: "cones",
      attackEnds: { zones: 0, cones: 242 },
      sets: [[25, 20], [18, 25], [25, 15], [19, 25], [15, 6]],
      issueLines: [] as number[],
      withoutServe: [] as number[],
      serverNotPreviousWinner: [] as number[],
    },
    {
      name: "PM06.dvw",
      encoding: "windows-1250",
      home: "ACH Volley",
      away: "Maribor",
      names: ["Jan Klobučar", "Borislav Petrović", "Alen Šket", "Iztok Žitnik"],
      // The licence holder is "TVD Partizan Bled".
      scoutedBy: "Mitja Torkar",
      attackEndPoints: "zones",
      attackEnds: { zones: 0, cones: 0 },
      sets: [[25, 12], [25, 17], [25, 14]],
      issueLines: [],
      // The scout skipped this rally's serve and reception: it starts with the set.
      withoutServe: [615],
      serverNotPreviousWinner: [],
    },
    {
      name: "stuttgart-schwerin-2018.dvw",
      encoding: "utf-8",
      home: "Allianz MTV Stuttgart",
      away: "SSC Palmberg Schwerin",
      names: ["Pia Kästner", "Greta Szakmáry", "Marie Schölzel"],
      // The licence holder is "Allianz MTV Stuttgart".
      scoutedBy: "Andreas Bühler",
      attackEndPoints: "zones",
      attackEnds: { zones: 0, cones: 0 },
      sets: [[25, 21], [22, 25], [22, 25], [25, 21], [12, 15]],
      issueLines: [],
      withoutServe: [],
      serverNotPreviousWinner: [],
    },
    {
      name: "testing_truncated.dvw",
      encoding: "utf-8",
      home: "Braslovče",
      away: "Nova KBM Branik",
      names: ["ŠPELA BEDNJANIČ", "DARJA ERŽEN"],
      scoutedBy: "Sebastjan Mavric",
      attackEndPoints: "zones",
      attackEnds: { zones: 189, cones: 0 },
      sets: [[25, 16], [25, 14], [25, 22]],
      // A serve in the middle of a rally: the touches before it never got their point code.
      issueLines: [376],
      withoutServe: [],
      serverNotPreviousWinner: [382],
    },
  ];

  describe.each(files)("$name", (file) => {
    const scout = parseDvw(readReal(file.name));

    it("decodes the names with the file's code page", () => {
      expect(scout.encoding).toBe(file.encoding);
      expect(scout.header.home.name).toBe(file.home);
      expect(scout.header.away.name).toBe(file.away);
      const people = [
        ...scout.players.map((p) => `${p.first_name} ${p.last_name}`),
        scout.header.home.assistant,
      ];
      expect(people).toEqual(expect.arrayContaining(file.names));
    });

    it("ends every set on the final score of [3SET]", () => {
      const played = scout.set_summaries.filter((set) => set.played);
      expect(played.map((set) => set.score)).toEqual(file.sets);
      const lastOfSet = new Map(scout.points.map((p) => [p.set_number, [p.home_score, p.away_score]]));
      expect([...lastOfSet.keys()]).toEqual(played.map((set) => set.set_number));
      expect([...lastOfSet.values()]).toEqual(file.sets);
    });

    it("counts each rally as one point for its winner, in order within the set", () => {
      scout.points.forEach((point, i) => {
        const previous = scout.points[i - 1];
        const fresh = previous?.set_number !== point.set_number;
        expect(point.point_index).toBe(fresh ? 0 : previous!.point_index + 1);
        const [home, away] = fresh ? [0, 0] : [previous!.home_score, previous!.away_score];
        const won = point.rally_winner === "home" ? [home + 1, away] : [home, away + 1];
        expect([point.home_score, point.away_score]).toEqual(won);
      });
    });

    it("opens each rally with its one serve, and the serving team plays in break-point", () => {
      const withoutServe = scout.points.filter((p) => p.actions.length > 0 && p.actions[0]!.skill !== "service");
      expect(withoutServe.map((p) => p.actions[0]!.line)).toEqual(file.withoutServe);
      for (const point of scout.points) {
        expect(point.actions.filter((a) => a.skill === "service").length).toBeLessThanOrEqual(1);
        if (point.actions[0]?.skill === "service") expect(point.serving_team).toBe(point.actions[0].team);
        point.actions.forEach((action, index) => {
          expect(action.action_index).toBe(index);
          expect(action.phase).toBe(action.team === point.serving_team ? "BP" : "SO");
        });
      }
    });

    it("lets the winner of a rally serve the next one", () => {
      const breaks = scout.points.filter((point, i) => {
        const previous = scout.points[i - 1];
        return previous?.set_number === point.set_number && point.serving_team !== previous.rally_winner;
      });
      expect(breaks.map((p) => p.actions[0]?.line)).toEqual(file.serverNotPreviousWinner);
    });

    it("numbers the touches across the file and names each rally's setters from its line-up", () => {
      const ids = scout.points.flatMap((p) => p.actions.map((a) => a.parser_id));
      expect(ids).toEqual(ids.map((_, i) => String(i + 1)));
      for (const { rotation, home_lineup, away_lineup } of scout.points) {
        expect(home_lineup).toHaveLength(6);
        expect(away_lineup).toHaveLength(6);
        expect(rotation.home_setter_number).toBe(home_lineup[rotation.home_setter_zone! - 1]);
        expect(rotation.away_setter_number).toBe(away_lineup[rotation.away_setter_zone! - 1]);
      }
    });

    it("reports only the lines it could not use", () => {
      expect(scout.issues.map((issue) => issue.line)).toEqual(file.issueLines);
    });

    it("names the scout and reads attack end points the way the file marks them", () => {
      expect(scout.header.scouted_by).toBe(file.scoutedBy);
      expect(scout.header.attack_end_points).toBe(file.attackEndPoints);
      const attacks = scout.points.flatMap((p) => p.actions).filter((a) => a.skill === "attack");
      const ending = (key: "to_zone" | "to_cone") => attacks.filter((a) => a.details[key] !== null).length;
      expect({ zones: ending("to_zone"), cones: ending("to_cone") }).toEqual(file.attackEnds);
    });
  });

  it("keeps the cone of an attack in a file that marks cones, apart from the zones of other touches", () => {
    const scout = parseDvw(readReal("190301_kats_beds.dvw"));
    const touchAt = (line: number) => scout.points.flatMap((p) => p.actions).find((a) => a.line === line)!;
    expect(touchAt(249)).toMatchObject({
      code: "a16AT!X6~21~H2",
      details: { from_zone: 2, to_zone: null, to_cone: 1, subzone: null, num_blockers: 2, hole_block: false },
    });
    expect(touchAt(246)).toMatchObject({
      code: "*04SQ!~~~76A~~NS1",
      details: { from_zone: 7, to_zone: 6, to_cone: null, subzone: "A" },
    });
  });

  it("keeps a hole block apart from the count of blockers", () => {
    const scout = parseDvw(readReal("testing_truncated.dvw"));
    const touches = scout.points.flatMap((p) => p.actions);
    expect(touches.filter((a) => a.details.hole_block).map((a) => [a.line, a.code, a.details.num_blockers])).toEqual([
      [470, "*12AT#X5~46BH4X", null],
    ]);
    expect(touches.some((a) => (a.details.num_blockers ?? 0) > 3)).toBe(false);
  });

  it("keeps time-outs, substitutions and the setter change with the rally that follows them", () => {
    const scout = parseDvw(readReal("190301_kats_beds.dvw"));
    const afterChange = pointAt(scout, 1, 24, 20);
    expect(afterChange.timeouts).toEqual([{ team: "away", local_timestamp: "21.00.11" }]);
    expect(afterChange.substitutions).toEqual([{ team: "home", sub_out: 4, sub_in: 17, local_timestamp: "21.00.11" }]);
    expect(afterChange.lineup_updates).toEqual([{ local_timestamp: "21.00.11", video_offset_seconds: 1800 }]);
    expect(afterChange.rotation).toEqual({
      home_setter_number: 17,
      home_setter_zone: 4,
      away_setter_number: 37,
      away_setter_zone: 3,
    });
    const openingSetTwo = scout.points.find((p) => p.set_number === 2 && p.point_index === 0)!;
    expect(openingSetTwo.lineup_updates).toEqual([{ local_timestamp: "21.02.00", video_offset_seconds: 1909 }]);

    // Every time-out and substitution line of the file lands in exactly one rally.
    const text = readReal("190301_kats_beds.dvw").toString("latin1");
    expect(scout.points.flatMap((p) => p.timeouts)).toHaveLength(text.match(/^[*a]T;/gm)!.length);
    expect(scout.points.flatMap((p) => p.substitutions)).toHaveLength(text.match(/^[*a]c\d+:\d+;/gm)!.length);
  });

  it("gives the clip's touches their seconds in the matching video", () => {
    const scout = parseDvw(readReal("190301_kats_beds-clip.dvw"));
    expect(scout.points).toHaveLength(1);
    const [rally] = scout.points;
    expect(rally).toMatchObject({
      set_number: 1,
      home_score: 0,
      away_score: 1,
      serving_team: "home",
      rally_winner: "away",
      // Scored when the point line was keyed, after the last touch.
      local_timestamp: "20.45.04",
      video_seconds: 20,
      lineup_updates: [{ local_timestamp: "20.36.59", video_offset_seconds: null }],
    });
    expect(rally!.actions.map((a) => [a.code, a.video_seconds])).toEqual([
      ["*04SQ!~~~76A~~NS1", 1],
      ["a13RQ!~~~76AR", 1],
      ["a37ET!K2B~4A2", 1],
      ["a16AT!X6~21~H2", 6],
      ["*07BT!~~~~4~~2", 8],
      ["a37DT-~~~~~~C", 8],
      ["a13EH-~~B~~~5", 9],
      ["a16AH!V6~25~H3", 10],
      ["*02BH!~~~~4~~3", 11],
      ["a37DH-~~~~~~C", 12],
      ["a13EH-~~B~~~2", 13],
      ["a16AH#V6~2~~T2", 14],
      ["*16DH=~~~2", 15],
    ]);
    expect(rally!.actions.map((a) => a.phase).join(" ")).toBe("BP SO SO SO BP SO SO SO BP SO SO SO BP");
  });

  it("reads the header tables of a full file", () => {
    const scout = parseDvw(readReal("190301_kats_beds.dvw"));
    expect(scout.header).toMatchObject({
      match_date: "2019-03-01",
      match_time: "20:30:00",
      season: "2018/2019",
      phase: "Away - PL 18/19 FZ",
      home: { code: "1436", coach: "Gruszka Piotr", assistant: "Słaby Grzegorz" },
      away: { code: "1441", coach: "Siewiorek Emil", assistant: null },
      referees: "Maroszek Wojciech, Budzik Marek",
      city: "Szopienice",
      venue: "HS MOSiR w Szopienicach",
      generator: { name: null, day: null },
    });
    expect(scout.players.find((p) => p.team === "home" && p.number === 14)).toEqual({
      team: "home",
      number: 14,
      last_name: "Mariański",
      first_name: "Bartosz",
      special_role: "L",
      starting_zones: ["*", "*", "*", "*", "*"],
      external_id: "164",
    });
    expect(scout.players.filter((p) => p.team === "away")).toHaveLength(13);
    expect(scout.attack_combinations[0]).toEqual({ code: "XF", zone: 2, side: "L", tempo: "quick", description: "Quick lower set behind" });
    expect(scout.attack_combinations.find((c) => c.code === "V5")).toMatchObject({ zone: 4, side: "R", tempo: "high" });
    expect(scout.setter_calls[0]).toEqual({ code: "K1", description: "Front Quick" });
    expect(scout.set_summaries[4]).toEqual({ set_number: 5, played: true, partials: [[5, 2], [10, 4], [12, 5]], score: [15, 6], duration_minutes: 14 });
  });

  it("takes the day-first layout, the video address and the scout names from another locale's file", () => {
    const scout = parseDvw(readReal("stuttgart-schwerin-2018.dvw"));
    expect(scout.header).toMatchObject({
      match_date: "2018-04-21",
      generator: { name: "Allianz MTV Stuttgart", day: "20/04/2018 13.18.26" },
      last_change: { name: null, day: "10/10/2020 15.26.33" },
    });
    expect(scout.video_files).toEqual(["https://www.youtube.com/watch?v=E4WOxZ5a6u4"]);
  });

  it("does not count sets the file flags as played but never scored", () => {
    const scout = parseDvw(readReal("PM06.dvw"));
    expect(scout.set_summaries.map((s) => s.played)).toEqual([true, true, true, false, false]);
    expect(scout.header.match_date).toBe("2012-12-28");
  });

  it("returns every complete rally of a file cut off in the middle of a line", () => {
    const whole = readReal("190301_kats_beds.dvw");
    const full = parseDvw(whole);
    // Serve, reception and set of the next rally, then the attack cut after "a16AT#X6~2".
    const cut = whole.indexOf("a16AT#X6~25", whole.indexOf("*p10:09")) + 10;
    const scout = parseWritten("cut.dvw", whole.subarray(0, cut));
    const complete = full.points.indexOf(pointAt(full, 1, 10, 9)) + 1;
    expect(scout.points).toEqual(full.points.slice(0, complete));
    expect(scout.header).toEqual(full.header);
    expect(scout.issues).toEqual([
      {
        line: 269,
        message: "These 4 touches have no point code before the file ends; left out",
        text: "*07SQ!~~~55A~~~S1;;;;;;;20.45.45;1;6;5;1;935;;7;12;2;16;1;4;10;16;23;5;37;18;",
      },
    ]);
  });

  it("still reads a UTF-8 file cut inside a letter as UTF-8", () => {
    const whole = readReal("testing_truncated.dvw");
    const cut = whole.subarray(0, whole.indexOf("BEDNJANI") + "BEDNJANI".length + 1);
    const scout = parseWritten("cut-letter.dvw", cut);
    expect(scout.encoding).toBe("utf-8");
    expect(scout.header.home).toMatchObject({ name: "Braslovče", coach: "JERONČIČ ZORAN" });
    expect(scout.players.map((p) => p.last_name)).toEqual(["BEDNJANI"]);
  });
});

describe("handwritten scout files", () => {
  it("reads a Windows-1252 file with accents and a day-first locale", () => {
    const scout = parseDvw(readHandwritten("western-1252.dvw"));
    expect(scout.encoding).toBe("windows-1252");
    expect(scout.header).toEqual({
      match_date: "2018-04-03",
      match_time: "19:30:00",
      season: "2017/2018",
      competition: "Coupe d'Europe",
      phase: "Demi-finale",
      home: { code: "MUN", name: "USC Münster", coach: "François Grâce", assistant: "Jürgen Böhm" },
      away: { code: "SEN", name: "Señora Volley São Paulo", coach: "Iñaki Peña", assistant: null },
      referees: "Zoë Façade, Ørjan Åsen",
      city: "Zürich",
      venue: "Salle Saint-Étienne",
      // [3MORE] names no scout: the licence holder stands in.
      scouted_by: "Señora Scout",
      attack_end_points: "zones",
      generator: { name: "Señora Scout", day: "20/04/2018 10.00.00" },
      last_change: { name: "Équipe Vidéo", day: "21/04/2018 22.15.00" },
    });
    expect(scout.players.map((p) => [p.team, p.number, p.last_name, p.first_name, p.special_role])).toEqual([
      ["home", 7, "Müller", "Jörg", null],
      ["away", 9, "Peña", "Iñaki", "L"],
    ]);
    expect(scout.points).toHaveLength(1);
    expect(scout.issues).toEqual([]);
  });

  it("reads what is there when [3SET], [3MORE] and [3PLAYERS-V] are missing", () => {
    const scout = parseDvw(readHandwritten("missing-sections.dvw"));
    expect(scout.header).toMatchObject({
      match_date: "2019-11-02",
      home: { name: "Home Club" },
      away: { name: "Away Club" },
      referees: null,
      city: null,
      venue: null,
      scouted_by: "Club Scout",
      attack_end_points: "zones",
    });
    expect(scout.set_summaries).toEqual([]);
    expect(scout.players.map((p) => p.team)).toEqual(["home"]);
    expect(scout.points).toHaveLength(1);
    expect(scout.points[0]!.lineup_updates).toEqual([{ local_timestamp: "18.01.00", video_offset_seconds: null }]);
    expect(scout.issues).toEqual([]);
  });

  it("reports a malformed scout line by its number and keeps the rest", () => {
    const scout = parseDvw(readHandwritten("malformed-line.dvw"));
    expect(scout.issues).toEqual([
      {
        line: 11,
        message: 'Unknown skill letter "X"',
        text: "a21XM#;;;;;;;18.02.30;1;1;1;;;;4;5;6;7;8;9;21;22;23;24;25;26;",
      },
    ]);
    expect(scout.points.map((p) => [p.home_score, p.away_score, p.actions.map((a) => a.code)])).toEqual([
      [1, 0, ["*04SM+", "a21RM-"]],
      [1, 1, ["*04SM!", "a22AH#V5~47~H2"]],
    ]);
    expect(scout.points[1]!.actions[1]).toMatchObject({ line: 12, action_index: 1, phase: "SO", parser_id: "4" });
  });

  it.each([
    ["CRLF", "\r\n"],
    ["CR", "\r"],
  ])("reads the same lines with %s line ends", (label, end) => {
    const lf = readHandwritten("malformed-line.dvw").toString("latin1");
    const scout = parseWritten(`line-ends-${label}.dvw`, Buffer.from(lf.replaceAll("\n", end), "latin1"));
    const reference = parseDvw(readHandwritten("malformed-line.dvw"));
    expect(scout.points).toEqual(reference.points);
    expect(scout.issues).toEqual(reference.issues);
  });

  it("reads a UTF-8 file with a byte order mark like one without", () => {
    const plain = readHandwritten("missing-sections.dvw");
    const scout = parseWritten("bom.dvw", Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), plain]));
    const { encoding, ...rest } = scout;
    const { encoding: _plainEncoding, ...plainRest } = parseDvw(plain);
    expect(encoding).toBe("utf-8");
    expect(rest).toEqual(plainRest);
  });

  it("reports an empty file", () => {
    const scout = parseDvw(readHandwritten("empty.dvw"));
    expect(scout.issues).toEqual([{ line: 1, message: "The file is empty", text: "" }]);
    expect(scout).toMatchObject({ players: [], points: [], set_summaries: [], video_files: [] });
    expect(scout.header.home).toEqual({ code: "", name: "", coach: null, assistant: null });
  });

  it.each([
    ["random bytes", () => readHandwritten("noise.dvw")],
    ["a text file", () => Buffer.from("Shopping list\n- bread;milk\n[not a section]\n")],
  ])("says that %s is not a scout file, without throwing", (_label, bytes) => {
    const scout = parseWritten("not-scout.dvw", bytes());
    expect(scout.issues[0]).toMatchObject({
      line: 1,
      message: "This is not a DataVolley scout file: it has no [3DATAVOLLEYSCOUT] or [3SCOUT] section",
    });
    expect(scout.points).toEqual([]);
  });

  it("says when a scout file has no [3SCOUT] section", () => {
    const scout = parseWritten("no-scout.dvw", Buffer.from("[3DATAVOLLEYSCOUT]\nFILEFORMAT: 2.0\n[3TEAMS]\nA;Alpha;0;;;\n"));
    expect(scout.issues).toEqual([
      { line: 1, message: "The file has no [3SCOUT] section, so it holds no rallies", text: "[3DATAVOLLEYSCOUT]" },
    ]);
    expect(scout.header.home.name).toBe("Alpha");
  });

  it("reads the first copy of a repeated section and says so", () => {
    const text = "[3SCOUT]\n*04SM#;\n*p01:00;\n[3SCOUT]\na07SM#;\nap01:01;\n";
    const scout = parseWritten("repeated.dvw", Buffer.from(text));
    expect(scout.points.map((p) => p.actions[0]!.code)).toEqual(["*04SM#"]);
    expect(scout.issues).toEqual([{ line: 4, message: "[3SCOUT] appears again; only its first copy is read", text: "[3SCOUT]" }]);
  });

  it("reports a team code it does not know and keeps the rally around it", () => {
    const text = [
      "[3SCOUT]",
      "*04SM+;;;;;;;10.00.00",
      "a$$SM=;;;;;;;10.00.02",
      "a07RM=;;;;;;;10.00.02",
      "*$$&H#;;;;;;;10.00.05",
      "*p01:00;;;;;;;10.00.05",
    ].join("\n");
    const scout = parseWritten("team-codes.dvw", Buffer.from(text));
    expect(scout.issues).toEqual([
      { line: 3, message: 'Unknown team code: only "$$&H#" (point) and "$$&H=" (error) are read', text: "a$$SM=;;;;;;;10.00.02" },
    ]);
    expect(scout.points.map((p) => p.actions.map((a) => a.code))).toEqual([["*04SM+", "a07RM="]]);
  });

  it.each([
    { mark: "C", endPoints: "cones", issues: [] },
    { mark: "c", endPoints: "cones", issues: [] },
    { mark: "Z", endPoints: "zones", issues: [] },
    { mark: "", endPoints: "zones", issues: [] },
    {
      mark: "X",
      endPoints: "zones",
      issues: [{ line: 2, message: 'Attack end points marked "X" instead of Z or C; read as zones', text: "01/02/2019;;;;;;;;1;1;X;0;" }],
    },
  ])("reads attack end point mark $mark as $endPoints", ({ mark, endPoints, issues }) => {
    const text = ["[3MATCH]", `01/02/2019;;;;;;;;1;1;${mark};0;`, "[3SCOUT]", "*09AT#X6~21~H2;;;;;;;10.00.00", "*p01:00"].join("\n");
    const scout = parseWritten("end-points.dvw", Buffer.from(text));
    expect(scout.header.attack_end_points).toBe(endPoints);
    expect(scout.points[0]!.actions[0]!.details).toMatchObject(endPoints === "cones" ? { to_zone: null, to_cone: 1 } : { to_zone: 1, to_cone: null });
    expect(scout.issues).toEqual(issues);
  });

  it("counts sets by their end markers when lines carry no set number and keeps set-break events", () => {
    const text = [
      "[3SCOUT]",
      "*04SM#;;;;;;;10.00.00",
      "*p01:00;;;;;;;10.00.05",
      "a07SM=;;;;;;;10.01.00",
      "**1set;;;;;;;10.02.00",
      "aT;;;;;;;10.03.00",
      "a07SM+;;;;;;;10.04.00",
      "*04RM-;;;;;;;10.04.00",
      "ap00:01;;;;;;;10.04.09",
      "*p01:01;;;;;;;10.05.00",
    ].join("\n");
    const scout = parseWritten("sets.dvw", Buffer.from(text));
    expect(scout.points.map((p) => [p.set_number, p.point_index, p.serving_team, p.actions.length])).toEqual([
      [1, 0, "home", 1],
      [2, 0, "away", 2],
      // A point without touches (a penalty, an unscouted rally) is still a point, served by the last winner.
      [2, 1, "away", 0],
    ]);
    expect(scout.points[1]!.timeouts).toEqual([{ team: "away", local_timestamp: "10.03.00" }]);
    expect(scout.points[2]!.local_timestamp).toBe("10.05.00");
    expect(scout.issues).toEqual([
      { line: 4, message: "This touch has no point code before the end of the set; left out", text: "a07SM=;;;;;;;10.01.00" },
    ]);
  });
});

import { readFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { HttpError } from "../src/http/errors.js";
import { attackChart } from "../src/scout/attack-chart.js";
import { parseDvw } from "../src/scout/dvw/parse.js";
import { filterFromBody, filterFromQuery, selectActions, type ActionFilter } from "../src/scout/filters.js";
import { loadScoutTree, listPoints, listSets, playerNames } from "../src/domain/scout-queries.js";
import type { ScoutSetTree } from "../src/scout/records.js";
import { sequence } from "../src/scout/sequences.js";
import { matchStats, type MatchStats } from "../src/scout/stats.js";
import { previewOf, storeParsedScout, summarizeScout } from "../src/domain/scout-store.js";
import { miniMatch } from "./support/mini-match.js";
import { ScoutBuilder } from "./support/scout-builder.js";
import { scratchScout } from "./support/scout-db.js";

const zero = { total: 0, efficiency: 0 };
const REAL = join(import.meta.dirname, "..", "..", "fixtures", "scout");

/** Runs a test against a real file stored in a scratch database. */
function withRealFile(name: string, test: (tree: ScoutSetTree[], db: ReturnType<typeof scratchScout>) => void): void {
  const scout = scratchScout(parseDvw(readFileSync(join(REAL, name))));
  try {
    test(loadScoutTree(scout.db, scout.fileId), scout);
  } finally {
    scout.close();
  }
}

describe("scout store, figures and running statistics of a hand-built match", () => {
  let scout: ReturnType<typeof scratchScout>;
  let tree: ScoutSetTree[];

  const statsWith = (filter: Partial<ActionFilter> = {}): MatchStats =>
    matchStats(
      tree,
      { rotation_conditions: [], ...filter },
      { team_names: { home: "Volley Aurora Milano", away: "Pallavolo Lago Como" }, players: playerNames(scout.db, scout.fileId) },
    );
  /** The touches of set 1 by rally, as their codes, to name expected entries readably. */
  const touch = (rally: number, index: number) => tree[0]!.points[rally - 1]!.actions[index]!;

  beforeAll(() => {
    scout = scratchScout(miniMatch());
    tree = loadScoutTree(scout.db, scout.fileId);
  });
  afterAll(() => scout.close());

  describe("storing", () => {
    it("keeps sets, rallies and touches in playing order with their scores", () => {
      expect(tree.map((set) => [set.set_number, set.points.length])).toEqual([
        [1, 6],
        [2, 10],
      ]);
      expect(tree[0]!.points.map((point) => point.point)).toEqual(["01:00", "01:01", "01:02", "01:03", "02:03", "02:04"]);
      expect(tree[1]!.points.at(-1)!.point).toBe("08:02");
      const rally = tree[0]!.points[1]!;
      expect(rally).toMatchObject({
        set_number: 1,
        point_index: 1,
        serving_team: "home",
        rally_winner: "away",
        rotation: { home_setter_number: 9, home_setter_zone: 1, away_setter_number: 11, away_setter_zone: 3 },
        home_lineup: [9, 2, 3, 4, 5, 6],
        local_timestamp: "20.01.00",
      });
      expect(rally.actions.map((action) => [action.action_index, action.code, action.phase])).toEqual([
        [0, "h9 SQ- z1>6", "BP"],
        [1, "a15 RM# z1>6", "SO"],
        [2, "a11 EQ# k:K1", "SO"],
        [3, "a14 AQ# z4>1 b1 c:X5", "SO"],
      ]);
      expect(rally.actions[3]).toMatchObject({
        point_id: rally.id,
        point: { set_id: tree[0]!.id, set_number: 1, point_index: 1 },
        team: "away",
        player_number: 14,
        skill: "attack",
        skill_type: "quick",
        result_action: "double-plus",
        details: { from_zone: 4, to_zone: 1, num_blockers: 1, attack_combination: "X5", setter_call: null },
      });
      expect(tree[0]!.points[4]!.timeouts).toEqual([{ team: "home", local_timestamp: "20.02.30" }]);
    });

    it("takes set figures from the file's set summaries, else works them out from the rallies", () => {
      expect(summarizeScout(scout.db, scout.fileId)).toEqual({
        set_score: [1, 1],
        sets: [
          { set_number: 1, score: [2, 4], partials: [[1, 1]], duration_minutes: 24 },
          // Ten rallies 30 s apart; the partial is the score when a side first reached 8.
          { set_number: 2, score: [8, 2], partials: [[8, 0]], duration_minutes: 5 },
        ],
        home_team: "Volley Aurora Milano",
        away_team: "Pallavolo Lago Como",
        home_team_name: "Volley Aurora Milano",
        away_team_name: "Pallavolo Lago Como",
        // A word code is the abbreviation; a numeric one gives way to the name's first letters.
        home_team_abbr: "AUR",
        away_team_abbr: "PAL",
      });
    });

    it("replaces a file's rows when it is stored again, keeping the offsets people set", () => {
      const again = scratchScout(miniMatch());
      try {
        const [first] = listSets(again.db, again.fileId);
        again.db.prepare("UPDATE scout_sets SET video_sync_offset = 12.5 WHERE id = ?").run(first!.id);
        const shorter = new ScoutBuilder().fill("hha").build();
        storeParsedScout(again.db, again.fileId, shorter);
        const sets = listSets(again.db, again.fileId);
        expect(sets).toHaveLength(1);
        expect(sets[0]).toMatchObject({ set_number: 1, video_sync_offset: 12.5, home_score: 2, away_score: 1 });
        expect(listPoints(again.db, sets[0]!.id)).toHaveLength(3);
        const counts = again.db
          .prepare("SELECT (SELECT COUNT(*) FROM scout_points) AS points, (SELECT COUNT(*) FROM scout_actions) AS actions")
          .get();
        expect(counts).toEqual({ points: 3, actions: 0 });
      } finally {
        again.close();
      }
    });

    it.each([
      ["a missing header", null],
      ["text that is not JSON", "{not json"],
      ["a header of the wrong shape", JSON.stringify({ home: "AUR", match_date: "8 Nov" })],
    ])("reads %s as an empty preview", (_case, header) => {
      expect(previewOf(header)).toEqual({
        home_team: null,
        away_team: null,
        home_team_abbr: null,
        away_team_abbr: null,
        competition: null,
        venue: null,
        referees: null,
        match_date: null,
      });
    });

    it("previews the header fields of a stored file", () => {
      expect(previewOf(JSON.stringify(miniMatch().header))).toEqual({
        home_team: "Volley Aurora Milano",
        away_team: "Pallavolo Lago Como",
        home_team_abbr: "AUR",
        away_team_abbr: "PAL",
        competition: "Lega Nazionale",
        venue: "PalaAurora",
        referees: "Bianchi - Verdi",
        match_date: "2025-11-08",
      });
    });
  });

  describe("match statistics", () => {
    it("rates side-outs and break points over all rallies, and per rotation of the side's setter", () => {
      const { home, away, sets } = statsWith();
      // Home served 11 rallies and won 8; received 5 and won 2 (set 2's rallies included).
      expect([home.sideout_rate, home.breakpoint_rate]).toEqual([40, 72.73]);
      expect([sets["1"]!.home.sideout_rate, sets["1"]!.home.breakpoint_rate]).toEqual([33.33, 33.33]);
      expect([sets["1"]!.away.sideout_rate, sets["1"]!.away.breakpoint_rate]).toEqual([66.67, 66.67]);
      expect(home.rotations["1"]).toEqual({ sideout_rate: 0, breakpoint_rate: 50, point_diff: -2 });
      expect(home.rotations["6"]).toEqual({ sideout_rate: 66.67, breakpoint_rate: 77.78, point_diff: 6 });
      expect(home.rotations["3"]).toEqual({ sideout_rate: 0, breakpoint_rate: 0, point_diff: 0 });
      expect(away.rotations["3"]!.point_diff).toBe(-4);
      expect(home.team_name).toBe("Volley Aurora Milano");
    });

    it("counts each skill with its own efficiency formula", () => {
      const { home, away } = statsWith();
      const rates = (record: MatchStats["home"]["skills"]["attack"]) => {
        const { situations: _s, zones: _z, ...rest } = record;
        return rest;
      };
      expect(rates(home.skills.attack)).toEqual({
        total: 2, points: 0, errors: 0, blocked: 1, penalties: 0,
        success_rate: 0, efficiency: -50, error_rate: 0, blocked_rate: 50, penalties_rate: 0,
      });
      expect(rates(away.skills.attack)).toEqual({
        total: 3, points: 1, errors: 2, blocked: 0, penalties: 0,
        success_rate: 33.33, efficiency: -33.33, error_rate: 66.67, blocked_rate: 0, penalties_rate: 0,
      });
      // Aces and + both count for a serve; "!" counts for nothing.
      expect(away.skills.service).toMatchObject({ total: 3, points: 1, success_rate: 33.33, efficiency: 66.67 });
      expect(home.skills.service).toMatchObject({ total: 3, errors: 1, efficiency: 0, error_rate: 33.33 });
      expect(home.skills.reception).toMatchObject({ total: 3, points: 1, errors: 1, efficiency: 33.33, success_rate: 33.33 });
      expect(away.skills.reception.efficiency).toBe(50);
      expect(away.skills.block).toMatchObject({ total: 1, points: 1, efficiency: 100, success_rate: 100 });
      expect(away.skills.dig).toMatchObject({ total: 1, points: 0, efficiency: 100 });
      expect(away.skills.set).toMatchObject({ total: 3, points: 1, efficiency: 100 });
      expect(home.skills.block).toMatchObject({ total: 0, efficiency: 0, success_rate: 0 });
      expect(home.skills["free-ball"]).toMatchObject({ total: 0, points: 0 });
    });

    it("splits a skill by result symbol, by rally situation and by starting zone", () => {
      const { home, away } = statsWith();
      expect(home.skills.attack.situations).toEqual({
        "#": zero,
        "+": zero,
        "!": zero,
        "-": { total: 1, efficiency: 0 },
        "/": { total: 1, efficiency: -100 },
        "=": zero,
        // Both home attacks came first after a clean pass, one of them after a perfect one.
        RA: { total: 2, efficiency: -50 },
        TSO: zero,
        TBP: zero,
        "RA-double-plus": { total: 1, efficiency: -100 },
      });
      expect(away.skills.attack.situations).toMatchObject({
        RA: { total: 2, efficiency: 0 },
        TBP: { total: 1, efficiency: -100 },
        "RA-double-plus": { total: 1, efficiency: 100 },
      });
      expect(away.skills.dig.situations.TBP).toEqual({ total: 1, efficiency: 100 });
      expect(home.skills.reception.situations.TSO).toEqual({ total: 3, efficiency: 33.33 });
      expect(Object.keys(home.skills.attack.zones)).toEqual(["1", "2", "3", "4", "5", "6"]);
      expect(home.skills.attack.zones["3"]).toMatchObject({ total: 1, efficiency: 0, situations: { "-": { total: 1, efficiency: 0 } } });
      expect(away.skills.attack.zones["4"]).toMatchObject({ total: 3, points: 1, errors: 2 });
      expect(home.skills.service.zones["1"]!.total).toBe(2);
    });

    it("describes the team panels: starting setter, moments of the match and attack zones", () => {
      const { home, away } = statsWith();
      expect(home.starting_lineup).toEqual({
        total_sets: 2,
        by_zone: [
          { key: "Z1", count: 1, pct: 0.5 },
          { key: "Z6", count: 1, pct: 0.5 },
        ],
        by_row: [{ key: "back", count: 2, pct: 1 }],
        by_setter: [
          {
            key: "#9",
            count: 2,
            pct: 1,
            player_name: "Sofia Neri",
            role: "setter",
            by_zone: [
              { key: "Z1", count: 1, pct: 0.5 },
              { key: "Z6", count: 1, pct: 0.5 },
            ],
            by_row: [{ key: "back", count: 2, pct: 1 }],
          },
        ],
      });
      expect(away.starting_lineup.by_row).toEqual([{ key: "front", count: 2, pct: 1 }]);
      expect(home.situations).toEqual({
        total_rallies: 16,
        baseline_win_pct: 0.625,
        splits: [
          { key: "after_timeout", label: "After a timeout", rallies: 1, win_pct: 1, delta: 0.375 },
          { key: "after_lost_set", label: "After losing a set", rallies: 10, win_pct: 0.8, delta: 0.175 },
        ],
      });
      expect(away.situations.splits).toEqual([
        { key: "after_timeout", label: "After a timeout", rallies: 1, win_pct: 0, delta: -0.375 },
      ]);
      expect(away.attack_zones).toEqual({
        total_attacks: 3,
        sde: 0,
        by_origin: [{ zone: 4, attempts: 3, kill_pct: 0.3333 }],
        by_target: [
          { zone: 1, attempts: 2, kill_pct: 0.5 },
          { zone: 5, attempts: 1, kill_pct: 0 },
        ],
        by_cone: [],
      });
      expect(statsWith({ team: "home", skills: ["block"] }).home.attack_zones).toEqual({
        total_attacks: 0,
        by_origin: [],
        by_target: [],
        by_cone: [],
      });
    });

    it("computes everything over the filtered touches and the rallies holding them", () => {
      const { home, away, sets } = statsWith({ team: "home", skills: ["attack"] });
      expect(home.skills.attack.total).toBe(2);
      expect(home.skills.service.total).toBe(0);
      expect(away.skills.attack.total).toBe(0);
      // Only rallies 4 and 5 hold a home attack: both received, one won.
      expect([home.sideout_rate, home.breakpoint_rate, home.situations.total_rallies]).toEqual([50, 0, 2]);
      expect(away.breakpoint_rate).toBe(50);
      expect(sets["2"]!.home.situations.total_rallies).toBe(0);

      const zoneSix = statsWith({ rotation_conditions: [{ team: "home", type: "setter_zone", player_num: 0, zone: 6 }] });
      expect(zoneSix.home.situations.total_rallies).toBe(12);
      expect(zoneSix.home.skills.attack.total).toBe(1);
      expect(statsWith({ set_number: 2 }).home.skills.service.total).toBe(0);
    });
  });

  describe("filters", () => {
    it("reads repeated query keys as lists and text as numbers", () => {
      expect(
        filterFromQuery({
          skills: ["attack", "Free Ball"],
          team: "HOME",
          phase: "so",
          num_blockers: "2",
          home_setter_zones: "3",
          player_numbers: ["4", "14"],
          attack_type: " x5 ",
          scout_id: "ignored",
          away_setter_zones: "",
        }),
      ).toEqual({
        skills: ["attack", "freeball"],
        team: "home",
        phase: "SO",
        num_blockers: 2,
        home_setter_zones: [3],
        player_numbers: [4, 14],
        attack_type: "X5",
        rotation_conditions: [],
      });
    });

    it.each([
      [{ team: "both" }, /^team: /],
      [{ num_blockers: "4" }, "num_blockers: must be 3 or less"],
      [{ num_blockers: "two" }, "num_blockers must be a number"],
      [{ skills: "serve" }, /^skills\.0: /],
      [{ home_setter_zones: ["1", "7"] }, "home_setter_zones.1: must be 6 or less"],
      [{ team: ["home", "away"] }, "team may be given only once"],
      [{ colour: "red" }, "Unknown field colour in the query"],
      [{ rotation_conditions: "x" }, "Unknown field rotation_conditions in the query"],
    ])("answers 400 to the query %j", (query, message) => {
      let error: unknown;
      try {
        filterFromQuery(query);
      } catch (caught) {
        error = caught;
      }
      expect(error).toBeInstanceOf(HttpError);
      expect((error as HttpError).statusCode).toBe(400);
      expect((error as HttpError).message).toMatch(message);
    });

    it("reads a JSON body with rotation conditions, nulls meaning not chosen", () => {
      expect(
        filterFromBody({
          team: null,
          skills: [],
          num_blockers: 0,
          rotation_conditions: [{ team: "away", type: "player_in_zone", player_num: 11, zone: 3 }, { team: "home", type: "setter_zone" }],
        }),
      ).toEqual({
        num_blockers: 0,
        rotation_conditions: [
          { team: "away", type: "player_in_zone", player_num: 11, zone: 3 },
          { team: "home", type: "setter_zone", player_num: 0, zone: 0 },
        ],
      });
      expect(() => filterFromBody({ rotation_conditions: [{ team: "home", type: "libero" }] })).toThrow(/rotation_conditions\.0\.type/);
      expect(() => filterFromBody([1])).toThrow(HttpError);
    });

    it.each([
      ["home setter in zone 6", { team: "home", type: "setter_zone", zone: 6 }, 8],
      ["home setter number 9", { team: "home", type: "setter_player", player_num: 9 }, 23],
      ["home setter number 7", { team: "home", type: "setter_player", player_num: 7 }, 0],
      ["home 9 in zone 1", { team: "home", type: "player_in_zone", player_num: 9, zone: 1 }, 15],
      ["home 9 anywhere on court", { team: "home", type: "player_in_zone", player_num: 9, zone: 0 }, 23],
      ["away 11 in zone 3", { team: "away", type: "player_in_zone", player_num: 11, zone: 3 }, 23],
      ["a zone not chosen", { team: "away", type: "setter_zone", zone: 0 }, 23],
    ] as const)("keeps the touches of rallies with %s", (_case, condition, expected) => {
      const filter = filterFromBody({ rotation_conditions: [condition] });
      expect(selectActions(tree, filter)).toHaveLength(expected);
    });

    it("combines touch criteria and rally criteria", () => {
      const picked = selectActions(tree, filterFromQuery({ skills: ["attack", "service"], team: "away", player_numbers: "14" }));
      expect(picked.map((action) => action.code)).toEqual(["a14 AH= z4>1", "a14 AQ# z4>1 b1 c:X5", "a14 AH= z4>5"]);
      expect(selectActions(tree, filterFromQuery({ attack_type: "x5" })).map((action) => action.id)).toEqual([touch(2, 3).id]);
      expect(selectActions(tree, filterFromQuery({ num_blockers: "3" })).map((action) => action.id)).toEqual([touch(4, 3).id]);
      expect(selectActions(tree, filterFromQuery({ phase: "BP", away_setter_zones: ["3"], team: "away" }))).toHaveLength(7);
    });
  });

  describe("sequences and attack chart", () => {
    it("numbers serves within a streak and runs each server's figures", () => {
      const serves = sequence("serve", tree);
      expect(serves.map((entry) => [entry.action_id, entry.sequence_position])).toEqual([
        [touch(1, 0).id, 1],
        [touch(2, 0).id, 2],
        [touch(3, 0).id, 1],
        [touch(4, 0).id, 2],
        [touch(5, 0).id, 3],
        [touch(6, 0).id, 1],
      ]);
      expect(serves[4]).toEqual({
        action_id: touch(5, 0).id,
        cumulative: { total: 3, efficiency: 0.6667, ace_pct: 0.3333, positive_pct: 0.3333, kill_pct: 0 },
        last_results: ["#", "+", "!"],
        trend_arrow: "down",
        sequence_position: 3,
      });
      expect(serves.map((entry) => entry.trend_arrow)).toEqual(["", "down", "", "", "down", ""]);
    });

    it("runs receivers' and attackers' figures, each player on their own", () => {
      const receptions = sequence("reception", tree);
      expect(receptions.map((entry) => [entry.cumulative.total, entry.cumulative.efficiency, entry.trend_arrow])).toEqual([
        [1, 0, ""],
        [2, 0.5, "up"],
        [1, -1, ""],
        [2, 0, "up"],
        [3, 0.3333, "up"],
      ]);
      expect(receptions[4]!.cumulative.positive_pct).toBe(0.6667);
      const attacks = sequence("attack", tree);
      expect(attacks.map((entry) => entry.action_id)).toEqual([touch(1, 3).id, touch(2, 3).id, touch(4, 3).id, touch(5, 3).id, touch(5, 6).id]);
      expect(attacks[4]).toEqual({
        action_id: touch(5, 6).id,
        cumulative: { total: 3, efficiency: -0.3333, ace_pct: 0, positive_pct: 0, kill_pct: 0.3333 },
        last_results: ["=", "#", "="],
        trend_arrow: "down",
      });
    });

    it("credits a setter with the reception attacks of sets that follow a good pass as the third touch", () => {
      const setters = sequence("setter", tree);
      // The set of rally 1 follows a "-" pass; away's sets in rally 5 follow no pass of theirs.
      expect(setters).toEqual([
        {
          action_id: touch(2, 2).id,
          cumulative: { total: 1, efficiency: 1, ace_pct: 0, positive_pct: 0, kill_pct: 1 },
          last_results: ["#"],
          trend_arrow: "up",
        },
        {
          action_id: touch(4, 2).id,
          cumulative: { total: 1, efficiency: -1, ace_pct: 0, positive_pct: 0, kill_pct: 0 },
          last_results: ["/"],
          trend_arrow: "down",
        },
        {
          action_id: touch(5, 2).id,
          cumulative: { total: 2, efficiency: -0.5, ace_pct: 0, positive_pct: 0, kill_pct: 0 },
          last_results: ["/", "-"],
          trend_arrow: "",
        },
      ]);
    });

    it("leaves out sets that are not the third touch or follow a poor pass", () => {
      const edge = scratchScout(
        new ScoutBuilder()
          .rally({ serve: "home", winner: "away" }, "h1 S+", "a1 R#", "a5 F+", "a2 E+", "a3 A#")
          .rally({ serve: "away", winner: "away" }, "a4 S-", "h1 R-", "h2 E+", "h4 A=")
          .rally({ serve: "away", winner: "home" }, "a4 S+", "h1 R!", "h2 E+", "h4 A#")
          .build(),
      );
      try {
        const tree = loadScoutTree(edge.db, edge.fileId);
        expect(sequence("setter", tree)).toEqual([
          {
            action_id: tree[0]!.points[2]!.actions[2]!.id,
            cumulative: { total: 1, efficiency: 1, ace_pct: 0, positive_pct: 0, kill_pct: 1 },
            last_results: ["#"],
            trend_arrow: "up",
          },
        ]);
      } finally {
        edge.close();
      }
    });

    it("charts running reception-attack and transition efficiency rally by rally through the match", () => {
      const chart = attackChart(tree);
      expect(chart).toHaveLength(16);
      expect(chart.slice(0, 6).map((entry) => [entry.home.ra, entry.home.t, entry.away.ra, entry.away.t])).toEqual([
        [0, 0, -100, 0],
        [0, 0, 0, 0],
        [0, 0, 0, 0],
        [-100, 0, 0, 0],
        [-50, 0, 0, -100],
        [-50, 0, 0, -100],
      ]);
      expect(chart[15]).toEqual({ point_id: tree[1]!.points[9]!.id, home: { ra: -50, t: 0 }, away: { ra: 0, t: -100 } });
    });

    it("never counts a rally's first attack as a reception attack when the serve went over or was not scouted", () => {
      const edge = scratchScout(
        new ScoutBuilder()
          .rally({ serve: "home", winner: "away" }, "a1 R+", "a2 E+", "a3 A#")
          .rally({ serve: "away", winner: "home" }, "a3 S/", "h1 R-", "h2 E+", "h4 A#")
          .build(),
      );
      try {
        const chart = attackChart(loadScoutTree(edge.db, edge.fileId));
        expect(chart.map((entry) => [entry.home.ra, entry.home.t, entry.away.ra, entry.away.t])).toEqual([
          [0, 0, 0, 100],
          [0, 100, 0, 100],
        ]);
      } finally {
        edge.close();
      }
    });
  });

  describe("cones and hole blocks", () => {
    const everything = (tree: ScoutSetTree[], scout: ReturnType<typeof scratchScout>) =>
      matchStats(tree, { rotation_conditions: [] }, { team_names: { home: null, away: null }, players: playerNames(scout.db, scout.fileId) });

    it("counts attacks that end in cones by start zone and cone, never as target zones", () => {
      const edge = scratchScout(
        new ScoutBuilder({ attack_end_points: "cones" })
          .rally({ serve: "home", winner: "away" }, "h1 S+ z1>6", "a1 R# z1>6", "a2 E+", "a4 AH# z4>c3")
          .rally({ serve: "away", winner: "away" }, "a4 S- z1>5", "h1 R- z1>5", "h2 E+", "h4 AH- z2>c1", "a5 D+", "a2 E+", "a4 AH# z4>c3")
          .rally({ serve: "away", winner: "home" }, "a4 S+", "h1 R!", "h2 E+", "h4 AH# z4>c1", "a5 D-", "a2 E-", "a9 AH= z>c7")
          .build(),
      );
      try {
        const stats = everything(loadScoutTree(edge.db, edge.fileId), edge);
        expect(stats.away.attack_zones).toEqual({
          total_attacks: 3,
          sde: 0,
          by_origin: [{ zone: 4, attempts: 2, kill_pct: 1 }],
          by_target: [],
          by_cone: [
            { from_zone: 4, cone: 3, attempts: 2, kill_pct: 1 },
            { from_zone: null, cone: 7, attempts: 1, kill_pct: 0 },
          ],
        });
        expect(stats.home.attack_zones.by_cone).toEqual([
          { from_zone: 2, cone: 1, attempts: 1, kill_pct: 0 },
          { from_zone: 4, cone: 1, attempts: 1, kill_pct: 1 },
        ]);
      } finally {
        edge.close();
      }
    });

    it("keeps the attacks of a real file that marks cones out of the target zones", () => {
      withRealFile("190301_kats_beds.dvw", (tree, scout) => {
        const { home, away } = everything(tree, scout);
        expect([home.attack_zones.by_target, away.attack_zones.by_target]).toEqual([[], []]);
        const coned = [...home.attack_zones.by_cone, ...away.attack_zones.by_cone];
        // Every attack of the file with an end point written has a cone.
        expect(coned.reduce((sum, cell) => sum + cell.attempts, 0)).toBe(242);
        expect(coned.every((cell) => cell.cone >= 1 && cell.cone <= 8)).toBe(true);
      });
    });

    it("does not count a hole block as three blockers", () => {
      withRealFile("testing_truncated.dvw", (tree) => {
        const counted = [0, 1, 2, 3].flatMap((n) => selectActions(tree, filterFromQuery({ num_blockers: String(n) })));
        expect(counted.length).toBeGreaterThan(0);
        // The blocker place of the code (after the skill-type extra) holds the count it was found by.
        expect(counted.filter((action) => action.code[13] !== String(action.details.num_blockers))).toEqual([]);
        const attacks = selectActions(tree, filterFromQuery({ skills: "attack" }));
        expect(attacks.filter((action) => action.details.hole_block).map((action) => action.code)).toEqual(["*12AT#X5~46BH4X"]);
      });
    });
  });
});

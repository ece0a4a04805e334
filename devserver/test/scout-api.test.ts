import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { openDataFolder } from "../src/data-folder.js";
import { miniMatch } from "./support/mini-match.js";
import { ScoutBuilder } from "./support/scout-builder.js";
import { insertMatch } from "./support/scout-db.js";
import { api, mint, type RunningServer, startServer } from "./support/server.js";

const AURORA = "Volley Aurora Milano";
const COMO = "Pallavolo Lago Como";

interface ActionBody {
  id: string;
  point_id: string;
  point: { set_id: string };
  code: string;
  [key: string]: unknown;
}

describe("scouted match data over HTTP", () => {
  let dataDir: string;
  let server: RunningServer;
  const tokens: Record<string, string> = {};
  /** A fixture of the current season with a primary and a second scout file. */
  let scouted: { matchId: string; fileIds: string[] };
  let unscouted: string;
  let processing: string;
  let privateMatch: { matchId: string; fileIds: string[] };
  /** Parsed scout files of the demo data, with who may see their match. */
  let demoFiles: { match_id: string; file_id: string; owner: string | null }[];

  const get = (path: string, who = "coach") => api(server, `/api/v1${path}`, { token: tokens[who] });
  const send = (method: string, path: string, json: unknown, who = "coach") =>
    api(server, `/api/v1${path}`, { method, json, token: tokens[who] });
  const ok = async (path: string, who = "coach") => {
    const answer = await get(path, who);
    expect(answer.status, JSON.stringify(answer.body)).toBe(200);
    return answer.body.data;
  };
  const codes = (actions: ActionBody[]) => actions.map((action) => action.code);

  beforeAll(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "rs-scout-api-"));
    const { db } = openDataFolder(dataDir);
    try {
      demoFiles = db
        .prepare(
          `SELECT f.match_id, f.id AS file_id, u.email AS owner
             FROM scout_files f JOIN matches m ON m.id = f.match_id LEFT JOIN users u ON u.id = m.owner_user_id
            WHERE f.status = 'parsed'`,
        )
        .all() as typeof demoFiles;
      scouted = insertMatch(db, {
        edition: "2025-2026",
        home: AURORA,
        away: COMO,
        files: [
          { parsed: miniMatch(), primary: true },
          { parsed: new ScoutBuilder().rally({ serve: "home", winner: "home" }, "h1 S#").fill("ha").build() },
        ],
      });
      unscouted = insertMatch(db, { edition: "2025-2026", home: AURORA, away: COMO, files: [] }).matchId;
      processing = insertMatch(db, { edition: "2025-2026", home: AURORA, away: COMO, files: [{ status: "processing" }] }).matchId;
      privateMatch = insertMatch(db, {
        edition: null,
        owner: "analyst@demo.rallyscope.app",
        home: "Irene's side",
        away: "Friendly",
        files: [{ parsed: miniMatch(), primary: true }],
      });
    } finally {
      db.close();
    }
    server = await startServer([], { dataDir });
    const owners = demoFiles.flatMap((file) => (file.owner ? [file.owner.split("@")[0]!] : []));
    for (const who of new Set(["coach", "assistant", "player", "agent", "newcomer", "analyst", "superadmin", ...owners])) {
      tokens[who] = mint(server, who).access_token;
    }
  });
  afterAll(async () => {
    await server.stop();
    rmSync(dataDir, { recursive: true, force: true });
  });

  describe("sets, points and actions", () => {
    it("lists the primary file's sets, and embeds rallies and touches when a file is named", async () => {
      const sets = await ok(`/matches/${scouted.matchId}/scout/sets`);
      expect(sets).toEqual([
        { id: expect.any(String), set_number: 1, video_sync_offset: 0, home_score: 2, away_score: 4, duration_minutes: 24 },
        { id: expect.any(String), set_number: 2, video_sync_offset: 0, home_score: 8, away_score: 2, duration_minutes: 5 },
      ]);

      const whole = await ok(`/matches/${scouted.matchId}/scout/sets?scout_id=${scouted.fileIds[0]}`);
      expect(whole.map((set: { id: string }) => set.id)).toEqual(sets.map((set: { id: string }) => set.id));
      expect(whole[0].points.map((point: { point: string }) => point.point)).toEqual(["01:00", "01:01", "01:02", "01:03", "02:03", "02:04"]);
      expect(whole[0].points[3].actions.map((action: ActionBody) => action.code)).toEqual([
        "a13 SM+",
        "h5 RM#",
        "h9 EH+",
        "h4 AH/ b3",
        "a12 BH#",
      ]);
      expect(whole[1].points).toHaveLength(10);

      const second = await ok(`/matches/${scouted.matchId}/scout/sets?scout_id=${scouted.fileIds[1]}`);
      expect(second).toHaveLength(1);
      expect(second[0]).toMatchObject({ set_number: 1, home_score: 2, away_score: 1 });
      expect(second[0].points[0].actions).toHaveLength(1);
    });

    it("lists a set's points, a point's touches and a set's touches in order", async () => {
      const [first] = await ok(`/matches/${scouted.matchId}/scout/sets`);
      const points = await ok(`/matches/scout/sets/${first.id}/points`);
      expect(points).toHaveLength(6);
      expect(points[4]).toEqual({
        id: expect.any(String),
        set_id: first.id,
        set_number: 1,
        point: "02:03",
        point_index: 4,
        serving_team: "away",
        rally_winner: "home",
        rotation: { home_setter_number: 9, home_setter_zone: 6, away_setter_number: 11, away_setter_zone: 3 },
        timeouts: [{ team: "home", local_timestamp: "20.02.30" }],
        substitutions: [],
        lineup_updates: [],
        home_lineup: [2, 3, 4, 5, 6, 9],
        away_lineup: [13, 12, 11, 14, 15, 16],
        local_timestamp: "20.02.30",
        video_seconds: 150,
      });
      expect("actions" in points[4]).toBe(false);

      const actions: ActionBody[] = await ok(`/matches/scout/points/${points[1].id}/actions`);
      expect(actions[3]).toEqual({
        id: expect.any(String),
        point_id: points[1].id,
        point: { set_id: first.id, set_number: 1, point_index: 1 },
        code: "a14 AQ# z4>1 b1 c:X5",
        team: "away",
        player_number: 14,
        skill: "attack",
        skill_type: "quick",
        result_action: "double-plus",
        phase: "SO",
        details: {
          from_zone: 4,
          to_zone: 1,
          to_cone: null,
          subzone: null,
          num_blockers: 1,
          hole_block: false,
          attack_combination: "X5",
          setter_call: null,
          set_type: null,
          hit_type: null,
        },
        local_timestamp: "20.01.00",
        video_seconds: 60,
        parser_id: "8",
        action_index: 3,
      });

      const setActions: ActionBody[] = await ok(`/matches/scout/sets/${first.id}/actions`);
      expect(setActions).toHaveLength(23);
      expect(setActions.slice(4, 8)).toEqual(actions);
      expect(new Set(setActions.map((action) => action.point_id))).toEqual(new Set(points.map((point: { id: string }) => point.id)));
    });

    it("summarises and previews the chosen file", async () => {
      expect(await ok(`/matches/${scouted.matchId}/scout/summary`)).toMatchObject({
        set_score: [1, 1],
        sets: [{ set_number: 1, score: [2, 4] }, { set_number: 2, score: [8, 2], partials: [[8, 0]] }],
        home_team: AURORA,
        away_team_abbr: "PAL",
      });
      expect((await ok(`/matches/${scouted.matchId}/scout/summary?scout_id=${scouted.fileIds[1]}`)).set_score).toEqual([1, 0]);
      expect(await ok(`/matches/${scouted.matchId}/scout/preview`)).toEqual({
        home_team: AURORA,
        away_team: COMO,
        home_team_abbr: "AUR",
        away_team_abbr: "PAL",
        competition: "Lega Nazionale",
        venue: "PalaAurora",
        referees: "Bianchi - Verdi",
        match_date: "2025-11-08",
      });
    });
  });

  describe("search", () => {
    it("reads list filters as repeated query keys", async () => {
      const path = `/matches/${scouted.matchId}/scout/actions/search`;
      expect(codes(await ok(`${path}?skills=attack&skills=service&team=away&player_numbers=13&player_numbers=14`))).toEqual([
        "a14 AH= z4>1",
        "a14 AQ# z4>1 b1 c:X5",
        "a13 SM# z1>1",
        "a13 SM+",
        "a13 SM!",
        "a14 AH= z4>5",
      ]);
      expect(await ok(path)).toHaveLength(23);
      expect(codes(await ok(`${path}?attack_type=x1`))).toEqual(["h3 AQ- z3>6 c:X1"]);
      expect(codes(await ok(`${path}?scout_id=${scouted.fileIds[1]}`))).toEqual(["h1 S#"]);
    });

    it("filters by rotation conditions sent as a JSON body", async () => {
      const answer = await send("POST", `/matches/${scouted.matchId}/scout/actions/search`, {
        skills: ["attack"],
        rotation_conditions: [{ team: "home", type: "setter_zone", player_num: 0, zone: 6 }],
      });
      expect(answer.status).toBe(200);
      expect(codes(answer.body.data)).toEqual(["h3 AQ- z3>6 c:X1", "a14 AH= z4>5"]);
    });

    it("reads empty, null and empty-list fields of a body as not chosen", async () => {
      const path = `/matches/${scouted.matchId}/scout`;
      const body = { team: "", phase: "", num_blockers: null, skills: [], attack_type: "", home_setter_zones: [], player_numbers: null, rotation_conditions: [] };
      const search = await send("POST", `${path}/actions/search`, body);
      expect(search.status, JSON.stringify(search.body)).toBe(200);
      expect(search.body.data).toHaveLength(23);
      const stats = await send("POST", `${path}/stats`, body);
      expect(stats.status).toBe(200);
      expect(stats.body.data.home.skills.attack.total).toBe(2);
    });

    it.each([
      ["GET", "?team=both", /^team: /],
      ["GET", "?skills%5B%5D=attack", "Unknown field skills[] in the query"],
      ["POST", { rotation_conditions: [{ team: "home", type: "setter_zone", zone: 9 }] }, "rotation_conditions.0.zone: must be 6 or less"],
      ["POST", { phase: "XX" }, /^phase: /],
    ] as const)("answers %s %j with 400 and a message", async (method, input, message) => {
      const path = `/matches/${scouted.matchId}/scout/actions/search`;
      const answer =
        method === "GET" ? await get(`${path}${input as string}`) : await send("POST", path, input);
      expect(answer.status).toBe(400);
      expect(answer.body.message).toMatch(message);
    });
  });

  describe("computed figures", () => {
    it("answers the match statistics, filtered by query keys or by a body with rotation conditions", async () => {
      const stats = await ok(`/matches/${scouted.matchId}/scout/stats`);
      expect(stats.home).toMatchObject({ team_name: AURORA, sideout_rate: 40, breakpoint_rate: 72.73 });
      expect(stats.home.skills.attack).toMatchObject({ total: 2, blocked: 1, efficiency: -50, blocked_rate: 50 });
      expect(stats.away.skills.service).toMatchObject({ total: 3, points: 1, efficiency: 66.67 });
      expect(Object.keys(stats.home.skills)).toEqual(["attack", "service", "reception", "block", "dig", "set", "free-ball"]);
      expect(Object.keys(stats.sets)).toEqual(["1", "2"]);
      expect(stats.sets["1"].home.rotations["1"]).toEqual({ sideout_rate: 0, breakpoint_rate: 50, point_diff: -2 });

      const filtered = await ok(`/matches/${scouted.matchId}/scout/stats?team=home&skills=attack&skills=reception`);
      expect(filtered.home.skills.reception.total).toBe(3);
      expect(filtered.home.skills.service.total).toBe(0);
      expect(filtered.away.skills.attack.total).toBe(0);

      const conditioned = await send("POST", `/matches/${scouted.matchId}/scout/stats`, {
        rotation_conditions: [{ team: "home", type: "player_in_zone", player_num: 9, zone: 1 }],
      });
      expect(conditioned.status).toBe(200);
      expect(conditioned.body.data.home.situations.total_rallies).toBe(4);
      expect(conditioned.body.data.home.skills.attack.total).toBe(1);

      const other = await ok(`/matches/${scouted.matchId}/scout/stats?scout_id=${scouted.fileIds[1]}`);
      expect(other.home.skills.service).toMatchObject({ total: 1, points: 1 });
    });

    it("answers the four running sequences and the attack chart", async () => {
      const base = `/matches/${scouted.matchId}/scout`;
      const [first] = await ok(`${base}/sets?scout_id=${scouted.fileIds[0]}`);
      const actionOf = (rally: number, index: number) => first.points[rally - 1].actions[index].id;

      const serves = await ok(`${base}/serve-sequence`);
      expect(serves.map((entry: { sequence_position: number }) => entry.sequence_position)).toEqual([1, 2, 1, 2, 3, 1]);
      expect(serves[1]).toEqual({
        action_id: actionOf(2, 0),
        cumulative: { total: 2, efficiency: 0.5, ace_pct: 0, positive_pct: 0.5, kill_pct: 0 },
        last_results: ["+", "-"],
        trend_arrow: "down",
        sequence_position: 2,
      });
      expect((await ok(`${base}/reception-sequence`)).map((entry: { action_id: string }) => entry.action_id)).toEqual([
        actionOf(1, 1),
        actionOf(2, 1),
        actionOf(3, 1),
        actionOf(4, 1),
        actionOf(5, 1),
      ]);
      expect((await ok(`${base}/attack-sequence`))[1]).toMatchObject({
        action_id: actionOf(2, 3),
        cumulative: { total: 2, kill_pct: 0.5, efficiency: 0 },
        trend_arrow: "up",
      });
      expect((await ok(`${base}/setter-sequence`)).map((entry: { action_id: string }) => entry.action_id)).toEqual([
        actionOf(2, 2),
        actionOf(4, 2),
        actionOf(5, 2),
      ]);

      const chart = await ok(`${base}/attack-chart`);
      expect(chart).toHaveLength(16);
      expect(chart[4]).toEqual({ point_id: first.points[4].id, home: { ra: -50, t: 0 }, away: { ra: 0, t: -100 } });
    });
  });

  describe("alignment offset", () => {
    it.each([
      ["the head coach of a team playing", "coach", 200],
      ["an assistant granted sync for the edition", "assistant", 200],
      ["a player of a team playing", "player", 403],
      ["a member of another team", "agent", 403],
      ["someone who cannot see the match", "newcomer", 404],
    ])("lets %s set it or not", async (_who, who, status) => {
      const [, second] = await ok(`/matches/${scouted.matchId}/scout/sets`);
      const answer = await send("PATCH", `/matches/scout/sets/${second.id}/offset`, { video_sync_offset: -71.25 }, who);
      expect(answer.status).toBe(status);
      if (status === 200) {
        expect(answer.body.data).toMatchObject({ id: second.id, set_number: 2, video_sync_offset: -71.25 });
      } else {
        expect(answer.body.message).toEqual(expect.any(String));
      }
    });

    it("stores the offset for that set only", async () => {
      const [first, second] = await ok(`/matches/${scouted.matchId}/scout/sets`);
      const answer = await send("PATCH", `/matches/scout/sets/${first.id}/offset`, { video_sync_offset: 72_000.5 });
      expect(answer.status).toBe(200);
      const sets = await ok(`/matches/${scouted.matchId}/scout/sets`);
      expect(sets.map((set: { video_sync_offset: number }) => set.video_sync_offset)).toEqual([72_000.5, second.video_sync_offset]);
    });

    it.each([
      [{}, "video_sync_offset is required"],
      [{ video_sync_offset: "12" }, "video_sync_offset must be a number"],
      [{ video_sync_offset: 90_000 }, "video_sync_offset: must be within a day"],
      [{ video_sync_offset: 1, set_number: 2 }, "Unknown field set_number in the request body"],
      [[12], "The request body must be a JSON object"],
    ])("refuses the body %j", async (body, message) => {
      const [first] = await ok(`/matches/${scouted.matchId}/scout/sets`);
      const answer = await send("PATCH", `/matches/scout/sets/${first.id}/offset`, body);
      expect(answer.status).toBe(400);
      expect(answer.body.message).toBe(message);
      expect((await ok(`/matches/scout/sets/${first.id}/points`)).length).toBe(6);
    });
  });

  describe("what is not there or not yours", () => {
    const ENDPOINTS = [
      "sets",
      "summary",
      "preview",
      "stats",
      "actions/search",
      "serve-sequence",
      "reception-sequence",
      "attack-sequence",
      "setter-sequence",
      "attack-chart",
    ];

    it.each([
      ["an unknown match", () => "f0000000-0000-4000-a000-000000000000", "", "Match not found"],
      ["a match without scout files", () => unscouted, "", "This match has no scout data"],
      ["a match whose file is still processing", () => processing, "", "This match has no scout data"],
      ["another match's scout file", () => scouted.matchId, "?scout_id=x", "Scout file not found"],
      ["someone else's private match", () => privateMatch.matchId, "", "Match not found"],
    ])("answers 404 for %s on every match endpoint", async (_case, matchId, query, message) => {
      for (const endpoint of ENDPOINTS) {
        const answer = await get(`/matches/${matchId()}/scout/${endpoint}${query}`);
        expect(answer.status, endpoint).toBe(404);
        expect(answer.body).toEqual({ message });
      }
    });

    it("does not let a file of another match stand in for this match's", async () => {
      const answer = await get(`/matches/${scouted.matchId}/scout/sets?scout_id=${privateMatch.fileIds[0]}`, "analyst");
      expect(answer.status).toBe(404);
      expect(answer.body).toEqual({ message: "Scout file not found" });
    });

    it("hides the sets and points of a match from people who cannot see it", async () => {
      const [set] = await ok(`/matches/${privateMatch.matchId}/scout/sets?scout_id=${privateMatch.fileIds[0]}`, "analyst");
      const pointId = set.points[0].id;
      const paths = [`/matches/scout/sets/${set.id}/points`, `/matches/scout/sets/${set.id}/actions`, `/matches/scout/points/${pointId}/actions`];
      for (const path of paths) {
        expect((await get(path, "analyst")).status, path).toBe(200);
        const hidden = await get(path, "coach");
        expect(hidden.status, path).toBe(404);
        expect(hidden.body.message).toMatch(/^(Set|Point) not found$/);
      }
      const patch = await send("PATCH", `/matches/scout/sets/${set.id}/offset`, { video_sync_offset: 3 }, "coach");
      expect(patch.status).toBe(404);
      expect((await send("PATCH", `/matches/scout/sets/${set.id}/offset`, { video_sync_offset: 3 }, "analyst")).status).toBe(200);
    });

    it.each([
      ["/matches/scout/sets/nope/points", "Set not found"],
      ["/matches/scout/sets/nope/actions", "Set not found"],
      ["/matches/scout/points/nope/actions", "Point not found"],
    ])("answers 404 for %s", async (path, message) => {
      const answer = await get(path);
      expect(answer.status).toBe(404);
      expect(answer.body).toEqual({ message });
    });

    it("asks for a signed-in caller", async () => {
      const answer = await api(server, `/api/v1/matches/${scouted.matchId}/scout/sets`);
      expect(answer.status).toBe(401);
    });
  });

  it("answers every scout endpoint for every parsed demo scout file", async () => {
    expect(demoFiles.length).toBeGreaterThan(0);
    for (const file of demoFiles) {
      const who = file.owner ? file.owner.split("@")[0]! : "superadmin";
      const base = `/matches/${file.match_id}/scout`;
      const query = `?scout_id=${file.file_id}`;
      const sets = await ok(`${base}/sets${query}`, who);
      expect(sets.length, file.file_id).toBeGreaterThan(0);
      const points: { id: string; actions: ActionBody[] }[] = sets.flatMap((set: { points: unknown[] }) => set.points);
      const actions = points.flatMap((point) => point.actions);
      const ofSkill = (skill: string) => actions.filter((action) => action.skill === skill).length;
      const firstSetActions = sets[0].points.flatMap((point: { actions: ActionBody[] }) => point.actions);
      expect(await ok(`/matches/scout/sets/${sets[0].id}/actions`, who)).toEqual(firstSetActions);
      expect(await ok(`/matches/scout/sets/${sets[0].id}/points`, who)).toHaveLength(sets[0].points.length);
      expect(await ok(`/matches/scout/points/${points[0]!.id}/actions`, who)).toEqual(points[0]!.actions);
      expect(await ok(`${base}/actions/search${query}`, who)).toHaveLength(actions.length);

      const stats = await ok(`${base}/stats${query}`, who);
      const touches = (side: "home" | "away") =>
        Object.values(stats[side].skills as Record<string, { total: number }>).reduce((sum, skill) => sum + skill.total, 0);
      expect(touches("home") + touches("away")).toBe(actions.length);
      expect(await ok(`${base}/attack-chart${query}`, who)).toHaveLength(points.length);
      expect(await ok(`${base}/serve-sequence${query}`, who)).toHaveLength(ofSkill("service"));
      expect(await ok(`${base}/reception-sequence${query}`, who)).toHaveLength(ofSkill("reception"));
      expect(await ok(`${base}/attack-sequence${query}`, who)).toHaveLength(ofSkill("attack"));
      expect((await ok(`${base}/setter-sequence${query}`, who)).length).toBeLessThanOrEqual(ofSkill("set"));
      expect((await ok(`${base}/summary${query}`, who)).sets).toHaveLength(sets.length);
      expect(await ok(`${base}/preview${query}`, who)).toHaveProperty("home_team");
    }
  });
});

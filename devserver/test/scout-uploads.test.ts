import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { type Db, openDatabase } from "../src/db/connection.js";
import { seed, stableId } from "../src/demo/seed.js";
import { getMatchDetail } from "../src/domain/matches.js";
import { deleteScoutFile } from "../src/domain/match-media.js";
import { receiveScoutUpload } from "../src/domain/scout-uploads.js";
import { demoScoutFile } from "./support/demo-scout-file.js";
import { api, mint, type RunningServer, sleep, startServer } from "./support/server.js";

const FIXTURES = resolve(import.meta.dirname, "fixtures", "dvw");
const match = (slug: string) => stableId(`match:${slug}`);
const team = (slug: string) => stableId(`team:${slug}`);

/** A scout file whose only rallies line is one the parser cannot use, at line 7. */
const ONLY_BAD_RALLIES = Buffer.from(
  [
    "[3DATAVOLLEYSCOUT]",
    "FILEFORMAT: 2.0",
    "[3TEAMS]",
    "HOM;Home Club;0;;;",
    "AWY;Away Club;0;;;",
    "[3SCOUT]",
    "a21XM#;;;;;;;18.02.30;1;1;1;;;;4;5;6;7;8;9;21;22;23;24;25;26;",
    "",
  ].join("\r\n"),
  "latin1",
);

function isUtf8(bytes: Buffer): boolean {
  try {
    new TextDecoder("utf-8", { fatal: true }).decode(bytes);
    return true;
  } catch {
    return false;
  }
}

describe("scout file uploads", () => {
  let server: RunningServer;
  const tokens: Record<string, string> = {};
  const detail = async (slug: string) => (await api(server, `/api/v1/matches/${match(slug)}`, { token: tokens.trusted })).body.data;
  const storedScouts = (slug: string) => {
    const folder = join(server.dataDir, "store", "scouts", match(slug));
    return existsSync(folder) ? readdirSync(folder) : [];
  };

  const upload = async (local: string, slug: string, bytes: Buffer | null, fileName = "match.dvw", field = "scout_file") => {
    const form = new FormData();
    if (bytes) form.append(field, new Blob([new Uint8Array(bytes)]), fileName);
    const response = await fetch(`${server.url}/api/v1/matches/${match(slug)}/upload-scout`, {
      method: "POST",
      body: form,
      headers: { Authorization: `Bearer ${tokens[local]}` },
    });
    return { status: response.status, body: (await response.json()) as any };
  };

  const rawForm = (contentType: string, body: string) =>
    api(server, `/api/v1/matches/${match("2526-sf")}/upload-scout`, { method: "POST", token: tokens.coach, body, headers: { "Content-Type": contentType } });

  /** Polls the match until its scout analysis is no longer processing; answers every state seen on the way. */
  const settled = async (slug: string) => {
    const seen: string[] = [];
    for (let i = 0; i < 200; i++) {
      const current = await detail(slug);
      seen.push(current.json_status);
      if (current.json_status !== "processing") return { match: current, seen };
      await sleep(25);
    }
    throw new Error(`${slug} stayed processing`);
  };

  beforeAll(async () => {
    server = await startServer();
    for (const local of ["coach", "scout", "player", "trusted"]) tokens[local] = mint(server, local).access_token;
  });
  afterAll(async () => {
    await server.stop();
  });

  it("answers the file's address and how its teams compare, then reads and aggregates it in the background", async () => {
    const bytes = demoScoutFile(["aurora-milano", "Volley Aurora Milano"], ["vesuvio-napoli", "Vesuvio Napoli Pallavolo"], "r9");
    expect(await detail("2526-r9")).toMatchObject({ json_status: "missing", scout_count: 0 });

    const answer = await upload("coach", "2526-r9", bytes, "round 9.dvw");
    expect(answer.status, JSON.stringify(answer.body)).toBe(200);
    expect(answer.body.data.validation).toEqual({
      matched: true,
      status: "ok",
      scout_home: "Volley Aurora Milano",
      scout_away: "Vesuvio Napoli Pallavolo",
      target_home: "Volley Aurora Milano",
      target_away: "Vesuvio Napoli Pallavolo",
    });
    const stored = await fetch(answer.body.data.scout_url);
    expect(stored.status).toBe(200);
    expect(Buffer.from(await stored.arrayBuffer()).equals(bytes)).toBe(true);

    const { match: after, seen } = await settled("2526-r9");
    // Whatever was seen before the reading ran was "processing", never "missing".
    expect(seen.slice(0, -1).every((status) => status === "processing")).toBe(true);
    expect(after).toMatchObject({ json_status: "available", aggregated: true, scout_count: 1, scouts_needing_attention: 0 });
    expect(after.scouts).toEqual([
      expect.objectContaining({
        is_primary: true,
        status: "parsed",
        file_name: "round 9.dvw",
        team_match_status: "ok",
        uploaded_by_user_id: stableId("user:coach"),
        uploaded_by_team_id: team("aurora-milano"),
      }),
    ]);
    expect(after.scout_summary.set_score).toEqual([expect.any(Number), expect.any(Number)]);
  });

  it.each([
    {
      name: "a file with home and away crossed",
      local: "coach",
      slug: "2526-sf",
      file: demoScoutFile(["lago-como", "Pallavolo Lago Como"], ["aurora-milano", "Volley Aurora Milano"], "sf"),
      validation: { matched: true, status: "swapped", scout_home: "Pallavolo Lago Como", scout_away: "Volley Aurora Milano" },
      after: { aggregated: true, scouts_needing_attention: 0 },
    },
    {
      name: "a file of two other teams",
      local: "trusted",
      slug: "2526-r10",
      file: demoScoutFile(["aurora-milano", "Volley Aurora Milano"], ["vesuvio-napoli", "Vesuvio Napoli Pallavolo"], "r10"),
      validation: { matched: false, status: "mismatch", scout_home: "Volley Aurora Milano", scout_away: "Vesuvio Napoli Pallavolo" },
      after: { aggregated: false, scouts_needing_attention: 1 },
    },
    {
      name: "a file whose teams are nobody known",
      local: "scout",
      slug: "2526-r11",
      file: demoScoutFile(["lago-como", "Somebody"], ["vesuvio-napoli", "Nobody"], "r11"),
      validation: { matched: false, status: "unknown", scout_home: "Somebody", scout_away: "Nobody" },
      after: { aggregated: false, scouts_needing_attention: 1 },
    },
  ])("tells about $name, and leaves it out of analytics unless its teams are the fixture's", async ({ local, slug, file, validation, after }) => {
    const fixture = await detail(slug);
    const answer = await upload(local, slug, file);
    expect(answer.status, JSON.stringify(answer.body)).toBe(200);
    expect(answer.body.data.validation).toEqual({ ...validation, target_home: fixture.home_team_name, target_away: fixture.away_team_name });
    expect((await settled(slug)).match).toMatchObject({ json_status: "available", ...after });
  });

  it.each([
    ["an empty file", () => readFileSync(join(FIXTURES, "empty.dvw")), "line 1: The file is empty"],
    ["bytes that are no scout file", () => readFileSync(join(FIXTURES, "noise.dvw")), "line 1: This is not a DataVolley scout file"],
    ["a file whose rallies cannot be read", () => ONLY_BAD_RALLIES, 'line 7: Unknown skill letter "X"'],
  ])("refuses %s with 422 naming the first bad line, keeping nothing", async (_name, bytes, message) => {
    const before = storedScouts("2526-r6");
    const answer = await upload("coach", "2526-r6", bytes());
    expect(answer.status).toBe(422);
    expect(answer.body.message).toContain(message);
    expect(storedScouts("2526-r6")).toEqual(before);
    expect(await detail("2526-r6")).toMatchObject({ json_status: "missing", scout_count: 0 });
  });

  it.each([
    {
      name: "names edited to accented Italian and Spanish ones",
      bytes: () => demoScoutFile(["aurora-milano", "Città di Castello"], ["lago-como", "Pérez Volley Alcañiz"], "accents"),
      home: "Città di Castello",
      away: "Pérez Volley Alcañiz",
    },
    {
      name: "a French and Portuguese file",
      bytes: () => readFileSync(join(FIXTURES, "western-1252.dvw")),
      home: "USC Münster",
      away: "Señora Volley São Paulo",
    },
  ])("keeps the team names of a file written in Windows-1252 intact: $name", async ({ bytes, home, away }) => {
    const file = bytes();
    // Single bytes for the accented letters, so the file is no UTF-8.
    expect(isUtf8(file)).toBe(false);
    const answer = await upload("coach", "2526-friendly", file, "partita è finita.dvw");
    expect(answer.status, JSON.stringify(answer.body)).toBe(200);
    expect(answer.body.data.validation).toMatchObject({ scout_home: home, scout_away: away });
    await settled("2526-friendly");
    const files = (await detail("2526-friendly")).scouts as { scout_home_name: string; scout_away_name: string; file_name: string }[];
    expect(files).toContainEqual(expect.objectContaining({ scout_home_name: home, scout_away_name: away, file_name: "partita è finita.dvw" }));
  });

  it.each([
    ["no scout_file field", () => upload("coach", "2526-sf", Buffer.from("x"), "x.dvw", "other"), 400, "scout_file is required: send the file as multipart/form-data"],
    ["a JSON body", () => api(server, `/api/v1/matches/${match("2526-sf")}/upload-scout`, { method: "POST", token: tokens.coach, json: {} }), 400, "scout_file is required: send the file as multipart/form-data"],
    ["a form cut off before its end", () => rawForm("multipart/form-data; boundary=cut", '--cut\r\nContent-Disposition: form-data; name="scout_file"; filename="a.dvw"\r\n\r\nabc'), 400, "The form data could not be read"],
    ["a form without a boundary", () => rawForm("multipart/form-data", "--x--"), 400, "The form data has no boundary"],
    ["a user without upload rights", () => upload("player", "2526-sf", Buffer.from("x")), 403, "You are not allowed to upload files to this match"],
  ])("refuses %s", async (_name, send, status, message) => {
    const answer = await send();
    expect(answer.status).toBe(status);
    expect(answer.body).toEqual({ message });
  });
});

describe("reading an uploaded scout file in the background", () => {
  let dataDir: string;
  let db: Db;
  const jobs: (() => void | Promise<void>)[] = [];
  const queue = { add: (_name: string, job: () => void | Promise<void>) => void jobs.push(job) };
  const runJobs = async () => {
    while (jobs.length > 0) await jobs.shift()!();
  };
  const receive = (slug: string) =>
    receiveScoutUpload(
      db,
      dataDir,
      {
        matchId: match(slug),
        userId: stableId("user:coach"),
        fileName: "r9.dvw",
        bytes: demoScoutFile(["aurora-milano", "Volley Aurora Milano"], ["vesuvio-napoli", "Vesuvio Napoli Pallavolo"], slug),
      },
      queue,
      "http://127.0.0.1:1",
    );

  beforeAll(() => {
    dataDir = mkdtempSync(join(tmpdir(), "rs-scout-upload-"));
    db = openDatabase(dataDir);
    seed(db, dataDir);
  });
  afterAll(() => {
    db.close();
    rmSync(dataDir, { recursive: true, force: true });
  });

  it("shows the match as processing until the job has run, then available and aggregated", async () => {
    receive("2526-r9");
    expect(jobs).toHaveLength(1);
    const waiting = getMatchDetail(db, match("2526-r9"), "")!;
    expect(waiting.json_status).toBe("processing");
    expect(waiting.scouts).toEqual([expect.objectContaining({ status: "processing", is_primary: false })]);

    await runJobs();
    const read = getMatchDetail(db, match("2526-r9"), "")!;
    expect(read).toMatchObject({ json_status: "available", aggregated: true });
    expect(read.scouts).toEqual([expect.objectContaining({ status: "parsed", is_primary: true })]);
  });

  it("skips the reading of a file deleted before its job ran", async () => {
    receive("2526-sf");
    const [waiting] = getMatchDetail(db, match("2526-sf"), "")!.scouts;
    deleteScoutFile(db, dataDir, match("2526-sf"), waiting!.id);
    await runJobs();
    expect(getMatchDetail(db, match("2526-sf"), "")).toMatchObject({ json_status: "missing", scout_count: 0, scouts: [] });
    expect((db.prepare("SELECT COUNT(*) AS n FROM scout_sets WHERE scout_file_id = ?").get(waiting!.id) as { n: number }).n).toBe(0);
  });
});

import { randomUUID } from "node:crypto";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { dirname } from "node:path";
import type { Db } from "../db/connection.js";
import { storeDir } from "../objects/layout.js";
import { objectPath } from "../objects/paths.js";
import { parseDvw } from "../scout/dvw/parse.js";
import { abbreviationOf } from "../scout/header.js";
import type { ParsedScout, ScoutTeam } from "../scout/model.js";
import { storeParsedScout } from "./scout-store.js";
import { aggregateScoutFile } from "./aggregation.js";
import { refreshAgreement } from "./scout-agreement.js";
import { resolveTeamName, teamMatchStatus } from "./team-match.js";
import type { TeamMatchStatus } from "./match-records.js";

export interface NewScoutFile {
  matchId: string;
  bytes: Uint8Array;
  fileName: string;
  uploadedByUserId: string | null;
  uploadedByTeamId: string | null;
  /** Make this file the primary one even when the match already has one. */
  makePrimary?: boolean;
}

export interface AttachedScoutFile {
  id: string;
  status: "parsed" | "failed";
  is_primary: boolean;
  team_match_status: TeamMatchStatus | null;
}

interface Fixture {
  home_team_id: string | null;
  away_team_id: string | null;
  is_private: number;
}

const nameOf = (team: ScoutTeam) => (team.name.trim() === "" ? null : team.name.trim());

/** A file with nothing to analyse and lines that could not be read is no scout at all. */
export function unusable(parsed: ParsedScout): boolean {
  return parsed.points.length === 0 && parsed.issues.length > 0;
}

/** Private matches have no scheduled teams to compare with, so their files carry no status. */
function statusFor(db: Db, fixture: Fixture, parsed: ParsedScout): TeamMatchStatus | null {
  if (fixture.is_private === 1) return null;
  return teamMatchStatus(
    { home: fixture.home_team_id, away: fixture.away_team_id },
    { home: resolveTeamName(db, parsed.header.home.name), away: resolveTeamName(db, parsed.header.away.name) },
  );
}

export function scoutObjectKey(matchId: string, scoutFileId: string): string {
  return `scouts/${matchId}/${scoutFileId}.dvw`;
}

/** A file that is stored and listed, but whose content has not gone into the match yet. */
export interface RecordedScoutFile {
  id: string;
  key: string;
  status: "processing" | "failed";
  team_match_status: TeamMatchStatus | null;
  scout_home_name: string | null;
  scout_away_name: string | null;
}

function fixtureOf(db: Db, matchId: string): Fixture {
  const fixture = db.prepare("SELECT home_team_id, away_team_id, is_private FROM matches WHERE id = ?").get(matchId) as
    | Fixture
    | undefined;
  if (!fixture) throw new Error(`no match ${matchId}`);
  return fixture;
}

/**
 * Stores a file's bytes and lists it with what its header says: its teams, how they compare with
 * the fixture's, who scouted it. A usable file is left "processing" for `finishScoutFile`; an
 * unusable one is kept as "failed", for its uploader to see what was wrong.
 */
export function recordScoutFile(db: Db, dataDir: string, input: NewScoutFile, parsed: ParsedScout): RecordedScoutFile {
  const fixture = fixtureOf(db, input.matchId);
  const id = randomUUID();
  const key = scoutObjectKey(input.matchId, id);
  const file = objectPath(storeDir(dataDir), key);
  mkdirSync(dirname(file), { recursive: true });
  writeFileSync(file, input.bytes);

  const status = unusable(parsed) ? "failed" : "processing";
  const teamStatus = statusFor(db, fixture, parsed);
  try {
    db.prepare(
      `INSERT INTO scout_files (id, match_id, object_key, file_name, is_primary, status, encoding, issues_json, header_json,
                                scout_home_name, scout_away_name, home_team_abbr, away_team_abbr, team_match_status,
                                uploaded_by_team_id, uploaded_by_user_id, scouted_by, parsed_at, created_at)
       VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?)`,
    ).run(
      id,
      input.matchId,
      key,
      input.fileName,
      status,
      parsed.encoding,
      JSON.stringify(parsed.issues),
      JSON.stringify(parsed.header),
      nameOf(parsed.header.home),
      nameOf(parsed.header.away),
      nameOf(parsed.header.home) && abbreviationOf(parsed.header.home.code, parsed.header.home.name),
      nameOf(parsed.header.away) && abbreviationOf(parsed.header.away.code, parsed.header.away.name),
      teamStatus,
      input.uploadedByTeamId,
      input.uploadedByUserId,
      parsed.header.scouted_by,
      new Date().toISOString(),
    );
  } catch (error) {
    rmSync(file, { force: true });
    throw error;
  }
  return {
    id,
    key,
    status,
    team_match_status: teamStatus,
    scout_home_name: nameOf(parsed.header.home),
    scout_away_name: nameOf(parsed.header.away),
  };
}

/**
 * Puts a recorded file's content into the match: its sets, points and touches, and when it is the
 * match's first usable file (or asked to be), the primary file, aggregated into edition analytics
 * unless its teams need a person's eye. Undefined when the file is gone or no longer waiting,
 * which a queued reading meets when someone deleted the file first.
 */
export function finishScoutFile(
  db: Db,
  scoutFileId: string,
  parsed: ParsedScout,
  options: { makePrimary?: boolean } = {},
): AttachedScoutFile | undefined {
  return db.transaction((): AttachedScoutFile | undefined => {
    const row = db.prepare("SELECT match_id, status, team_match_status FROM scout_files WHERE id = ?").get(scoutFileId) as
      | { match_id: string; status: string; team_match_status: TeamMatchStatus | null }
      | undefined;
    if (!row || row.status !== "processing") return undefined;
    storeParsedScout(db, scoutFileId, parsed);
    db.prepare("UPDATE scout_files SET status = 'parsed', parsed_at = ? WHERE id = ?").run(new Date().toISOString(), scoutFileId);
    const hasPrimary = db.prepare("SELECT 1 FROM scout_files WHERE match_id = ? AND is_primary = 1").get(row.match_id) !== undefined;
    const primary = options.makePrimary === true || !hasPrimary;
    if (primary) {
      makePrimary(db, row.match_id, scoutFileId);
      aggregateScoutFile(db, scoutFileId);
    }
    refreshAgreement(db, row.match_id);
    return { id: scoutFileId, status: "parsed", is_primary: primary, team_match_status: row.team_match_status };
  })();
}

/**
 * Stores an uploaded scout file and its parsed content in one go. The first usable file of a
 * match becomes its primary one and goes straight into analytics unless its teams need a person's eye.
 */
export function attachScoutFile(db: Db, dataDir: string, input: NewScoutFile): AttachedScoutFile {
  const parsed = parseDvw(input.bytes);
  let recorded: RecordedScoutFile | undefined;
  try {
    // Taken as a writer from the start: a transaction that reads first and writes later fails
    // outright when another connection (a command-line tool on the same folder) wrote between.
    return db
      .transaction((): AttachedScoutFile => {
        recorded = recordScoutFile(db, dataDir, input, parsed);
        if (recorded.status === "failed") {
          return { id: recorded.id, status: "failed", is_primary: false, team_match_status: recorded.team_match_status };
        }
        return finishScoutFile(db, recorded.id, parsed, { makePrimary: input.makePrimary })!;
      })
      .immediate();
  } catch (error) {
    if (recorded) rmSync(objectPath(storeDir(dataDir), recorded.key), { force: true });
    throw error;
  }
}

/** Only one primary file per match: the flag moves, it is never shared. */
export function makePrimary(db: Db, matchId: string, scoutFileId: string): void {
  db.prepare("UPDATE scout_files SET is_primary = 0 WHERE match_id = ? AND id <> ?").run(matchId, scoutFileId);
  db.prepare("UPDATE scout_files SET is_primary = 1 WHERE id = ? AND match_id = ?").run(scoutFileId, matchId);
}

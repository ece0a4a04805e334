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
function unusable(parsed: ParsedScout): boolean {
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

/**
 * Stores an uploaded scout file and its parsed content. The first usable file of a match becomes
 * its primary one and goes straight into analytics unless its teams need a person's eye.
 */
export function attachScoutFile(db: Db, dataDir: string, input: NewScoutFile): AttachedScoutFile {
  const fixture = db.prepare("SELECT home_team_id, away_team_id, is_private FROM matches WHERE id = ?").get(input.matchId) as
    | Fixture
    | undefined;
  if (!fixture) throw new Error(`no match ${input.matchId}`);

  const id = randomUUID();
  const key = scoutObjectKey(input.matchId, id);
  const file = objectPath(storeDir(dataDir), key);
  mkdirSync(dirname(file), { recursive: true });
  writeFileSync(file, input.bytes);

  const parsed = parseDvw(input.bytes);
  const failed = unusable(parsed);
  const status = statusFor(db, fixture, parsed);
  const now = new Date().toISOString();
  try {
    return db.transaction((): AttachedScoutFile => {
      db.prepare(
        `INSERT INTO scout_files (id, match_id, object_key, file_name, is_primary, status, encoding, issues_json, header_json,
                                  scout_home_name, scout_away_name, home_team_abbr, away_team_abbr, team_match_status,
                                  uploaded_by_team_id, uploaded_by_user_id, scouted_by, parsed_at, created_at)
         VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      ).run(
        id,
        input.matchId,
        key,
        input.fileName,
        failed ? "failed" : "parsed",
        parsed.encoding,
        JSON.stringify(parsed.issues),
        JSON.stringify(parsed.header),
        nameOf(parsed.header.home),
        nameOf(parsed.header.away),
        nameOf(parsed.header.home) && abbreviationOf(parsed.header.home.code, parsed.header.home.name),
        nameOf(parsed.header.away) && abbreviationOf(parsed.header.away.code, parsed.header.away.name),
        status,
        input.uploadedByTeamId,
        input.uploadedByUserId,
        parsed.header.scouted_by,
        failed ? null : now,
        now,
      );
      if (failed) return { id, status: "failed", is_primary: false, team_match_status: status };

      storeParsedScout(db, id, parsed);
      const hasPrimary = db.prepare("SELECT 1 FROM scout_files WHERE match_id = ? AND is_primary = 1").get(input.matchId) !== undefined;
      const primary = input.makePrimary === true || !hasPrimary;
      if (primary) {
        makePrimary(db, input.matchId, id);
        aggregateScoutFile(db, id);
      }
      refreshAgreement(db, input.matchId);
      return { id, status: "parsed", is_primary: primary, team_match_status: status };
    })();
  } catch (error) {
    rmSync(file, { force: true });
    throw error;
  }
}

/** Only one primary file per match: the flag moves, it is never shared. */
export function makePrimary(db: Db, matchId: string, scoutFileId: string): void {
  db.prepare("UPDATE scout_files SET is_primary = 0 WHERE match_id = ? AND id <> ?").run(matchId, scoutFileId);
  db.prepare("UPDATE scout_files SET is_primary = 1 WHERE id = ? AND match_id = ?").run(scoutFileId, matchId);
}

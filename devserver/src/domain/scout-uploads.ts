import type { Db } from "../db/connection.js";
import { unprocessable } from "../http/errors.js";
import { parseDvw } from "../scout/dvw/parse.js";
import type { JobQueue } from "./background-jobs.js";
import { objectUrl, type TeamMatchStatus } from "./match-records.js";
import { finishScoutFile, recordScoutFile, unusable } from "./scout-files.js";

/** How the file's teams compare with the fixture's, answered with the upload. */
export interface ScoutValidation {
  matched: boolean;
  /** Absent for a private match, which has no scheduled teams to compare with. */
  status: TeamMatchStatus | null;
  scout_home: string | null;
  scout_away: string | null;
  target_home: string | null;
  target_away: string | null;
}

export interface ScoutUpload {
  scout_url: string;
  validation: ScoutValidation;
}

export interface ScoutUploadInput {
  matchId: string;
  userId: string;
  fileName: string;
  bytes: Uint8Array;
}

/** Statuses where the file's teams are the fixture's, whichever side each scout put at home. */
const MATCHED: readonly (TeamMatchStatus | null)[] = ["ok", "swapped", null];

/** The uploader's team in the match's edition, preferring one of the two teams that played. */
function uploaderTeam(db: Db, userId: string, matchId: string): string | null {
  const row = db
    .prepare(
      `SELECT ms.team_id FROM memberships ms JOIN matches m ON m.edition_id = ms.edition_id
        WHERE ms.user_id = ? AND m.id = ? AND ms.team_id IS NOT NULL
        ORDER BY ms.team_id IN (m.home_team_id, m.away_team_id) DESC, ms.created_at
        LIMIT 1`,
    )
    .get(userId, matchId) as { team_id: string } | undefined;
  return row?.team_id ?? null;
}

function scheduledTeams(db: Db, matchId: string): { home: string | null; away: string | null } {
  const row = db.prepare("SELECT home_team_name, away_team_name FROM matches WHERE id = ?").get(matchId) as {
    home_team_name: string;
    away_team_name: string;
  };
  return { home: row.home_team_name || null, away: row.away_team_name || null };
}

/**
 * Takes an uploaded scout file: it is read at once, so a file that cannot be used is refused with
 * the first line that went wrong, and the answer can tell whether its teams are the fixture's.
 * Storing its rallies and aggregating it is left to a background job; until that runs the file
 * shows as processing.
 */
export function receiveScoutUpload(db: Db, dataDir: string, input: ScoutUploadInput, jobs: JobQueue, baseUrl: string): ScoutUpload {
  const parsed = parseDvw(input.bytes);
  if (unusable(parsed)) {
    const first = parsed.issues[0]!;
    throw unprocessable(`This scout file cannot be read: line ${first.line}: ${first.message}`);
  }
  const recorded = recordScoutFile(
    db,
    dataDir,
    {
      matchId: input.matchId,
      bytes: input.bytes,
      fileName: input.fileName,
      uploadedByUserId: input.userId,
      uploadedByTeamId: uploaderTeam(db, input.userId, input.matchId),
    },
    parsed,
  );
  jobs.add(`reading scout file ${recorded.id}`, () => {
    finishScoutFile(db, recorded.id, parsed);
  });
  const target = scheduledTeams(db, input.matchId);
  return {
    scout_url: objectUrl(baseUrl, recorded.key),
    validation: {
      matched: MATCHED.includes(recorded.team_match_status),
      status: recorded.team_match_status,
      scout_home: recorded.scout_home_name,
      scout_away: recorded.scout_away_name,
      target_home: target.home,
      target_away: target.away,
    },
  };
}

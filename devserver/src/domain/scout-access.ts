import type { Db } from "../db/connection.js";
import { badRequest, MATCH_NOT_FOUND, notFound } from "../http/errors.js";
import type { Viewer } from "./competitions.js";
import { matchVisibleTo } from "./match-access.js";

/** A parsed scout file the viewer may read. */
export interface ScoutFileRef {
  id: string;
  matchId: string;
  headerJson: string | null;
}

/**
 * The `scout_id` query parameter: which of the match's files to read; absent means the primary
 * one. Other query keys belong to the caller.
 */
export function scoutIdOf(query: unknown): string | undefined {
  const value = (query as Record<string, unknown> | undefined)?.scout_id;
  if (value === undefined || value === "") return undefined;
  if (typeof value !== "string") throw badRequest("scout_id may be given only once");
  return value;
}

function visibleMatch(db: Db, viewer: Viewer, matchId: string): void {
  // Someone else's private match answers exactly like a match that does not exist.
  if (!matchVisibleTo(db, viewer, matchId)) throw notFound(MATCH_NOT_FOUND);
}

/** The chosen (else the primary) scout file of a match, once it parsed. */
export function scoutFileOf(db: Db, viewer: Viewer, matchId: string, scoutId: string | undefined): ScoutFileRef {
  visibleMatch(db, viewer, matchId);
  const row = (
    scoutId === undefined
      ? db.prepare("SELECT id, status, header_json FROM scout_files WHERE match_id = ? AND is_primary = 1").get(matchId)
      : db.prepare("SELECT id, status, header_json FROM scout_files WHERE match_id = ? AND id = ?").get(matchId, scoutId)
  ) as { id: string; status: string; header_json: string | null } | undefined;
  if (!row) throw notFound(scoutId === undefined ? "This match has no scout data" : "Scout file not found");
  if (row.status === "processing") throw notFound("This scout file is still being processed");
  if (row.status !== "parsed") throw notFound("This scout file could not be read");
  return { id: row.id, matchId, headerJson: row.header_json };
}

export interface SetRef {
  setId: string;
  scoutFileId: string;
  matchId: string;
}

export function setInView(db: Db, viewer: Viewer, setId: string): SetRef {
  const row = db
    .prepare("SELECT s.scout_file_id, f.match_id FROM scout_sets s JOIN scout_files f ON f.id = s.scout_file_id WHERE s.id = ?")
    .get(setId) as { scout_file_id: string; match_id: string } | undefined;
  if (!row || !matchVisibleTo(db, viewer, row.match_id)) throw notFound("Set not found");
  return { setId, scoutFileId: row.scout_file_id, matchId: row.match_id };
}

export function pointInView(db: Db, viewer: Viewer, pointId: string): { pointId: string; matchId: string } {
  const row = db
    .prepare(
      `SELECT f.match_id FROM scout_points p
         JOIN scout_sets s ON s.id = p.set_id
         JOIN scout_files f ON f.id = s.scout_file_id
        WHERE p.id = ?`,
    )
    .get(pointId) as { match_id: string } | undefined;
  if (!row || !matchVisibleTo(db, viewer, row.match_id)) throw notFound("Point not found");
  return { pointId, matchId: row.match_id };
}

import { existsSync } from "node:fs";
import type { Db } from "../db/connection.js";
import { conflict, MATCH_NOT_FOUND, notFound } from "../http/errors.js";
import { storeDir } from "../objects/layout.js";
import { objectPath } from "../objects/paths.js";
import type { Viewer } from "./competitions.js";
import { matchVisibleTo } from "./match-access.js";
import { VIDEO_KEY_SQL } from "./match-records.js";

export const NO_VIDEO = "This match has no video to cut clips from.";
export const VIDEO_FILE_MISSING = "This match's video file is missing from the store, so no clips can be cut from it.";
export const ACTION_NOT_FOUND = "Action not found";

/** The stored file behind the match's `video_url`, or undefined when the match has no video. */
function videoFileOf(db: Db, dataDir: string, matchId: string): string | undefined {
  const row = db.prepare(`SELECT ${VIDEO_KEY_SQL} AS video_key FROM matches m WHERE m.id = ?`).get(matchId) as
    | { video_key: string | null }
    | undefined;
  return row?.video_key ? objectPath(storeDir(dataDir), row.video_key) : undefined;
}

/** Whether every id names a scouted action of one of the match's scout files. */
function actionsOfMatch(db: Db, matchId: string, actionIds: readonly string[]): boolean {
  const wanted = [...new Set(actionIds)];
  const { found } = db
    .prepare(
      `SELECT COUNT(*) AS found FROM scout_actions a JOIN scout_files f ON f.id = a.scout_file_id
        WHERE f.match_id = ? AND a.id IN (SELECT value FROM json_each(?))`,
    )
    .get(matchId, JSON.stringify(wanted)) as { found: number };
  return found === wanted.length;
}

/**
 * The video file clips of these actions are cut from. The caller must be allowed to read the
 * match's scout data (the rule of its actions' own routes); the path comes from the store's own
 * layout, never from the request.
 */
export function clipSourceOf(db: Db, dataDir: string, viewer: Viewer, matchId: string, actionIds: readonly string[]): string {
  // Someone else's private match answers exactly like a match that does not exist.
  if (!matchVisibleTo(db, viewer, matchId)) throw notFound(MATCH_NOT_FOUND);
  const video = videoFileOf(db, dataDir, matchId);
  if (!video) throw conflict(NO_VIDEO);
  if (!actionsOfMatch(db, matchId, actionIds)) throw notFound(ACTION_NOT_FOUND);
  if (!existsSync(video)) throw conflict(VIDEO_FILE_MISSING);
  return video;
}

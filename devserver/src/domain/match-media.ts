import type { Db } from "../db/connection.js";
import { type AggregationResult, aggregateScoutFile } from "./aggregation.js";
import { refreshAgreement } from "./scout-agreement.js";
import { makePrimary } from "./scout-files.js";
import { releaseObjects } from "./stored-objects.js";

export function hasVideo(db: Db, matchId: string, videoId: string): boolean {
  return db.prepare("SELECT 1 FROM match_videos WHERE id = ? AND match_id = ?").get(videoId, matchId) !== undefined;
}

/** Whether the match has that scout file, or any scout file when no id is given. */
export function hasScoutFile(db: Db, matchId: string, scoutFileId?: string): boolean {
  const row =
    scoutFileId === undefined
      ? db.prepare("SELECT 1 FROM scout_files WHERE match_id = ?").get(matchId)
      : db.prepare("SELECT 1 FROM scout_files WHERE id = ? AND match_id = ?").get(scoutFileId, matchId);
  return row !== undefined;
}

/** False when the match has no legacy video. */
export function deleteLegacyVideo(db: Db, dataDir: string, matchId: string): boolean {
  const row = db.prepare("SELECT legacy_video_key FROM matches WHERE id = ?").get(matchId) as { legacy_video_key: string | null } | undefined;
  if (!row?.legacy_video_key) return false;
  db.prepare("UPDATE matches SET legacy_video_key = NULL, updated_at = ? WHERE id = ?").run(new Date().toISOString(), matchId);
  releaseObjects(db, dataDir, [row.legacy_video_key]);
  return true;
}

/** False when the video is not one of the match's. */
export function deleteVideo(db: Db, dataDir: string, matchId: string, videoId: string): boolean {
  const row = db.prepare("SELECT object_key FROM match_videos WHERE id = ? AND match_id = ?").get(videoId, matchId) as
    | { object_key: string }
    | undefined;
  if (!row) return false;
  db.prepare("DELETE FROM match_videos WHERE id = ?").run(videoId);
  releaseObjects(db, dataDir, [row.object_key]);
  return true;
}

/** Removes every scout file of the match with its parsed rows; answers how many there were. */
export function deleteAllScoutFiles(db: Db, dataDir: string, matchId: string): number {
  const keys = (db.prepare("SELECT object_key FROM scout_files WHERE match_id = ?").all(matchId) as { object_key: string }[]).map(
    (row) => row.object_key,
  );
  db.prepare("DELETE FROM scout_files WHERE match_id = ?").run(matchId);
  releaseObjects(db, dataDir, keys);
  return keys.length;
}

/**
 * Removes one scout file. When it was the primary one, the oldest remaining parsed file takes
 * over, so the match keeps its analysis if another file can give it.
 */
export function deleteScoutFile(db: Db, dataDir: string, matchId: string, scoutFileId: string): boolean {
  const row = db.prepare("SELECT object_key, is_primary FROM scout_files WHERE id = ? AND match_id = ?").get(scoutFileId, matchId) as
    | { object_key: string; is_primary: number }
    | undefined;
  if (!row) return false;
  db.transaction(() => {
    db.prepare("DELETE FROM scout_files WHERE id = ?").run(scoutFileId);
    if (row.is_primary === 1) {
      const next = db
        .prepare("SELECT id FROM scout_files WHERE match_id = ? AND status = 'parsed' ORDER BY created_at, rowid LIMIT 1")
        .get(matchId) as { id: string } | undefined;
      if (next) makePrimary(db, matchId, next.id);
    }
    refreshAgreement(db, matchId);
  })();
  releaseObjects(db, dataDir, [row.object_key]);
  return true;
}

export type PrimaryChange = "done" | "unknown-file" | "not-parsed";

export function setPrimaryScout(db: Db, matchId: string, scoutFileId: string): PrimaryChange {
  const row = db.prepare("SELECT status FROM scout_files WHERE id = ? AND match_id = ?").get(scoutFileId, matchId) as
    | { status: string }
    | undefined;
  if (!row) return "unknown-file";
  if (row.status !== "parsed") return "not-parsed";
  db.transaction(() => {
    makePrimary(db, matchId, scoutFileId);
    refreshAgreement(db, matchId);
  })();
  return "done";
}

/** Runs aggregation again for the primary file; undefined when the match has no parsed primary file. */
export function reAggregate(db: Db, matchId: string): AggregationResult | undefined {
  const primary = db.prepare("SELECT id FROM scout_files WHERE match_id = ? AND is_primary = 1 AND status = 'parsed'").get(matchId) as
    | { id: string }
    | undefined;
  return primary && aggregateScoutFile(db, primary.id);
}

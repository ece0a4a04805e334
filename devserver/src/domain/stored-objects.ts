import { rmSync } from "node:fs";
import type { Db } from "../db/connection.js";
import { storeDir } from "../objects/layout.js";
import { objectPath } from "../objects/paths.js";

function referenced(db: Db, key: string): boolean {
  return (
    db
      .prepare(
        `SELECT EXISTS (SELECT 1 FROM match_videos WHERE object_key = @key)
             OR EXISTS (SELECT 1 FROM scout_files WHERE object_key = @key)
             OR EXISTS (SELECT 1 FROM matches WHERE legacy_video_key = @key) AS used`,
      )
      .get({ key }) as { used: number }
  ).used === 1;
}

/**
 * Removes the files of objects that no match row points at any more. Called after the rows are
 * gone, so a file shared by two matches (a demo clip) stays until its last user lets go.
 */
export function releaseObjects(db: Db, dataDir: string, keys: readonly string[]): void {
  for (const key of new Set(keys)) {
    if (!referenced(db, key)) rmSync(objectPath(storeDir(dataDir), key), { force: true });
  }
}

/** Every stored object a match's rows point at. */
export function matchObjectKeys(db: Db, matchId: string): string[] {
  return (
    db
      .prepare(
        `SELECT object_key AS key FROM match_videos WHERE match_id = @id
         UNION SELECT object_key FROM scout_files WHERE match_id = @id
         UNION SELECT legacy_video_key FROM matches WHERE id = @id AND legacy_video_key IS NOT NULL`,
      )
      .all({ id: matchId }) as { key: string }[]
  ).map((row) => row.key);
}

import { randomUUID } from "node:crypto";
import type { Db } from "../db/connection.js";
import { matchObjectKeys, releaseObjects } from "./stored-objects.js";

/** A private match's editable fields: absent keeps the value, null clears it. */
export interface PrivateMatchInput {
  opponent_name?: string | null;
  location?: string | null;
  date?: string | null;
}

export function isOwnPrivateMatch(db: Db, ownerId: string, matchId: string): boolean {
  return db.prepare("SELECT 1 FROM matches WHERE id = ? AND is_private = 1 AND owner_user_id = ?").get(matchId, ownerId) !== undefined;
}

/** The owner plays at home under their own name; the opponent is only a name. */
export function createPrivateMatch(db: Db, ownerId: string, input: PrivateMatchInput): string {
  const owner = db.prepare("SELECT first_name, last_name FROM users WHERE id = ?").get(ownerId) as
    | { first_name: string; last_name: string }
    | undefined;
  const id = randomUUID();
  const now = new Date().toISOString();
  const opponent = input.opponent_name ?? null;
  db.prepare(
    `INSERT INTO matches (id, edition_id, home_team_id, away_team_id, home_team_name, away_team_name, round, location, date,
                          is_private, opponent_name, owner_user_id, created_at, updated_at)
     VALUES (?, NULL, NULL, NULL, ?, ?, NULL, ?, ?, 1, ?, ?, ?, ?)`,
  ).run(id, `${owner?.first_name ?? ""} ${owner?.last_name ?? ""}`.trim(), opponent ?? "", input.location ?? null,
    input.date ?? null, opponent, ownerId, now, now);
  return id;
}

/** False when the match is not one of the owner's private matches. */
export function updatePrivateMatch(db: Db, ownerId: string, matchId: string, input: PrivateMatchInput): boolean {
  if (!isOwnPrivateMatch(db, ownerId, matchId)) return false;
  const sets = ["updated_at = @now"];
  const params: Record<string, unknown> = { id: matchId, now: new Date().toISOString() };
  if (input.opponent_name !== undefined) {
    sets.push("opponent_name = @opponent", "away_team_name = COALESCE(@opponent, '')");
    params.opponent = input.opponent_name;
  }
  if (input.location !== undefined) {
    sets.push("location = @location");
    params.location = input.location;
  }
  if (input.date !== undefined) {
    sets.push("date = @date");
    params.date = input.date;
  }
  db.prepare(`UPDATE matches SET ${sets.join(", ")} WHERE id = @id`).run(params);
  return true;
}

/** Deletes the match with its files; false when it is not one of the owner's private matches. */
export function deletePrivateMatch(db: Db, dataDir: string, ownerId: string, matchId: string): boolean {
  if (!isOwnPrivateMatch(db, ownerId, matchId)) return false;
  const keys = matchObjectKeys(db, matchId);
  db.prepare("DELETE FROM matches WHERE id = ?").run(matchId);
  releaseObjects(db, dataDir, keys);
  return true;
}

import type { Db } from "../db/connection.js";

/** One player of a team's squad for an edition. */
export interface RosterEntry {
  id: string;
  team_id: string;
  edition_id: string;
  /** Null for a player without an account. */
  user_id: string | null;
  player_name: string;
  avatar_url: string | null;
  shirt_number: string;
  position: string;
  is_captain: boolean;
}

/** The squad by shirt number, players without a number last. */
export function listRoster(db: Db, teamId: string, editionId: string): RosterEntry[] {
  const rows = db
    .prepare(
      `SELECT r.id, r.team_id, r.edition_id, r.user_id,
              COALESCE(NULLIF(TRIM(u.first_name || ' ' || u.last_name), ''), r.player_name) AS player_name,
              u.avatar_url, r.shirt_number, r.position, r.is_captain
         FROM rosters r LEFT JOIN users u ON u.id = r.user_id
        WHERE r.team_id = ? AND r.edition_id = ?
        ORDER BY r.shirt_number = '', CAST(r.shirt_number AS INTEGER), r.player_name, r.id`,
    )
    .all(teamId, editionId) as (Omit<RosterEntry, "is_captain"> & { is_captain: number })[];
  return rows.map((row) => ({ ...row, is_captain: row.is_captain === 1 }));
}

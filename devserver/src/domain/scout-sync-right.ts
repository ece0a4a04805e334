import type { Db } from "../db/connection.js";
import { canManageMatchMedia, hasGlobalPermission } from "./match-access.js";
import { rolePermissions, type MembershipRole } from "./permissions.js";

/**
 * Aligning a match's scout data with its video. Whoever may manage the match's media may; so may
 * holders of `sync_any_scout`, and of `sync_scout_video` globally, as a membership's extra grant
 * (the whole edition) or by a team role (that team's own fixtures, or all of an edition-wide
 * membership's). Somebody else's private match stays with its owner.
 */
export function canSyncScout(db: Db, userId: string, matchId: string): boolean {
  const match = db
    .prepare("SELECT edition_id, home_team_id, away_team_id, is_private FROM matches WHERE id = ?")
    .get(matchId) as
    | { edition_id: string | null; home_team_id: string | null; away_team_id: string | null; is_private: number }
    | undefined;
  if (!match) return false;
  if (canManageMatchMedia(db, userId, matchId)) return true;
  if (match.is_private === 1) return false;
  if (hasGlobalPermission(db, userId, "sync_any_scout") || hasGlobalPermission(db, userId, "sync_scout_video")) return true;
  const memberships = db
    .prepare(
      `SELECT m.team_id, m.role,
              EXISTS (SELECT 1 FROM membership_permissions mp
                       WHERE mp.membership_id = m.id AND mp.permission = 'sync_scout_video') AS granted
         FROM memberships m WHERE m.user_id = ? AND m.edition_id = ?`,
    )
    .all(userId, match.edition_id) as { team_id: string | null; role: MembershipRole; granted: number }[];
  return memberships.some((membership) => {
    if (membership.granted === 1) return true;
    const ownFixture =
      membership.team_id === null || membership.team_id === match.home_team_id || membership.team_id === match.away_team_id;
    return ownFixture && rolePermissions(membership.role).includes("sync_scout_video");
  });
}

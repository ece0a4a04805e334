import type { Db } from "../db/connection.js";
import type { Viewer } from "./competitions.js";
import { baselinePermissions, type GlobalRole, type MembershipRole, type Permission, rolePermissions } from "./permissions.js";

interface MatchRights {
  edition_id: string | null;
  home_team_id: string | null;
  away_team_id: string | null;
  is_private: number;
  owner_user_id: string | null;
}

function matchRow(db: Db, matchId: string): MatchRights | undefined {
  return db
    .prepare("SELECT edition_id, home_team_id, away_team_id, is_private, owner_user_id FROM matches WHERE id = ?")
    .get(matchId) as MatchRights | undefined;
}

function roleOf(db: Db, userId: string): GlobalRole | undefined {
  const row = db.prepare("SELECT global_role FROM users WHERE id = ?").get(userId) as { global_role: GlobalRole } | undefined;
  return row?.global_role;
}

/** Granted by the global role's baseline or by an administrator's extra grant; a super admin holds every one. */
export function hasGlobalPermission(db: Db, userId: string, permission: Permission): boolean {
  const role = roleOf(db, userId);
  if (role === undefined) return false;
  if (role === "super_admin" || baselinePermissions(role).includes(permission)) return true;
  return db.prepare("SELECT 1 FROM user_permissions WHERE user_id = ? AND permission = ?").get(userId, permission) !== undefined;
}

/**
 * The edition rule, as an SQL condition over an edition `e`: administrators, public editions, or a
 * membership there (a team's or edition-wide). It binds @viewer and @admin from `visibilityParams`.
 * Every check and list that hides a private edition uses this one condition.
 */
export const VISIBLE_EDITION_SQL = `(@admin = 1 OR e.is_public = 1 OR
  EXISTS (SELECT 1 FROM memberships vm WHERE vm.edition_id = e.id AND vm.user_id = @viewer))`;

/** Whether the viewer may see the edition's matches, teams and squads; false for an unknown edition. */
export function editionVisibleTo(db: Db, viewer: Viewer, editionId: string): boolean {
  return (
    db.prepare(`SELECT 1 FROM editions e WHERE e.id = @edition AND ${VISIBLE_EDITION_SQL}`).get({ ...visibilityParams(viewer), edition: editionId }) !==
    undefined
  );
}

/**
 * The same rules over a match `m` joined with its edition `e`, for lists. Fixtures only, then
 * fixtures plus own private matches.
 */
export const VISIBLE_FIXTURE_SQL = `(m.is_private = 0 AND ${VISIBLE_EDITION_SQL})`;
export const VISIBLE_MATCH_SQL = `(${VISIBLE_FIXTURE_SQL} OR (m.is_private = 1 AND m.owner_user_id = @viewer))`;

export function visibilityParams(viewer: Viewer): { viewer: string; admin: 0 | 1 } {
  return { viewer: viewer.userId, admin: viewer.role === "super_admin" || viewer.role === "admin" ? 1 : 0 };
}

/** A private match shows to its owner alone, whatever the owner's rank; a fixture follows its edition. */
export function matchVisibleTo(db: Db, viewer: Viewer, matchId: string): boolean {
  const match = matchRow(db, matchId);
  if (!match) return false;
  if (match.is_private === 1) return match.owner_user_id === viewer.userId;
  return match.edition_id !== null && editionVisibleTo(db, viewer, match.edition_id);
}

const UPLOADS: Permission[] = ["upload_video", "upload_scout"];

/**
 * Uploading and managing a match's videos and scout files. An extra grant on a membership counts
 * for the whole edition; what a role grants by itself counts only for that team's own fixtures
 * (or everywhere for an edition-wide membership).
 */
export function canManageMatchMedia(db: Db, userId: string, matchId: string): boolean {
  const match = matchRow(db, matchId);
  if (!match) return false;
  if (match.is_private === 1) return match.owner_user_id === userId;
  if (roleOf(db, userId) === "super_admin") return true;
  const memberships = db
    .prepare(
      `SELECT m.team_id, m.role,
              (SELECT group_concat(permission) FROM membership_permissions mp WHERE mp.membership_id = m.id) AS extras
         FROM memberships m WHERE m.user_id = ? AND m.edition_id = ?`,
    )
    .all(userId, match.edition_id) as { team_id: string | null; role: MembershipRole; extras: string | null }[];
  return memberships.some((membership) => {
    const extras = membership.extras ? membership.extras.split(",") : [];
    if (UPLOADS.some((permission) => extras.includes(permission))) return true;
    const ownFixture =
      membership.team_id === null || membership.team_id === match.home_team_id || membership.team_id === match.away_team_id;
    return ownFixture && UPLOADS.some((permission) => rolePermissions(membership.role).includes(permission));
  });
}

/** Choosing the primary scout file; the same right deletes anybody's files. */
export function canSetPrimaryScout(db: Db, userId: string, matchId: string): boolean {
  const match = matchRow(db, matchId);
  if (!match) return false;
  if (match.is_private === 1) return match.owner_user_id === userId;
  return hasGlobalPermission(db, userId, "manage_matches");
}

/**
 * Deleting files someone else uploaded: the set-primary right, or the global grant that lifts the
 * uploader check for that kind of file (never on somebody's private match).
 */
function canDeleteOthers(db: Db, userId: string, matchId: string, bypass: Permission): boolean {
  if (canSetPrimaryScout(db, userId, matchId)) return true;
  return matchRow(db, matchId)?.is_private === 0 && hasGlobalPermission(db, userId, bypass);
}

function uploadedBy(db: Db, table: "scout_files" | "match_videos", matchId: string, fileId: string): string | null | undefined {
  // The table name is one of two literals above, never outside input.
  const row = db.prepare(`SELECT uploaded_by_user_id FROM ${table} WHERE id = ? AND match_id = ?`).get(fileId, matchId) as
    | { uploaded_by_user_id: string | null }
    | undefined;
  return row?.uploaded_by_user_id;
}

export function canDeleteScoutFile(db: Db, userId: string, matchId: string, fileId: string): boolean {
  const uploader = uploadedBy(db, "scout_files", matchId, fileId);
  if (uploader === undefined) return false;
  return uploader === userId || canDeleteOthers(db, userId, matchId, "delete_any_scout");
}

export function canDeleteVideo(db: Db, userId: string, matchId: string, fileId: string): boolean {
  const uploader = uploadedBy(db, "match_videos", matchId, fileId);
  if (uploader === undefined) return false;
  return uploader === userId || canDeleteOthers(db, userId, matchId, "delete_any_video");
}

/** Every scout file at once: allowed when each of them could be deleted on its own. */
export function canDeleteAllScoutFiles(db: Db, userId: string, matchId: string): boolean {
  if (!matchRow(db, matchId)) return false;
  if (canDeleteOthers(db, userId, matchId, "delete_any_scout")) return true;
  const others = db
    .prepare("SELECT COUNT(*) AS n FROM scout_files WHERE match_id = ? AND uploaded_by_user_id IS NOT ?")
    .get(matchId, userId) as { n: number };
  return others.n === 0;
}

/** The legacy single video records no uploader, so only those who may delete anybody's video may remove it. */
export function canDeleteLegacyVideo(db: Db, userId: string, matchId: string): boolean {
  return canDeleteOthers(db, userId, matchId, "delete_any_video");
}

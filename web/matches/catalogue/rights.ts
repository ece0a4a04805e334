import type { User } from '../../core/auth/types';
import { hasGlobalPermission, isSuperAdmin } from '../../core/permissions/checks';
import { PERMISSIONS } from '../../core/permissions/permissions';
import type { Match, MatchVideo, ScoutFile } from './types';

// These rights only decide which controls show; the back end enforces them.

export type RightsUser = Pick<User, 'id' | 'role'> & Partial<Pick<User, 'baseline_permissions' | 'extra_permissions'>>;

export interface MembershipRights {
  edition_id: string;
  /** None for a membership of the whole edition. */
  team_id?: string | null;
  permissions?: readonly string[] | null;
  extra_permissions?: readonly string[] | null;
}

type RightsMatch = Pick<Match, 'is_private' | 'owner_user_id' | 'edition_id' | 'home_team_id' | 'away_team_id'>;

const UPLOAD_PERMISSIONS = [PERMISSIONS.UPLOAD_VIDEO, PERMISSIONS.UPLOAD_SCOUT];

function ownsPrivateMatch(user: RightsUser, match: RightsMatch): boolean {
  return match.is_private && Boolean(match.owner_user_id) && match.owner_user_id === user.id;
}

/**
 * An extra permission on a membership of the match's edition covers every
 * match of it; a permission that comes with the team role covers only the
 * team's own matches, or all of them when the membership spans the edition.
 */
function membershipMayUpload(membership: MembershipRights, match: RightsMatch): boolean {
  if (UPLOAD_PERMISSIONS.some((name) => membership.extra_permissions?.includes(name))) return true;
  if (!UPLOAD_PERMISSIONS.some((name) => membership.permissions?.includes(name))) return false;
  const team = membership.team_id;
  return !team || team === match.home_team_id || team === match.away_team_id;
}

/** Upload, attach and manage the match's videos and scout files. */
export function canManageMatchMedia(
  user: RightsUser | null | undefined,
  memberships: readonly MembershipRights[] | null | undefined,
  match: RightsMatch,
): boolean {
  if (!user) return false;
  // Someone else's private match stays out of reach, even for a super admin.
  if (match.is_private) return ownsPrivateMatch(user, match);
  if (isSuperAdmin(user.role)) return true;
  if (!match.edition_id) return false;
  return (memberships ?? []).some(
    (membership) => membership.edition_id === match.edition_id && membershipMayUpload(membership, match),
  );
}

export function canSetPrimaryScout(user: RightsUser | null | undefined, match: RightsMatch): boolean {
  if (!user) return false;
  return ownsPrivateMatch(user, match) || hasGlobalPermission(user, PERMISSIONS.MANAGE_MATCHES);
}

/** Whoever may choose the primary file may delete any file; anyone else only what they uploaded. */
export function canDeleteMatchFile(
  user: RightsUser | null | undefined,
  match: RightsMatch,
  file: Pick<ScoutFile | MatchVideo, 'uploaded_by_user_id'>,
): boolean {
  if (!user) return false;
  if (canSetPrimaryScout(user, match)) return true;
  return Boolean(file.uploaded_by_user_id) && file.uploaded_by_user_id === user.id;
}

/** The desktop condition is the caller's to add. */
export function canMakeVideosOffline(user: RightsUser | null | undefined): boolean {
  return hasGlobalPermission(user, PERMISSIONS.DOWNLOAD_VIDEO);
}

export function canSeePrivateEnvironment(user: RightsUser | null | undefined): boolean {
  return hasGlobalPermission(user, PERMISSIONS.PRIVATE_ENVIRONMENT);
}

import type { User } from '../auth/types';
import { PERMISSIONS } from './permissions';
import { GLOBAL_ROLES, TEAM_ROLE_PICKER_ORDER, type TeamRole } from './roles';

// These checks only decide what the UI shows; the back end enforces every right.

export function isSuperAdmin(role: string | null | undefined): boolean {
  return role === GLOBAL_ROLES.SUPER_ADMIN;
}

export function isAdministrator(role: string | null | undefined): boolean {
  return role === GLOBAL_ROLES.SUPER_ADMIN || role === GLOBAL_ROLES.ADMIN;
}

type PermissionHolder = Pick<User, 'role'> & Partial<Pick<User, 'baseline_permissions' | 'extra_permissions'>>;

/** Super admins hold everything; anyone else what the role grants plus what was granted on top. */
export function hasGlobalPermission(user: PermissionHolder | null | undefined, name: string): boolean {
  if (!user) return false;
  if (isSuperAdmin(user.role)) return true;
  return Boolean(user.baseline_permissions?.includes(name) || user.extra_permissions?.includes(name));
}

/** `teamPermissions` is the per-team list for one edition; unknown (still loading, no team) means no. */
export function canInTeam(teamPermissions: readonly string[] | null | undefined, name: string): boolean {
  return teamPermissions?.includes(name) ?? false;
}

export interface MembershipPermissions {
  permissions?: readonly string[] | null;
  extra_permissions?: readonly string[] | null;
}

/** A membership grants what its role grants plus its extra permissions. */
export function membershipHasPermission(membership: MembershipPermissions, name: string): boolean {
  return Boolean(membership.permissions?.includes(name) || membership.extra_permissions?.includes(name));
}

/**
 * Roles a member's role picker offers, in picker order. Agents and guests are
 * administrative placements; president and manager run the team, so only
 * someone who schedules its practices may hand them out.
 */
export function teamRoleChoices(options: {
  isAdministrator: boolean;
  teamPermissions?: readonly string[] | null;
}): TeamRole[] {
  if (options.isAdministrator) return [...TEAM_ROLE_PICKER_ORDER];
  const canLead = canInTeam(options.teamPermissions, PERMISSIONS.SCHEDULE_PRACTICES);
  return TEAM_ROLE_PICKER_ORDER.filter((role) => {
    if (role === 'agent' || role === 'guest') return false;
    if (role === 'president' || role === 'manager') return canLead;
    return true;
  });
}

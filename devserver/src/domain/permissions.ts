/** Every permission name the service knows, as clients spell them. */
export const PERMISSIONS = [
  "view_match",
  "upload_video",
  "upload_scout",
  "sync_scout_video",
  "download_video",
  "private_environment",
  "view_team",
  "manage_team_roster",
  "approve_join_request",
  "schedule_practices",
  "assign_roles",
  "manage_users",
  "manage_teams",
  "manage_matches",
  "manage_edition",
  "manage_competitions",
  "manage_waitlist",
  "manage_roles",
  "manage_permissions",
  "manage_reports",
  "view_audit_logs",
  "view_own_stats",
  "view_scout_data",
  "view_player_profiles",
  "view_public_stats",
  "delete_any_video",
  "delete_any_scout",
  "sync_any_scout",
] as const;
export type Permission = (typeof PERMISSIONS)[number];

export const GLOBAL_ROLES = ["super_admin", "admin", "user"] as const;
export type GlobalRole = (typeof GLOBAL_ROLES)[number];

/** Team roles in rank order (lists sort by this). */
export const TEAM_ROLES = [
  "president",
  "manager",
  "head_coach",
  "assistant_coach",
  "scoutman",
  "player",
  "agent",
  "guest",
] as const;
export type TeamRole = (typeof TEAM_ROLES)[number];

/** Edition-wide membership without a team. */
export const TRUSTED_MEMBER = "trusted_member";
export type MembershipRole = TeamRole | typeof TRUSTED_MEMBER;

export const UPLOAD_TRIO: Permission[] = ["upload_video", "upload_scout", "sync_scout_video"];

const ADMINISTRATION: Permission[] = [
  "manage_users",
  "manage_teams",
  "manage_matches",
  "manage_edition",
  "manage_competitions",
  "manage_waitlist",
  "manage_roles",
  "manage_permissions",
  "manage_reports",
  "view_audit_logs",
  "view_own_stats",
];

/**
 * What each global role grants by itself. An admin runs the console and sees everything but does
 * not get the cross-team overrides (offline video, private matches, deleting others' files):
 * those stay explicit grants, as they are for everyone but the super admin.
 */
const BASELINES: Record<GlobalRole, readonly Permission[]> = {
  super_admin: PERMISSIONS,
  admin: [
    "view_match",
    "view_team",
    "view_scout_data",
    "view_player_profiles",
    "view_public_stats",
    ...ADMINISTRATION,
  ],
  user: ["view_match", "view_team", "view_own_stats", "view_public_stats"],
};

export function baselinePermissions(role: GlobalRole): Permission[] {
  return [...BASELINES[role]];
}

/**
 * What a membership's role grants by itself. Coaches and scouts upload and sync for their team;
 * a trusted member may watch every match of the edition and needs extras to upload or sync.
 * Every other right of a member comes from extra permissions.
 */
const ROLE_GRANTS: Record<MembershipRole, readonly Permission[]> = {
  president: [],
  manager: [],
  head_coach: UPLOAD_TRIO,
  assistant_coach: [],
  scoutman: UPLOAD_TRIO,
  player: [],
  agent: [],
  guest: [],
  trusted_member: ["view_match"],
};

export function rolePermissions(role: MembershipRole): Permission[] {
  return [...ROLE_GRANTS[role]];
}

export function isPermission(name: string): name is Permission {
  return (PERMISSIONS as readonly string[]).includes(name);
}

export function isGlobalRole(name: string): name is GlobalRole {
  return (GLOBAL_ROLES as readonly string[]).includes(name);
}

/** Union in first-seen order, so answers are stable. */
export function union(...lists: readonly string[][]): string[] {
  return [...new Set(lists.flat())];
}

import { humanizeName, type TeamRole } from './roles';

export const PERMISSIONS = {
  VIEW_MATCH: 'view_match',
  UPLOAD_VIDEO: 'upload_video',
  UPLOAD_SCOUT: 'upload_scout',
  SYNC_SCOUT_VIDEO: 'sync_scout_video',
  DOWNLOAD_VIDEO: 'download_video',
  PRIVATE_ENVIRONMENT: 'private_environment',
  VIEW_TEAM: 'view_team',
  MANAGE_TEAM_ROSTER: 'manage_team_roster',
  APPROVE_JOIN_REQUEST: 'approve_join_request',
  SCHEDULE_PRACTICES: 'schedule_practices',
  ASSIGN_ROLES: 'assign_roles',
  MANAGE_USERS: 'manage_users',
  MANAGE_TEAMS: 'manage_teams',
  MANAGE_MATCHES: 'manage_matches',
  MANAGE_EDITION: 'manage_edition',
  MANAGE_COMPETITIONS: 'manage_competitions',
  MANAGE_WAITLIST: 'manage_waitlist',
  MANAGE_ROLES: 'manage_roles',
  MANAGE_PERMISSIONS: 'manage_permissions',
  MANAGE_REPORTS: 'manage_reports',
  VIEW_AUDIT_LOGS: 'view_audit_logs',
  VIEW_OWN_STATS: 'view_own_stats',
  VIEW_SCOUT_DATA: 'view_scout_data',
  VIEW_PLAYER_PROFILES: 'view_player_profiles',
  VIEW_PUBLIC_STATS: 'view_public_stats',
  DELETE_ANY_VIDEO: 'delete_any_video',
  DELETE_ANY_SCOUT: 'delete_any_scout',
  SYNC_ANY_SCOUT: 'sync_any_scout',
} as const;

export type PermissionName = (typeof PERMISSIONS)[keyof typeof PERMISSIONS];

export interface PermissionInfo {
  readonly label: string;
  readonly description: string;
}

export const PERMISSION_INFO: Readonly<Record<PermissionName, PermissionInfo>> = {
  view_match: { label: 'View Game Film', description: 'Watch recorded matches' },
  upload_video: { label: 'Upload Videos', description: 'Upload new video files' },
  upload_scout: { label: 'Upload Scout', description: 'Upload scout (.dvw) files' },
  sync_scout_video: { label: 'Sync Scout & Video', description: 'Sync video timestamps with scout point data' },
  download_video: {
    label: 'Offline Video',
    description: 'Make match video available offline for faster analysis (desktop app)',
  },
  private_environment: {
    label: 'Private Environment',
    description: 'Create private matches (practice, friendly, trial) with no team or Edition behind them',
  },
  view_team: { label: 'View Team', description: 'See team details and roster' },
  manage_team_roster: { label: 'Manage Roster', description: 'Add or remove players from rosters' },
  approve_join_request: { label: 'Approve Join Requests', description: 'Approve or reject team join requests' },
  schedule_practices: { label: 'Schedule Practices', description: 'Create and manage practice sessions' },
  assign_roles: { label: 'Assign Roles', description: 'Assign activity roles within team' },
  manage_users: { label: 'Manage Users', description: 'Full user account management' },
  manage_teams: { label: 'Manage Teams', description: 'Create, edit and delete teams' },
  manage_matches: { label: 'Manage Matches', description: 'Create, edit and delete matches' },
  manage_edition: { label: 'Manage Editions', description: 'Create and configure editions' },
  manage_competitions: { label: 'Manage Competitions', description: 'Create and manage leagues and editions' },
  manage_waitlist: { label: 'Manage Waitlist', description: 'Approve or reject waitlist entries' },
  manage_roles: { label: 'Manage Roles', description: 'Assign and modify user roles' },
  manage_permissions: { label: 'Manage Permissions', description: 'Grant or revoke permissions' },
  manage_reports: { label: 'Manage Reports', description: 'View and manage reports' },
  view_audit_logs: { label: 'View Audit Logs', description: 'Access system audit trail' },
  view_own_stats: { label: 'View Own Stats', description: 'Access personal performance stats' },
  view_scout_data: { label: 'View Scout Data', description: 'See analytics and scouting details (legacy)' },
  view_player_profiles: {
    label: 'View Player Profiles',
    description: 'Access player profile information (legacy)',
  },
  view_public_stats: { label: 'View Public Stats', description: 'See publicly available statistics (legacy)' },
  delete_any_video: {
    label: 'Delete Any Video',
    description: 'Delete match videos regardless of who uploaded them',
  },
  delete_any_scout: {
    label: 'Delete Any Scout',
    description: 'Delete scout files regardless of who uploaded them',
  },
  sync_any_scout: {
    label: 'Sync Any Scout',
    description: 'Sync scout/video timestamps regardless of upload ownership',
  },
};

function isKnownPermission(name: string): name is PermissionName {
  return Object.hasOwn(PERMISSION_INFO, name);
}

export function permissionLabel(name: string): string {
  return isKnownPermission(name) ? PERMISSION_INFO[name].label : humanizeName(name);
}

export function permissionDescription(name: string): string {
  return isKnownPermission(name) ? PERMISSION_INFO[name].description : '';
}

export interface PermissionGroup {
  readonly label: string;
  readonly permissions: readonly PermissionName[];
}

export const TEAM_MANAGEMENT_GROUP_LABEL = 'Team Management';
export const ADMINISTRATION_GROUP_LABEL = 'Administration';

/** For editors and listings, in display order. */
export const PERMISSION_GROUPS: readonly PermissionGroup[] = [
  {
    label: 'Video & Scout',
    permissions: ['view_match', 'upload_video', 'upload_scout', 'sync_scout_video', 'download_video'],
  },
  {
    label: TEAM_MANAGEMENT_GROUP_LABEL,
    permissions: ['view_team', 'manage_team_roster', 'approve_join_request', 'schedule_practices', 'assign_roles'],
  },
  {
    label: ADMINISTRATION_GROUP_LABEL,
    permissions: [
      'manage_users',
      'manage_teams',
      'manage_matches',
      'manage_edition',
      'manage_competitions',
      'manage_waitlist',
      'manage_roles',
      'manage_permissions',
      'manage_reports',
      'view_audit_logs',
      'view_own_stats',
    ],
  },
];

/**
 * The groups a team or edition membership can hold. Offline video is a
 * per-user grant and administration is global, so neither belongs to a
 * membership; a membership without a team has nothing to manage either.
 */
export function membershipPermissionGroups(options: { hasTeam?: boolean } = {}): PermissionGroup[] {
  const hasTeam = options.hasTeam ?? true;
  return PERMISSION_GROUPS.filter(
    (group) =>
      group.label !== ADMINISTRATION_GROUP_LABEL && (hasTeam || group.label !== TEAM_MANAGEMENT_GROUP_LABEL),
  ).map((group) => ({
    label: group.label,
    permissions: group.permissions.filter((name) => name !== 'download_video'),
  }));
}

export const MEMBERSHIP_PERMISSION_GROUPS: readonly PermissionGroup[] = membershipPermissionGroups();

/** Grantable to a user globally whatever the role's baseline says. */
export const CROSS_TEAM_OVERRIDES: readonly PermissionName[] = [
  'download_video',
  'private_environment',
  'delete_any_video',
  'delete_any_scout',
  'sync_any_scout',
];

/** Lift the rule that people may only touch files they uploaded themselves. */
export const OWNERSHIP_BYPASSES: readonly PermissionName[] = ['delete_any_video', 'delete_any_scout', 'sync_any_scout'];

export const OWNERSHIP_BYPASS_WARNING =
  'This bypasses the check that normally limits people to files they uploaded themselves.';

export interface PermissionOption {
  readonly permission: PermissionName;
  readonly label: string;
}

export const MEMBERSHIP_EXTRA_PERMISSION_OPTIONS: readonly PermissionOption[] = [
  { permission: 'upload_video', label: 'Upload Video' },
  { permission: 'upload_scout', label: 'Upload Scout' },
  { permission: 'sync_scout_video', label: 'Sync Scout & Video' },
  { permission: 'manage_team_roster', label: 'Manage Roster' },
  { permission: 'assign_roles', label: 'Assign Roles' },
];

export const UPLOAD_TRIO: readonly PermissionOption[] = [
  { permission: 'upload_video', label: 'Video' },
  { permission: 'upload_scout', label: 'Scout' },
  { permission: 'sync_scout_video', label: 'Sync' },
];

const UPLOAD_TRIO_NAMES: readonly PermissionName[] = UPLOAD_TRIO.map((option) => option.permission);

/** What a team role holds by itself; only the roles that work with match files hold anything. */
export const ROLE_GRANTED_TEAM_PERMISSIONS: Readonly<Partial<Record<TeamRole, readonly PermissionName[]>>> = {
  head_coach: UPLOAD_TRIO_NAMES,
  scoutman: UPLOAD_TRIO_NAMES,
};

export function roleGrantedTeamPermissions(role: string): readonly PermissionName[] {
  return ROLE_GRANTED_TEAM_PERMISSIONS[role as TeamRole] ?? [];
}

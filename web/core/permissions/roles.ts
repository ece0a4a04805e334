export const GLOBAL_ROLES = {
  SUPER_ADMIN: 'super_admin',
  ADMIN: 'admin',
  USER: 'user',
} as const;

export type GlobalRole = (typeof GLOBAL_ROLES)[keyof typeof GLOBAL_ROLES];

export const GLOBAL_ROLE_LABELS: Readonly<Record<GlobalRole, string>> = {
  super_admin: 'Super Admin',
  admin: 'Admin',
  user: 'User',
};

export const TEAM_ROLES = {
  PRESIDENT: 'president',
  MANAGER: 'manager',
  HEAD_COACH: 'head_coach',
  ASSISTANT_COACH: 'assistant_coach',
  SCOUTMAN: 'scoutman',
  PLAYER: 'player',
  AGENT: 'agent',
  GUEST: 'guest',
} as const;

export type TeamRole = (typeof TEAM_ROLES)[keyof typeof TEAM_ROLES];

export interface TeamRoleInfo {
  readonly label: string;
  /** For role pills where the full label is too wide. */
  readonly shortLabel?: string;
  /** Member lists put lower ranks first. */
  readonly rank: number;
}

export const TEAM_ROLE_INFO: Readonly<Record<TeamRole, TeamRoleInfo>> = {
  president: { label: 'President', rank: 0 },
  manager: { label: 'Manager', rank: 1 },
  head_coach: { label: 'Head Coach', shortLabel: 'Head Coach', rank: 2 },
  assistant_coach: { label: 'Assistant Coach', shortLabel: 'Asst. Coach', rank: 3 },
  scoutman: { label: 'Scoutman', rank: 4 },
  player: { label: 'Player', rank: 5 },
  agent: { label: 'Agent', rank: 6 },
  guest: { label: 'Guest', rank: 7 },
};

/** The order role pickers offer, which puts the sporting roles before the organisational ones. */
export const TEAM_ROLE_PICKER_ORDER: readonly TeamRole[] = [
  'president',
  'head_coach',
  'assistant_coach',
  'scoutman',
  'player',
  'manager',
  'agent',
  'guest',
];

/** A user trusted on a whole edition rather than on one team. */
export const TRUSTED_MEMBER = 'trusted_member';
export const TRUSTED_MEMBER_LABEL = 'Trusted Member';

export type RoleAccent = 'red' | 'amber' | 'purple' | 'blue' | 'sky' | 'emerald' | 'orange' | 'neutral';

export const ROLE_ACCENTS: Readonly<Record<GlobalRole | TeamRole, RoleAccent>> = {
  super_admin: 'red',
  admin: 'red',
  user: 'neutral',
  president: 'amber',
  manager: 'purple',
  head_coach: 'blue',
  assistant_coach: 'sky',
  scoutman: 'emerald',
  player: 'neutral',
  agent: 'orange',
  guest: 'neutral',
};

function isTeamRole(role: string): role is TeamRole {
  return Object.hasOwn(TEAM_ROLE_INFO, role);
}

function isGlobalRole(role: string): role is GlobalRole {
  return Object.hasOwn(GLOBAL_ROLE_LABELS, role);
}

/** A name the back end sends that this UI does not know yet still reads as words. */
export function humanizeName(name: string): string {
  return name.replace(/_/g, ' ');
}

export function roleLabel(role: string): string {
  if (isGlobalRole(role)) return GLOBAL_ROLE_LABELS[role];
  if (isTeamRole(role)) return TEAM_ROLE_INFO[role].label;
  if (role === TRUSTED_MEMBER) return TRUSTED_MEMBER_LABEL;
  return humanizeName(role);
}

export function rolePillLabel(role: string): string {
  return isTeamRole(role) ? (TEAM_ROLE_INFO[role].shortLabel ?? TEAM_ROLE_INFO[role].label) : roleLabel(role);
}

export function roleAccent(role: string | null | undefined): RoleAccent {
  return role && Object.hasOwn(ROLE_ACCENTS, role) ? ROLE_ACCENTS[role as GlobalRole | TeamRole] : 'neutral';
}

/** Unknown roles sort after every known one. */
export function teamRoleRank(role: string): number {
  return isTeamRole(role) ? TEAM_ROLE_INFO[role].rank : TEAM_ROLE_PICKER_ORDER.length;
}

export function compareTeamRoles(a: string, b: string): number {
  return teamRoleRank(a) - teamRoleRank(b);
}

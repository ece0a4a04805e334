import { describe, expect, it } from 'vitest';
import type { User } from '../auth/types';
import { canInTeam, hasGlobalPermission, isAdministrator, isSuperAdmin, membershipHasPermission, teamRoleChoices } from './checks';
import {
  CROSS_TEAM_OVERRIDES,
  MEMBERSHIP_EXTRA_PERMISSION_OPTIONS,
  MEMBERSHIP_PERMISSION_GROUPS,
  membershipPermissionGroups,
  OWNERSHIP_BYPASSES,
  PERMISSION_GROUPS,
  PERMISSION_INFO,
  PERMISSIONS,
  permissionDescription,
  permissionLabel,
  roleGrantedTeamPermissions,
  UPLOAD_TRIO,
} from './permissions';
import { compareTeamRoles, roleAccent, roleLabel, rolePillLabel, TEAM_ROLE_PICKER_ORDER, TEAM_ROLES } from './roles';

const user = (role: string, baseline: string[] = [], extra: string[] = []) =>
  ({ id: 'u', role, baseline_permissions: baseline, extra_permissions: extra }) as unknown as User;

describe('administrator check', () => {
  it.each([
    ['super_admin', true, true],
    ['admin', true, false],
    ['user', false, false],
    ['Admin', false, false],
    [undefined, false, false],
    [null, false, false],
  ])('%s: administrator %s, super admin %s', (role, admin, superAdmin) => {
    expect(isAdministrator(role)).toBe(admin);
    expect(isSuperAdmin(role)).toBe(superAdmin);
  });
});

describe('global permissions', () => {
  it.each([
    ['a super admin without any list', user('super_admin'), 'manage_matches', true],
    ['an admin with no extras', user('admin'), 'manage_matches', false],
    ['an admin whose baseline grants it', user('admin', ['manage_matches']), 'manage_matches', true],
    ['a user granted it on top', user('user', ['view_match'], ['download_video']), 'download_video', true],
    ['a user granted something else', user('user', ['view_match'], ['download_video']), 'private_environment', false],
    ['nobody', null, 'view_match', false],
  ])('%s → %s: %s', (_case, who, name, expected) => {
    expect(hasGlobalPermission(who, name)).toBe(expected);
  });

  it('treat a record without permission lists as holding none', () => {
    expect(hasGlobalPermission({ role: 'user' }, 'view_match')).toBe(false);
  });
});

describe('team permissions', () => {
  it.each([
    [['assign_roles', 'view_team'], 'assign_roles', true],
    [['view_team'], 'assign_roles', false],
    [[], 'assign_roles', false],
    [undefined, 'assign_roles', false],
  ])('%o holds %s: %s', (list, name, expected) => {
    expect(canInTeam(list, name)).toBe(expected);
  });

  it('count a membership role permission and its extras alike', () => {
    expect(membershipHasPermission({ permissions: ['upload_video'] }, 'upload_video')).toBe(true);
    expect(membershipHasPermission({ permissions: [], extra_permissions: ['upload_scout'] }, 'upload_scout')).toBe(true);
    expect(membershipHasPermission({}, 'upload_scout')).toBe(false);
  });
});

describe('labels', () => {
  it.each([
    ['view_match', 'View Game Film', 'Watch recorded matches'],
    ['download_video', 'Offline Video', 'Make match video available offline for faster analysis (desktop app)'],
    ['sync_any_scout', 'Sync Any Scout', 'Sync scout/video timestamps regardless of upload ownership'],
    ['manage_edition', 'Manage Editions', 'Create and configure editions'],
    ['export_all_the_things', 'export all the things', ''],
    ['toString', 'toString', ''],
  ])('%s is "%s"', (name, label, description) => {
    expect(permissionLabel(name)).toBe(label);
    expect(permissionDescription(name)).toBe(description);
  });

  it('exist for every permission', () => {
    for (const name of Object.values(PERMISSIONS)) {
      expect(PERMISSION_INFO[name].label).not.toBe('');
      expect(PERMISSION_INFO[name].description).not.toBe('');
    }
    expect(Object.keys(PERMISSION_INFO)).toHaveLength(28);
  });

  it.each([
    ['super_admin', 'Super Admin', 'Super Admin', 'red'],
    ['admin', 'Admin', 'Admin', 'red'],
    ['user', 'User', 'User', 'neutral'],
    ['president', 'President', 'President', 'amber'],
    ['manager', 'Manager', 'Manager', 'purple'],
    ['head_coach', 'Head Coach', 'Head Coach', 'blue'],
    ['assistant_coach', 'Assistant Coach', 'Asst. Coach', 'sky'],
    ['scoutman', 'Scoutman', 'Scoutman', 'emerald'],
    ['player', 'Player', 'Player', 'neutral'],
    ['agent', 'Agent', 'Agent', 'orange'],
    ['guest', 'Guest', 'Guest', 'neutral'],
    ['trusted_member', 'Trusted Member', 'Trusted Member', 'neutral'],
    ['team_doctor', 'team doctor', 'team doctor', 'neutral'],
  ])('role %s: "%s", pill "%s", %s accent', (role, label, pill, accent) => {
    expect(roleLabel(role)).toBe(label);
    expect(rolePillLabel(role)).toBe(pill);
    expect(roleAccent(role)).toBe(accent);
  });
});

describe('role order', () => {
  it('lists members by rank, unknown roles last', () => {
    const roles = ['guest', 'team_doctor', 'player', 'president', 'assistant_coach', 'manager', 'agent', 'scoutman', 'head_coach'];
    expect([...roles].sort(compareTeamRoles)).toEqual([
      'president',
      'manager',
      'head_coach',
      'assistant_coach',
      'scoutman',
      'player',
      'agent',
      'guest',
      'team_doctor',
    ]);
  });

  it.each([
    ['an administrator', true, [], TEAM_ROLE_PICKER_ORDER],
    [
      'a member who schedules practices',
      false,
      ['schedule_practices'],
      ['president', 'head_coach', 'assistant_coach', 'scoutman', 'player', 'manager'],
    ],
    ['any other member', false, ['assign_roles'], ['head_coach', 'assistant_coach', 'scoutman', 'player']],
  ])('role pickers offer %s', (_case, admin, teamPermissions, expected) => {
    expect(teamRoleChoices({ isAdministrator: admin, teamPermissions })).toEqual(expected);
  });

  it('pickers start with the president and end with the guest', () => {
    expect(TEAM_ROLE_PICKER_ORDER[0]).toBe(TEAM_ROLES.PRESIDENT);
    expect(TEAM_ROLE_PICKER_ORDER.at(-1)).toBe(TEAM_ROLES.GUEST);
  });
});

describe('permission groups and derived lists', () => {
  it('group permissions for editors in order', () => {
    expect(PERMISSION_GROUPS.map((g) => [g.label, g.permissions.length])).toEqual([
      ['Video & Scout', 5],
      ['Team Management', 5],
      ['Administration', 11],
    ]);
    const grouped = PERMISSION_GROUPS.flatMap((g) => g.permissions);
    expect(new Set(grouped).size).toBe(grouped.length);
  });

  it('leave offline video and administration out of memberships', () => {
    expect(MEMBERSHIP_PERMISSION_GROUPS).toEqual([
      { label: 'Video & Scout', permissions: ['view_match', 'upload_video', 'upload_scout', 'sync_scout_video'] },
      {
        label: 'Team Management',
        permissions: ['view_team', 'manage_team_roster', 'approve_join_request', 'schedule_practices', 'assign_roles'],
      },
    ]);
    expect(membershipPermissionGroups({ hasTeam: false }).map((g) => g.label)).toEqual(['Video & Scout']);
  });

  it('name the overrides, bypasses, extras and the upload trio', () => {
    expect(CROSS_TEAM_OVERRIDES).toEqual([
      'download_video',
      'private_environment',
      'delete_any_video',
      'delete_any_scout',
      'sync_any_scout',
    ]);
    expect(OWNERSHIP_BYPASSES).toEqual(['delete_any_video', 'delete_any_scout', 'sync_any_scout']);
    expect(MEMBERSHIP_EXTRA_PERMISSION_OPTIONS.map((o) => `${o.permission}:${o.label}`)).toEqual([
      'upload_video:Upload Video',
      'upload_scout:Upload Scout',
      'sync_scout_video:Sync Scout & Video',
      'manage_team_roster:Manage Roster',
      'assign_roles:Assign Roles',
    ]);
    expect(UPLOAD_TRIO.map((o) => o.label)).toEqual(['Video', 'Scout', 'Sync']);
  });

  it.each([
    ['head_coach', ['upload_video', 'upload_scout', 'sync_scout_video']],
    ['scoutman', ['upload_video', 'upload_scout', 'sync_scout_video']],
    ['president', []],
    ['player', []],
    ['someone_else', []],
  ])('the %s role holds %o by itself', (role, expected) => {
    expect(roleGrantedTeamPermissions(role)).toEqual(expected);
  });
});

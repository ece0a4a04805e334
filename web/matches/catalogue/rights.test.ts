import { describe, expect, it } from 'vitest';
import {
  canDeleteMatchFile,
  canMakeVideosOffline,
  canManageMatchMedia,
  canSeePrivateEnvironment,
  canSetPrimaryScout,
  type MembershipRights,
  type RightsUser,
} from './rights';

const user = (id: string, fields: Partial<RightsUser> = {}): RightsUser => ({
  id,
  role: 'user',
  baseline_permissions: [],
  extra_permissions: [],
  ...fields,
});

const superAdmin = user('root', { role: 'super_admin' });
const plain = user('u1');
const admin = user('a1', { role: 'admin' });

type RightsMatch = Parameters<typeof canManageMatchMedia>[2];

const fixture: RightsMatch = {
  is_private: false,
  owner_user_id: null,
  edition_id: 'e1',
  home_team_id: 'home',
  away_team_id: 'away',
};
const privateOfU1 = { ...fixture, is_private: true, edition_id: null, owner_user_id: 'u1' };
const privateOfOther = { ...privateOfU1, owner_user_id: 'u2' };

const membership = (fields: Partial<MembershipRights>): MembershipRights => ({ edition_id: 'e1', ...fields });

describe('managing match media', () => {
  it.each<[string, RightsUser | null, MembershipRights[], RightsMatch, boolean]>([
    ['a super admin, anywhere', superAdmin, [], fixture, true],
    ["a super admin, someone's private match", superAdmin, [], privateOfOther, false],
    ['nobody signed in', null, [membership({ extra_permissions: ['upload_video'] })], fixture, false],
    ['the owner of a private match', plain, [], privateOfU1, true],
    ["someone else's private match, whatever the memberships", plain, [membership({ extra_permissions: ['upload_scout'] })], privateOfOther, false],
    ['an admin without memberships', admin, [], fixture, false],
    ['extra upload permission, another team', plain, [membership({ team_id: 'other', extra_permissions: ['upload_video'] })], fixture, true],
    ['extra scout permission, whole edition', plain, [membership({ extra_permissions: ['upload_scout'] })], fixture, true],
    ['extra permission in another edition', plain, [membership({ edition_id: 'e2', extra_permissions: ['upload_video'] })], fixture, false],
    ['role permission, edition-wide membership', plain, [membership({ team_id: null, permissions: ['upload_scout'] })], fixture, true],
    ['role permission, home team', plain, [membership({ team_id: 'home', permissions: ['upload_video'] })], fixture, true],
    ['role permission, away team', plain, [membership({ team_id: 'away', permissions: ['upload_scout'] })], fixture, true],
    ['role permission, a team not playing', plain, [membership({ team_id: 'other', permissions: ['upload_video'] })], fixture, false],
    ['role without upload rights, home team', plain, [membership({ team_id: 'home', permissions: ['view_team'] })], fixture, false],
    ['unrelated extra permission', plain, [membership({ team_id: 'home', extra_permissions: ['manage_team_roster'] })], fixture, false],
    [
      'one of several memberships fits',
      plain,
      [membership({ team_id: 'other', permissions: ['upload_video'] }), membership({ team_id: 'away', permissions: ['upload_video'] })],
      fixture,
      true,
    ],
    ['a match without an edition', plain, [membership({ permissions: ['upload_video'] })], { ...fixture, edition_id: null }, false],
  ])('%s', (_case, who, memberships, match, allowed) => {
    expect(canManageMatchMedia(who, memberships, match)).toBe(allowed);
  });
});

describe('choosing the primary scout file and deleting files', () => {
  const manager = user('m1', { extra_permissions: ['manage_matches'] });
  const baselineManager = user('m2', { role: 'admin', baseline_permissions: ['manage_matches'] });

  it.each<[string, RightsUser | null, RightsMatch, boolean]>([
    ['super admin', superAdmin, fixture, true],
    ['manage_matches as an extra', manager, fixture, true],
    ['manage_matches from the role', baselineManager, fixture, true],
    ['an admin without it', admin, fixture, false],
    ['the private match owner', plain, privateOfU1, true],
    ["someone else's private match", plain, privateOfOther, false],
    ['a plain user', plain, fixture, false],
    ['nobody', null, fixture, false],
  ])('set primary: %s', (_case, who, match, allowed) => {
    expect(canSetPrimaryScout(who, match)).toBe(allowed);
  });

  it.each<[string, RightsUser | null, string | null, boolean]>([
    ['the uploader', plain, 'u1', true],
    ['someone else', plain, 'u2', false],
    ['a file of unknown origin', plain, null, false],
    ['a manager, any uploader', manager, 'u2', true],
    ['nobody', null, 'u1', false],
  ])('delete a file: %s', (_case, who, uploader, allowed) => {
    expect(canDeleteMatchFile(who, fixture, { uploaded_by_user_id: uploader })).toBe(allowed);
  });
});

describe('global rights', () => {
  it.each<[string, RightsUser | null, boolean, boolean]>([
    ['super admin', superAdmin, true, true],
    ['baseline grants', user('b', { baseline_permissions: ['download_video', 'private_environment'] }), true, true],
    ['extra grants', user('x', { extra_permissions: ['private_environment'] }), false, true],
    ['an admin without grants', admin, false, false],
    ['nobody', null, false, false],
  ])('%s', (_case, who, offline, privateEnvironment) => {
    expect(canMakeVideosOffline(who)).toBe(offline);
    expect(canSeePrivateEnvironment(who)).toBe(privateEnvironment);
  });
});

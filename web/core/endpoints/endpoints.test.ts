import { describe, expect, it } from 'vitest';
import { endpoints } from './endpoints';

// The documented catalogue: key path and path template, parameters in braces
// in the order the template function takes them.
const CATALOGUE: ReadonlyArray<readonly [string, string]> = [
  ['auth.googleLogin', '/auth/google/login'],
  ['auth.googleCallback', '/auth/google/callback'],
  ['auth.appleLogin', '/auth/apple/login'],
  ['auth.appleCallback', '/auth/apple/callback'],
  ['auth.registerSocial', '/register/social'],
  ['auth.refreshToken', '/refresh-token'],
  ['auth.logout', '/auth/logout'],
  ['auth.me', '/profile'],
  ['profile.get', '/profile'],
  ['profile.update', '/profile'],
  ['profile.uploadAvatar', '/profile/upload-avatar'],
  ['profile.delete', '/profile'],
  ['profile.lastSeen', '/profile/last-seen'],
  ['profile.sessions.list', '/profile/sessions'],
  ['profile.sessions.revoke', '/profile/sessions/{sessionId}'],
  ['notifications.list', '/notifications'],
  ['notifications.markRead', '/notifications/{notificationId}/read'],
  ['teams.list', '/teams'],
  ['teams.detail', '/teams/{teamId}'],
  ['teams.myTeams', '/teams/mine'],
  ['teams.myMemberships', '/teams/my-memberships'],
  ['teams.members', '/teams/{teamId}/members'],
  ['teams.myPermissions', '/teams/{teamId}/my-permissions?edition_id={editionId}'],
  ['teams.removeMember', '/teams/{teamId}/members/{userId}'],
  ['teams.updateMemberRole', '/teams/{teamId}/members/{userId}'],
  ['teams.updateMemberExtraPermissions', '/teams/members/{membershipId}/extra-permissions'],
  ['teams.leave', '/teams/{teamId}/leave'],
  ['teams.claims.submit', '/teams/claims/submit'],
  ['teams.claims.mine', '/teams/claims/mine'],
  ['teams.claims.cancel', '/teams/claims/{claimId}'],
  ['teams.invites.team', '/teams/invites/{teamId}'],
  ['teams.pendingInvites', '/teams/{teamId}/pending-invites?edition_id={editionId}'],
  ['teams.resendInvite', '/teams/{teamId}/pending-invites/resend'],
  ['teams.cancelInvite', '/teams/{teamId}/pending-invites/cancel'],
  ['rosters.list', '/rosters'],
  ['rosters.create', '/rosters'],
  ['rosters.bulkCreate', '/rosters/bulk'],
  ['rosters.update', '/rosters/{rosterId}'],
  ['rosters.remove', '/rosters/{rosterId}'],
  ['admin.stats', '/admin/stats'],
  ['admin.users.list', '/admin/users'],
  ['admin.users.detail', '/admin/users/{userId}'],
  ['admin.users.update', '/admin/users/{userId}'],
  ['admin.users.updateStatus', '/admin/users/{userId}/activation'],
  ['admin.users.updatePermissions', '/admin/users/{userId}/permissions'],
  ['admin.users.getPermissions', '/admin/users/{userId}/permissions'],
  ['admin.users.resetPermissions', '/admin/users/{userId}/permissions/reset'],
  ['admin.users.memberships', '/admin/users/{userId}/memberships'],
  ['admin.users.revokeDevice', '/admin/users/{userId}/devices/{deviceId}'],
  ['admin.users.delete', '/admin/users/{userId}'],
  ['admin.users.create', '/admin/users'],
  ['admin.users.whitelist.list', '/admin/whitelist'],
  ['admin.users.whitelist.add', '/admin/whitelist'],
  ['admin.users.whitelist.remove', '/admin/whitelist/{email}'],
  ['admin.leagues.create', '/admin/leagues'],
  ['admin.leagues.update', '/admin/leagues/{leagueId}'],
  ['admin.leagues.delete', '/admin/leagues/{leagueId}'],
  ['admin.leagues.uploadLogo', '/admin/leagues/{leagueId}/logo'],
  ['admin.editions.create', '/admin/editions'],
  ['admin.editions.update', '/admin/editions/{editionId}'],
  ['admin.editions.delete', '/admin/editions/{editionId}'],
  ['admin.editions.uploadLogo', '/admin/editions/{editionId}/upload-logo'],
  ['admin.editions.visibility', '/admin/editions/{editionId}/visibility'],
  ['admin.editions.trustedMembers', '/admin/editions/{editionId}/trusted-members'],
  ['admin.editions.removeTrustedMember', '/admin/editions/{editionId}/trusted-members/{userId}'],
  ['admin.teams.create', '/admin/teams'],
  ['admin.teams.update', '/admin/teams/{teamId}'],
  ['admin.teams.delete', '/admin/teams/{teamId}'],
  ['admin.teams.uploadLogo', '/admin/teams/{teamId}/upload-logo'],
  ['admin.teams.addMember', '/admin/teams/{teamId}/members'],
  ['admin.teams.updateMemberRole', '/admin/teams/{teamId}/members/{userId}'],
  ['admin.teams.userTeams', '/admin/teams/users/{userId}'],
  ['admin.teams.claims.list', '/admin/teams/claims'],
  ['admin.teams.claims.all', '/admin/teams/claims/all'],
  ['admin.teams.claims.approve', '/admin/teams/claims/{claimId}/approve'],
  ['admin.teams.claims.reject', '/admin/teams/claims/{claimId}/reject'],
  ['admin.matches.create', '/admin/matches'],
  ['admin.matches.update', '/admin/matches/{matchId}'],
  ['admin.matches.delete', '/admin/matches/{matchId}'],
  ['admin.memberships.list', '/admin/team-memberships'],
  ['admin.teamParticipations.list', '/admin/team-participations'],
  ['admin.teamParticipations.create', '/admin/team-participations'],
  ['admin.teamParticipations.bulkCreate', '/admin/team-participations/bulk'],
  ['admin.teamParticipations.delete', '/admin/team-participations/{participationId}'],
  ['admin.auditLogs.list', '/admin/audit-logs'],
  ['admin.teamAliases.list', '/admin/team-aliases'],
  ['admin.teamAliases.create', '/admin/team-aliases'],
  ['admin.teamAliases.delete', '/admin/team-aliases/{aliasId}'],
  ['admin.waitlist.list', '/admin/waitlist'],
  ['admin.waitlist.approve', '/admin/waitlist/{entryId}/approve'],
  ['admin.waitlist.reject', '/admin/waitlist/{entryId}/reject'],
  ['admin.waitlist.submit', '/waitlist/submit'],
  ['leagues.list', '/leagues'],
  ['leagues.detail', '/leagues/{leagueId}'],
  ['editions.list', '/editions'],
  ['editions.detail', '/editions/{editionId}'],
  ['editions.teams', '/teams?edition_id={editionId}'],
  ['editions.matches', '/matches/by-edition/{editionId}'],
  ['matches.list', '/matches'],
  ['matches.detail', '/matches/{matchId}'],
  ['matches.uploadScout', '/matches/{matchId}/upload-scout'],
  ['matches.deleteScout', '/matches/{matchId}/upload-scout'],
  ['matches.deleteScoutById', '/matches/{matchId}/scouts/{scoutId}'],
  ['matches.setPrimaryScout', '/admin/matches/{matchId}/scouts/{scoutId}/set-primary'],
  ['matches.uploadVideo', '/matches/{matchId}/upload-video'],
  ['matches.uploadVideoInit', '/matches/{matchId}/upload-video/init'],
  ['matches.uploadVideoPresign', '/matches/{matchId}/upload-video/presign'],
  ['matches.uploadVideoProgress', '/matches/{matchId}/upload-video/progress'],
  ['matches.uploadVideoComplete', '/matches/{matchId}/upload-video/complete'],
  ['matches.uploadVideoAbort', '/matches/{matchId}/upload-video/abort'],
  ['matches.uploadsInProgress', '/match-video-uploads/in-progress'],
  ['matches.deleteVideo', '/matches/{matchId}/upload-video'],
  ['matches.deleteVideoById', '/matches/{matchId}/videos/{videoId}'],
  ['matches.scoutPreview', '/matches/{matchId}/scout/preview'],
  ['matches.scoutSets', '/matches/{matchId}/scout/sets'],
  ['matches.scoutSummary', '/matches/{matchId}/scout/summary'],
  ['matches.scoutStats', '/matches/{matchId}/scout/stats'],
  ['matches.scoutServeSequence', '/matches/{matchId}/scout/serve-sequence'],
  ['matches.scoutReceptionSequence', '/matches/{matchId}/scout/reception-sequence'],
  ['matches.scoutAttackSequence', '/matches/{matchId}/scout/attack-sequence'],
  ['matches.scoutSetterSequence', '/matches/{matchId}/scout/setter-sequence'],
  ['matches.scoutAttackChart', '/matches/{matchId}/scout/attack-chart'],
  ['matches.scoutSearchActions', '/matches/{matchId}/scout/actions/search'],
  ['matches.scoutSetPoints', '/matches/scout/sets/{setId}/points'],
  ['matches.scoutSetActions', '/matches/scout/sets/{setId}/actions'],
  ['matches.scoutPointActions', '/matches/scout/points/{pointId}/actions'],
  ['matches.exportAction', '/matches/{matchId}/actions/{actionId}/export'],
  ['matches.exportActionsMerge', '/matches/{matchId}/actions/export-merge'],
  ['matches.exportActionsStatus', '/matches/{matchId}/actions/export-merge/{jobId}/status'],
  ['matches.exportActionsCancel', '/matches/{matchId}/actions/export-merge/{jobId}'],
  ['matches.exportActionsDownload', '/exports/{exportId}/download'],
  ['matches.updateSetOffset', '/matches/scout/sets/{setId}/offset'],
  ['matches.updatePointOffset', '/matches/scout/points/{pointId}/offset'],
  ['matches.updateActionOffset', '/matches/scout/actions/{actionId}/offset'],
  ['matches.reAggregate', '/admin/matches/{matchId}/re-aggregate'],
  ['matches.reAggregateEdition', '/admin/league-editions/{editionId}/re-aggregate-all'],
  ['matches.teamCoverage', '/admin/matches/by-edition/{editionId}/team-coverage'],
  ['matches.unaggregatedCounts', '/admin/matches/unaggregated-counts'],
  ['privateEnvironment.matches', '/private-environment/matches'],
  ['privateEnvironment.updateMatch', '/private-environment/matches/{matchId}'],
  ['privateEnvironment.deleteMatch', '/private-environment/matches/{matchId}'],
  ['reference.countries', '/reference/countries'],
  ['reference.leagues', '/reference/leagues'],
  ['reference.rounds', '/reference/rounds'],
  ['career.timeline', '/career/{id}/timeline'],
  ['search.query', '/search'],
  ['support.messages', '/support/messages'],
  ['attributionFailures.listByEdition', '/admin/attribution-failures?edition_id={editionId}'],
  ['attributionFailures.dismiss', '/admin/attribution-failures/{failureId}'],
  ['attributionFailures.counts', '/admin/attribution-failures/counts'],
  ['playerMismatches.listByEdition', '/admin/player-mismatches?edition_id={editionId}'],
  ['playerMismatches.dismiss', '/admin/player-mismatches/{mismatchId}'],
  ['analytics.playerSetStats', '/analytics/teams/{teamId}/players/{playerNumber}/set-stats'],
  ['analytics.teamSetStats', '/analytics/teams/{teamId}/set-stats'],
  ['analytics.setterStartDistribution', '/analytics/teams/{teamId}/setter-start-distribution'],
  ['analytics.teamTactical', '/analytics/teams/{teamId}/tactical'],
  ['analytics.teamContextual', '/analytics/teams/{teamId}/contextual'],
  ['analytics.teamAttackZones', '/analytics/teams/{teamId}/attack-zones'],
  ['analytics.leaderboard', '/analytics/league-editions/{editionId}/leaderboard'],
  ['analytics.pps', '/analytics/league-editions/{editionId}/pps'],
  ['analytics.spi', '/analytics/league-editions/{editionId}/spi'],
  ['analytics.pca', '/analytics/league-editions/{editionId}/pca'],
  ['analytics.teamComparison', '/analytics/league-editions/{editionId}/team-comparison'],
  ['analytics.teamsWithData', '/analytics/league-editions/{editionId}/teams-with-data'],
  ['analytics.dataQuality', '/analytics/league-editions/{editionId}/data-quality'],
  ['analytics.editionMatches', '/analytics/league-editions/{editionId}/matches'],
  ['analytics.matchPlayerStats', '/analytics/matches/{matchId}/player-stats'],
];

type Leaf = string | ((...args: unknown[]) => string);

function leaves(node: object, prefix = ''): Map<string, Leaf> {
  const found = new Map<string, Leaf>();
  for (const [key, value] of Object.entries(node)) {
    const path = prefix ? `${prefix}.${key}` : key;
    if (typeof value === 'string' || typeof value === 'function') found.set(path, value as Leaf);
    else for (const [p, v] of leaves(value as object, path)) found.set(p, v);
  }
  return found;
}

const parameterNames = (template: string) => [...template.matchAll(/\{(\w+)\}/g)].map((m) => m[1]!);

describe('endpoint catalogue', () => {
  const all = leaves(endpoints);

  it('holds exactly the documented entries', () => {
    expect([...all.keys()].sort()).toEqual(CATALOGUE.map(([key]) => key).sort());
  });

  it.each(CATALOGUE.filter(([key]) => key !== 'admin.users.whitelist.remove'))(
    '%s renders %s',
    (key, template) => {
      const leaf = all.get(key)!;
      const names = parameterNames(template);
      if (typeof leaf === 'string') {
        expect(names).toEqual([]);
        expect(leaf).toBe(template);
      } else {
        expect(leaf.length).toBe(names.length);
        // Feeding each template its own placeholders proves the arguments go
        // in the documented order and are inserted untouched.
        expect(leaf(...names.map((name) => `{${name}}`))).toBe(template);
      }
    },
  );

  it('inserts identifiers verbatim, even with reserved characters', () => {
    expect(endpoints.teams.detail('a/b?c')).toBe('/teams/a/b?c');
  });

  it('percent-encodes the e-mail address of a whitelist removal', () => {
    expect(endpoints.admin.users.whitelist.remove('coach+u17@club.example/x?y#z')).toBe(
      '/admin/whitelist/coach%2Bu17%40club.example%2Fx%3Fy%23z',
    );
  });

  it('carries the edition query inside the path of the per-team permissions', () => {
    expect(endpoints.teams.myPermissions('t1', 'e9')).toBe('/teams/t1/my-permissions?edition_id=e9');
  });

  it('calls the uploads-in-progress entry like a template without parameters', () => {
    expect(endpoints.matches.uploadsInProgress()).toBe('/match-video-uploads/in-progress');
  });

  it('takes player numbers as numbers', () => {
    expect(endpoints.analytics.playerSetStats('t1', 7)).toBe('/analytics/teams/t1/players/7/set-stats');
  });
});

// Every address of the program. Links and redirects build theirs here, and the
// route table matches the same shapes, built with ":name" parameters, so a
// feature can link to another screen without knowing the route table.

/** Ids arrive as text or as numbers, depending on who found them. */
type Id = string | number;

/** The sign-in screens. */
export const AUTH_PATH = '/auth';
export const LOGIN_PATH = `${AUTH_PATH}/login`;
export const CALLBACK_PATH = `${AUTH_PATH}/callback`;
export const COMPLETE_REGISTRATION_PATH = `${AUTH_PATH}/complete-registration`;
export const NOT_REGISTERED_PATH = `${AUTH_PATH}/not-registered`;

/** Pages anyone may read, signed in or not. */
export const PRIVACY_POLICY_PATH = '/privacy-policy';
export const TERMS_PATH = '/terms';

/** Everything below it needs a signed-in user. */
export const APP_PATH = '/app';
/** Where a signed-in user starts. */
export const HOME_PATH = `${APP_PATH}/home`;
export const COMPETITION_PATH = `${APP_PATH}/competition`;
export const NOTIFICATIONS_PATH = `${APP_PATH}/notifications`;
export const PROFILE_PATH = `${APP_PATH}/profile`;
export const MY_TEAMS_PATH = `${PROFILE_PATH}/my-teams`;
export const MEMBERS_PATH = `${PROFILE_PATH}/members`;
export const ADMINISTRATION_PATH = `${PROFILE_PATH}/administration`;
export const EDIT_PROFILE_PATH = `${PROFILE_PATH}/edit`;
export const SUPPORT_PATH = `${PROFILE_PATH}/support`;
export const PROFILE_PRIVACY_POLICY_PATH = `${PROFILE_PATH}/privacy-policy`;
/** The team-access page's old address; it now leads to My Teams. */
export const TEAM_ACCESS_PATH = `${PROFILE_PATH}/team-access`;

/** One edition's matches on the home screen. */
export function editionHomePath(editionId: Id): string {
  return `${HOME_PATH}/s/${editionId}`;
}

export function matchPath(matchId: Id): string {
  return `${HOME_PATH}/m/${matchId}`;
}

export function matchPlaylistPath(matchId: Id): string {
  return `${matchPath(matchId)}/playlist`;
}

export function editionAnalyticsPath(editionId: Id): string {
  return `${HOME_PATH}/analytics/${editionId}`;
}

export function playerProfilePath(editionId: Id, teamId: Id, playerNumber: Id): string {
  return `${editionAnalyticsPath(editionId)}/players/${teamId}/${playerNumber}`;
}

// The match catalogue's own addresses from before it moved into home; old
// links still arrive there and are sent on.
export const OLD_MATCHES_PATH = `${APP_PATH}/matches`;

export function oldMatchPath(matchId: Id): string {
  return `${OLD_MATCHES_PATH}/${matchId}`;
}

export function oldMatchPlaylistPath(matchId: Id): string {
  return `${oldMatchPath(matchId)}/playlist`;
}

export function oldEditionPath(editionId: Id): string {
  return `${OLD_MATCHES_PATH}/s/${editionId}`;
}

import type { AdminTabRequest, WorkspaceTabRequest } from '../../core/shell/workspaceStore';

/** One administration address and the console view it starts on. */
export interface AdminRoute {
  /** Below ADMINISTRATION_PATH; "" is the console's start. */
  path: string;
  view: string | null;
  tab?: string;
}

export const ADMIN_ROUTES: readonly AdminRoute[] = [
  { path: '', view: null },
  { path: 'waitlist', view: 'admin-waitlist' },
  { path: 'whitelist', view: 'admin-users' },
  { path: 'users', view: 'admin-users' },
  { path: 'teams', view: 'admin-teams' },
  { path: 'team-aliases', view: 'admin-team-aliases' },
  { path: 'leagues', view: 'admin-leagues' },
  { path: 'audit-logs', view: 'admin-audit-logs' },
  { path: 'editions/:editionId', view: 'admin-edition-detail' },
  { path: 'editions/:editionId/matches', view: 'admin-edition-detail', tab: 'matches' },
  { path: 'editions/:editionId/teams', view: 'admin-edition-detail', tab: 'teams' },
  { path: 'editions/:editionId/teams/:teamId', view: 'admin-team-detail', tab: 'members' },
  { path: 'editions/:editionId/teams/:teamId/squad', view: 'admin-team-detail', tab: 'squad' },
  { path: 'memberships', view: 'admin-edition-detail', tab: 'rosters' },
];

export type RouteParams = Readonly<Record<string, string | undefined>>;

/** The administration tab an address opens; the edition may come from `?edition_id=`. */
export function adminTabFor(route: AdminRoute, params: RouteParams, search: URLSearchParams): AdminTabRequest {
  return {
    type: 'admin',
    initialView: route.view,
    initialEditionId: params.editionId || search.get('edition_id') || null,
    initialLeagueId: null,
    initialTeamId: params.teamId || null,
    initialUserId: null,
    initialMatchId: null,
    initialTab: route.tab ?? null,
  };
}

export type WorkspaceTabResolver = (params: RouteParams, search: URLSearchParams) => WorkspaceTabRequest;

export const myTeamsTab: WorkspaceTabResolver = () => ({ type: 'my-teams' });
export const memberSearchTab: WorkspaceTabResolver = () => ({ type: 'search-members' });
export const adminTabResolver =
  (route: AdminRoute): WorkspaceTabResolver =>
  (params, search) =>
    adminTabFor(route, params, search);

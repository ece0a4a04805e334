import type { AdminTabRequest } from '../../core/shell/workspaceStore';

/** The administration views an address may name in `panel`. */
export const PANEL_VIEWS: ReadonlySet<string> = new Set([
  'admin-waitlist',
  'admin-audit-logs',
  'admin-users',
  'admin-teams',
  'admin-leagues',
  'admin-team-requests',
  'admin-team-aliases',
  'admin-edition-detail',
  'admin-match-form',
  'admin-team-form',
  'admin-league-form',
  'admin-edition-form',
  'admin-team-detail',
  'role-permissions',
  'admin-team-country',
  'admin-league-country',
]);

type AdminStart = Omit<AdminTabRequest, 'type'>;

/** Each query key and the administration value it carries. */
const PANEL_KEYS: ReadonlyArray<readonly [string, keyof AdminStart]> = [
  ['panel', 'initialView'],
  ['panel_edition', 'initialEditionId'],
  ['panel_league', 'initialLeagueId'],
  ['panel_team', 'initialTeamId'],
  ['panel_user', 'initialUserId'],
  ['panel_match', 'initialMatchId'],
  ['panel_tab', 'initialTab'],
];

/** The administration tab an address asks for, or null when `panel` names no known view. */
export function adminTabFromSearch(search: URLSearchParams): AdminTabRequest | null {
  const view = search.get('panel');
  if (!view || !PANEL_VIEWS.has(view)) return null;
  const tab: AdminTabRequest = {
    type: 'admin',
    initialView: null,
    initialEditionId: null,
    initialLeagueId: null,
    initialTeamId: null,
    initialUserId: null,
    initialMatchId: null,
    initialTab: null,
  };
  for (const [key, field] of PANEL_KEYS) tab[field] = search.get(key) || null;
  return tab;
}

/**
 * The address's query with the administration view written into it: every
 * panel key set from the view, a key whose value is empty removed, other keys
 * kept. Without a view (no administration tab) the panel keys all go.
 */
export function searchWithAdminView(search: URLSearchParams, view: AdminStart | null): URLSearchParams {
  const next = new URLSearchParams(search);
  for (const [key, field] of PANEL_KEYS) {
    const value = view?.[field];
    if (value) next.set(key, value);
    else next.delete(key);
  }
  return next;
}

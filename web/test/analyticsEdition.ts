// One edition's analytics as a loopback server answers them: a league with a
// single edition, one team with data and one ranked player, for the screens
// that show the analytics content.
import { sendJson, type LoopbackServer } from './loopbackServer';

export const ANALYTICS_EDITION = { id: 'e1', league_id: 'l1', league_name: 'Lega Femminile', edition_year: '2023-2024', accessible: true };

const PLAYER = {
  rank: 1,
  user_id: null,
  player_number: 7,
  player_name: 'Giulia Rossi',
  team_id: 't1',
  role: 'OH',
  matches: 10,
  team_matches: 10,
  total: 80,
  efficiency: 0.3,
  metric_value: 0.3,
  adjusted_efficiency: 0.28,
  reliability: 'high',
};

export function serveAnalyticsEdition(server: LoopbackServer): void {
  const base = '/analytics/league-editions/e1';
  const league = { id: 'l1', name: 'Lega Femminile', country: 'Italy', gender: 'female', league_type: 'league', level: 'club', editions: [ANALYTICS_EDITION] };
  server.on('GET', '/leagues', (_req, res) => sendJson(res, 200, { data: [league] }));
  server.on('GET', '/editions', (_req, res) => sendJson(res, 200, { data: [ANALYTICS_EDITION] }));
  server.on('GET', `${base}/data-quality`, (_req, res) => sendJson(res, 200, { data: { matches_attributed: 3, matches_total: 4 } }));
  server.on('GET', `${base}/teams-with-data`, (_req, res) => sendJson(res, 200, { data: ['t1'] }));
  server.on('GET', '/teams', (_req, res) => sendJson(res, 200, { data: [{ id: 't1', name: 'Aurora Bergamo' }] }));
  server.on('GET', `${base}/leaderboard`, (_req, res) => sendJson(res, 200, { data: { entries: [PLAYER], total: 1, page: 1, page_size: 50 } }));
  server.on('GET', `${base}/matches`, (_req, res) => sendJson(res, 200, { data: [] }));
  server.on('GET', '/analytics/teams/t1/players/7/set-stats', (_req, res) =>
    sendJson(res, 200, { data: { player_name: 'Giulia Rossi', role: 'OH', rows: [] } }),
  );
}

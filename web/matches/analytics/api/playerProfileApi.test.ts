import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { createApiClient, type ApiClient } from '../../../core/api/client';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { analyticsKeys } from './analyticsKeys';
import { ANALYTICS_STALE_MS } from './analyticsQueries';
import { fetchAnalyticsEditionMatches, fetchPlayerSetStats } from './playerProfileApi';
import { analyticsEditionMatchesQuery, playerSetStatsQuery } from './playerProfileQueries';

let server: LoopbackServer;
let client: ApiClient;

beforeAll(async () => {
  server = await startLoopbackServer();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
});
afterAll(() => server.close());
beforeEach(() => server.reset());

const SET_STATS_PATH = '/api/v1/analytics/teams/th/players/7/set-stats';
const fullRow = { skill: 'serve', match_id: 'm1', total: 10, positives: 4, errors: 1, kills: 0, aces: 2, blocks: 0, max_serve_streak: 3 };

describe('player profile calls', () => {
  it.each([
    [
      'a full answer',
      { data: { player_name: 'Rossi', role: 'OPP', rows: [fullRow] } },
      { player_name: 'Rossi', role: 'OPP', rows: [fullRow] },
    ],
    [
      'rows without the optional counts',
      { data: { player_name: 'Rossi', rows: [{ skill: 'attack', match_id: 'm2', total: 5, positives: 2, errors: 1 }, 'junk'] } },
      {
        player_name: 'Rossi',
        role: null,
        rows: [{ skill: 'attack', match_id: 'm2', total: 5, positives: 2, errors: 1, kills: 0, aces: 0, blocks: 0, max_serve_streak: 0 }],
      },
    ],
    ['an answer without rows', { data: { message: 'not aggregated' } }, { player_name: null, role: null, rows: [] }],
  ])('read the set statistics from %s', async (_case, body, expected) => {
    server.on('GET', SET_STATS_PATH, (_req, res) => sendJson(res, 200, body));
    expect(await fetchPlayerSetStats('th', 7, 'e1', client)).toEqual(expected);
    expect(server.requests.map((request) => request.url)).toEqual([`${SET_STATS_PATH}?edition_id=e1&set_number=0`]);
  });

  const listed = {
    id: 'm1',
    date: '2024-03-05',
    round: 'Round 1',
    home_team_id: 'th',
    home_team_name: 'Rosso Volley',
    away_team_id: 'ta',
    away_team_name: 'Blu Team',
    set_score: [3, 1],
  };

  it.each([
    ['a bare list', { data: [listed] }, [listed]],
    ['a list under "matches"', { data: { matches: [listed] } }, [listed]],
    [
      'partial records',
      { data: [{ id: 'm2', round: 7, set_score: null }, { round: 'no id' }] },
      [{ id: 'm2', date: null, round: '7', home_team_id: '', home_team_name: '', away_team_id: '', away_team_name: '', set_score: null }],
    ],
  ])('read the edition matches from %s', async (_case, body, expected) => {
    server.on('GET', '/api/v1/analytics/league-editions/e1/matches', (_req, res) => sendJson(res, 200, body));
    expect(await fetchAnalyticsEditionMatches('e1', client)).toEqual(expected);
  });

  it('keep the set statistics per team, jersey and edition, fresh five minutes, idle until all three are known', () => {
    const ready = playerSetStatsQuery({ editionId: 'e1', teamId: 'th', jerseyNumber: 0 }, client);
    expect(ready).toMatchObject({
      queryKey: analyticsKeys.playerSetStats('th', 0, { edition_id: 'e1', set_number: 0 }),
      staleTime: ANALYTICS_STALE_MS,
      enabled: true,
    });
    expect(playerSetStatsQuery({ editionId: null, teamId: 'th', jerseyNumber: 7 }, client).enabled).toBe(false);
    expect(playerSetStatsQuery({ editionId: 'e1', teamId: '', jerseyNumber: 7 }, client).enabled).toBe(false);
    expect(playerSetStatsQuery({ editionId: 'e1', teamId: 'th', jerseyNumber: null }, client).enabled).toBe(false);
    expect(analyticsEditionMatchesQuery('e1', client).queryKey).toEqual(analyticsKeys.editionView('e1', 'edition-matches'));
  });
});

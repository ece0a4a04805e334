import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { createApiClient, type ApiClient } from '../../../core/api/client';
import { fetchMatchPlayerStats } from './analyticsApi';
import { analyticsKeys } from './analyticsKeys';
import { ANALYTICS_STALE_MS, matchPlayerStatsQuery } from './analyticsQueries';

let server: LoopbackServer;
let client: ApiClient;

beforeAll(async () => {
  server = await startLoopbackServer();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
});
afterAll(() => server.close());
beforeEach(() => server.reset());

const row = { match_id: 'm1', set_number: 0, skill: 'serve', total: 10, positives: 4, errors: 1, error_pct: 0.1, positive_pct: 0.4, aces: 2 };
const player = { player_number: 7, team_id: 'th', role: 'OH', pca: 6.1, rows: [row] };

describe('match player statistics', () => {
  it.each([
    ['wrapped under "players"', { data: { players: [player] } }, [player]],
    ['as a bare list', { data: [player] }, [player]],
    ['with a player that lacks rows', { data: { players: [{ player_number: 3, team_id: 'ta' }] } }, [{ player_number: 3, team_id: 'ta', rows: [] }]],
    ['as an answer without a list', { data: { message: 'not aggregated' } }, []],
  ])('read an answer %s', async (_case, body, expected) => {
    server.on('GET', '/api/v1/analytics/matches/m1/player-stats', (_req, res) => sendJson(res, 200, body));
    expect(await fetchMatchPlayerStats('m1', client)).toEqual(expected);
    expect(server.requests.map((request) => request.url)).toEqual(['/api/v1/analytics/matches/m1/player-stats']);
  });

  it('are cached per match under the analytics root and stay fresh five minutes', () => {
    expect(matchPlayerStatsQuery('m1', client)).toMatchObject({
      queryKey: analyticsKeys.matchPlayerStats('m1'),
      staleTime: ANALYTICS_STALE_MS,
    });
    expect(ANALYTICS_STALE_MS).toBe(300_000);
    expect(analyticsKeys.matchPlayerStats('m1')[0]).toBe('analytics');
  });
});

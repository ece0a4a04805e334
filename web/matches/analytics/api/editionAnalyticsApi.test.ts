import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { createApiClient, type ApiClient } from '../../../core/api/client';
import { httpStatusOf } from '../../../core/api/errors';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { analyticsKeys } from './analyticsKeys';
import {
  fetchDataQuality,
  fetchEditionTeams,
  fetchLeaderboard,
  fetchPca,
  fetchPps,
  fetchSpi,
  fetchTeamComparison,
  fetchTeamsWithData,
} from './editionAnalyticsApi';
import { editionTeamsQuery, leaderboardQuery, teamComparisonQuery } from './editionAnalyticsQueries';

let server: LoopbackServer;
let client: ApiClient;

beforeAll(async () => {
  server = await startLoopbackServer();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
});
afterAll(() => server.close());
beforeEach(() => server.reset());

const base = '/api/v1/analytics/league-editions/e1';

describe('edition analytics calls', () => {
  it('read the data quality, zero for what is missing', async () => {
    server.on('GET', `${base}/data-quality`, (_req, res) => sendJson(res, 200, { data: { matches_attributed: 12 } }));
    expect(await fetchDataQuality('e1', client)).toEqual({ matches_attributed: 12, matches_total: 0 });
  });

  it.each([
    ['a bare list', { data: ['t1', 't2'] }, ['t1', 't2']],
    ['a list under team_ids', { data: { team_ids: ['t3'] } }, ['t3']],
    ['no list', { data: {} }, []],
  ])('read the teams with data from %s', async (_case, body, expected) => {
    server.on('GET', `${base}/teams-with-data`, (_req, res) => sendJson(res, 200, body));
    expect(await fetchTeamsWithData('e1', client)).toEqual(expected);
  });

  it("read the edition's teams, leaving out rows without an id", async () => {
    server.on('GET', '/api/v1/teams', (_req, res) =>
      sendJson(res, 200, { data: [{ id: 't1', name: 'Aurora', logo_url: '/l.png', member_count: 3 }, { name: 'No id' }] }),
    );
    expect(await fetchEditionTeams('e1', client)).toEqual([{ id: 't1', name: 'Aurora', logo_url: '/l.png' }]);
    expect(server.requests[0]?.url).toBe('/api/v1/teams?edition_id=e1');
  });

  it('send the leaderboard filters with every role as its own parameter and read the page', async () => {
    server.on('GET', `${base}/leaderboard`, (_req, res) =>
      sendJson(res, 200, {
        data: {
          entries: [{ rank: 1, user_id: null, player_number: 7, player_name: 'Rossi', team_id: 't1', role: 'OH', matches: 5, team_matches: 20, total: 44, efficiency: 0.31, metric_value: 0.31, adjusted_efficiency: 0.29, reliability: 'med', kill_pct: 0.5 }],
          total: 61,
          page: 2,
          page_size: 50,
        },
      }),
    );
    const page = await fetchLeaderboard('e1', { skill: 'attack', metric: 'kill_pct', page: 2, roles: ['MB', 'OH'] }, client);
    expect(new URL(server.requests[0]!.url, 'http://x').searchParams.getAll('roles')).toEqual(['MB', 'OH']);
    expect(page).toMatchObject({ total: 61, page: 2, page_size: 50 });
    expect(page.entries[0]).toMatchObject({ player_number: 7, user_id: null, reliability: 'med', kill_pct: 0.5, positive_pct: null, sets_played: 0 });
  });

  it('read an unknown reliability as none and an empty leaderboard as one empty page', async () => {
    server.on('GET', `${base}/leaderboard`, (_req, res) => sendJson(res, 200, { data: { entries: [{ reliability: 'great' }] } }));
    expect((await fetchLeaderboard('e1', {}, client)).entries[0]?.reliability).toBeNull();
    server.on('GET', `${base}/leaderboard`, (_req, res) => sendJson(res, 200, { data: {} }));
    expect(await fetchLeaderboard('e1', {}, client)).toEqual({ entries: [], total: 0, page: 1, page_size: 1 });
  });

  it('let a screen tell a refused edition from other failures', async () => {
    server.on('GET', `${base}/leaderboard`, (_req, res) => sendJson(res, 403, { message: "You're not a member of this league edition." }));
    const failure = await fetchLeaderboard('e1', {}, client).catch((error: unknown) => error);
    expect(httpStatusOf(failure)).toBe(403);
  });

  it('send the comparison teams joined by a comma and read both sides', async () => {
    server.on('GET', `${base}/team-comparison`, (_req, res) =>
      sendJson(res, 200, { data: { teams: [{ team_id: 't1', matches: 1, total: 30, efficiency: 0.2, ace_pct: 0.1 }, { team_id: 't2' }] } }),
    );
    const sides = await fetchTeamComparison('e1', { team_ids: 't1,t2', skill: 'serve', set_number: 2 }, client);
    const query = new URL(server.requests[0]!.url, 'http://x').searchParams;
    expect(Object.fromEntries(query)).toEqual({ team_ids: 't1,t2', skill: 'serve', set_number: '2' });
    expect(sides).toEqual([
      { team_id: 't1', matches: 1, total: 30, efficiency: 0.2, error_pct: null, positive_pct: null, ace_pct: 0.1, kill_pct: null },
      { team_id: 't2', matches: 0, total: 0, efficiency: null, error_pct: null, positive_pct: null, ace_pct: null, kill_pct: null },
    ]);
  });

  it('read the three ratings', async () => {
    const player = { rank: 1, team_id: 't1', player_number: 9, player_name: 'Bianchi', role: 'MB' };
    server.on('GET', `${base}/pca`, (_req, res) => sendJson(res, 200, { data: { entries: [{ ...player, kills: 10, blocks: 4, pca: 11.2 }] } }));
    server.on('GET', `${base}/pps`, (_req, res) => sendJson(res, 200, { data: { entries: [{ ...player, total: 80, pps: 61.4 }] } }));
    server.on('GET', `${base}/spi`, (_req, res) => sendJson(res, 200, { data: { entries: [{ ...player, serves: 40, aces: 3, spi: 47.9 }] } }));
    expect(await fetchPca('e1', client)).toEqual([{ ...player, kills: 10, set_assists: 0, first_touch: 0, aces: 0, blocks: 4, pca: 11.2 }]);
    expect(await fetchPps('e1', client)).toEqual([{ ...player, total: 80, pps: 61.4 }]);
    expect(await fetchSpi('e1', client)).toEqual([{ ...player, serves: 40, aces: 3, spi: 47.9 }]);
  });
});

describe('edition analytics queries', () => {
  it('key the leaderboard by edition and parameters', () => {
    const params = { skill: 'serve', page: 1 };
    expect(leaderboardQuery('e1', params, client).queryKey).toEqual(analyticsKeys.editionView('e1', 'leaderboard', params));
  });

  it("key the edition's teams by edition, under the edition's analytics", () => {
    expect(editionTeamsQuery('e1', client).queryKey).toEqual(analyticsKeys.editionTeams('e1'));
    expect(analyticsKeys.editionTeams('e1').slice(0, 3)).toEqual(analyticsKeys.edition('e1'));
  });

  it('compare only once two teams are chosen', () => {
    expect(teamComparisonQuery('e1', { team_ids: 't1', skill: 'serve' }, client).enabled).toBe(false);
    expect(teamComparisonQuery('e1', { team_ids: 't1,t2', skill: 'serve' }, client).enabled).toBe(true);
  });
});

import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { createApiClient, type ApiClient } from '../../../core/api/client';
import { httpStatusOf } from '../../../core/api/errors';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { analyticsKeys } from './analyticsKeys';
import { ANALYTICS_STALE_MS } from './analyticsQueries';
import {
  fetchSetterStartDistribution,
  fetchTeamAttackZones,
  fetchTeamContextual,
  fetchTeamTactical,
  teamViewParams,
  type TeamViewFilters,
} from './teamAnalyticsApi';
import { setterStartDistributionQuery, teamAttackZonesQuery, teamContextualQuery, teamTacticalQuery } from './teamAnalyticsQueries';

let server: LoopbackServer;
let client: ApiClient;

beforeAll(async () => {
  server = await startLoopbackServer();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
});
afterAll(() => server.close());
beforeEach(() => server.reset());

describe('team view parameters', () => {
  it.each<[string, TeamViewFilters, Record<string, unknown>]>([
    ['the whole edition', { editionId: 'e1' }, { edition_id: 'e1' }],
    ['all matches and the full match left off', { editionId: 'e1', lastNMatches: null, setNumber: 0 }, { edition_id: 'e1' }],
    ['the last ten matches of set 3', { editionId: 'e1', lastNMatches: 10, setNumber: 3 }, { edition_id: 'e1', last_n_matches: 10, set_number: 3 }],
    ['sets after a loss', { editionId: 'e1', outcome: { key: 'prev_set_won', value: false } }, { edition_id: 'e1', prev_set_won: false }],
  ])('%s', (_case, filters, params) => {
    expect(teamViewParams(filters)).toEqual(params);
  });
});

describe('team view calls', () => {
  const lineup = { total_sets: 4, by_zone: [{ key: 'Z1', count: 4, pct: 1 }], by_row: [], by_setter: [] };
  const tactical = {
    total_rallies: 50,
    so_pct: 0.6,
    fbso_pct: 0.4,
    bp_pct: 0.3,
    by_rotation: [{ setter_zone: 1, zone: 'Z1', so_pct: 0.7, fbso_pct: 0.5, bp_pct: 0.2, point_diff: 3, rallies: 18 }],
  };
  const contextual = { baseline_win_pct: 0.5, total_rallies: 80, splits: [] };
  const zones = { total_attacks: 2, by_origin: [{ zone: 4, attempts: 2, kill_pct: 0.5 }], by_target: [] };

  it.each([
    ['setter start distribution', 'setter-start-distribution', fetchSetterStartDistribution, lineup, { ...lineup, by_zone: [{ ...lineup.by_zone[0], player_name: null }] }],
    ['tactical', 'tactical', fetchTeamTactical, tactical, tactical],
    ['contextual', 'contextual', fetchTeamContextual, contextual, contextual],
    ['attack zones', 'attack-zones', fetchTeamAttackZones, zones, zones],
  ])('read the %s answer with the filters in the query', async (_case, path, fetch, body, expected) => {
    server.on('GET', `/api/v1/analytics/teams/t1/${path}`, (_req, res) => sendJson(res, 200, { data: body }));
    const params = teamViewParams({ editionId: 'e1', lastNMatches: 5, outcome: { key: 'won_set', value: true } });
    expect(await fetch('t1', params, client)).toEqual(expected);
    expect(server.requests.map((request) => request.url)).toEqual([
      `/api/v1/analytics/teams/t1/${path}?edition_id=e1&last_n_matches=5&won_set=true`,
    ]);
  });

  it.each([
    ['setter start distribution', 'setter-start-distribution', fetchSetterStartDistribution, { total_sets: 0, by_zone: [] }],
    ['tactical', 'tactical', fetchTeamTactical, { total_rallies: 0, by_rotation: [] }],
    ['contextual', 'contextual', fetchTeamContextual, { message: 'not aggregated' }],
    ['attack zones', 'attack-zones', fetchTeamAttackZones, { total_attacks: 0 }],
  ])('read an empty %s answer as none', async (_case, path, fetch, body) => {
    server.on('GET', `/api/v1/analytics/teams/t1/${path}`, (_req, res) => sendJson(res, 200, { data: body }));
    expect(await fetch('t1', { edition_id: 'e1' }, client)).toBeNull();
  });

  it('hands a refusal to the caller with its status', async () => {
    server.on('GET', '/api/v1/analytics/teams/t1/tactical', (_req, res) =>
      sendJson(res, 403, { message: "You're not a member of this league edition." }),
    );
    const failure = await fetchTeamTactical('t1', { edition_id: 'e1' }, client).catch((error: unknown) => error);
    expect(httpStatusOf(failure)).toBe(403);
  });
});

describe('team view queries', () => {
  const filters: TeamViewFilters = { editionId: 'e1', setNumber: 2 };

  it.each([
    ['setter-start-distribution', setterStartDistributionQuery],
    ['team-tactical', teamTacticalQuery],
    ['team-contextual', teamContextualQuery],
    ['team-attack-zones', teamAttackZonesQuery],
  ] as const)('%s is keyed by view, team and parameters and stays fresh five minutes', (view, query) => {
    expect(query('t1', filters, client)).toMatchObject({
      queryKey: analyticsKeys.teamView(view, 't1', { edition_id: 'e1', set_number: 2 }),
      staleTime: ANALYTICS_STALE_MS,
      enabled: true,
    });
  });

  it.each([
    ['without a team', null, filters],
    ['without an edition', 't1', { editionId: '' }],
  ])('stay idle %s', (_case, teamId, scope) => {
    expect(teamTacticalQuery(teamId, scope, client).enabled).toBe(false);
  });
});

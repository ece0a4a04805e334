import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { createApiClient, type ApiClient } from '../../../core/api/client';
import {
  createPrivateMatch,
  fetchEditionMatches,
  fetchMatch,
  fetchMatchPage,
  fetchPrivateMatches,
  fetchUnaggregatedCounts,
  fetchUploadsInProgress,
  privateMatchBody,
  privateMatchEditBody,
  reAggregateMatch,
  updatePrivateMatch,
} from './matchApi';

const match = (id: string, home = 'Perugia', away = 'Modena') => ({
  id,
  home_team_name: home,
  away_team_name: away,
  json_status: 'available',
  created_at: '2025-01-01T00:00:00Z',
  is_private: false,
});

let server: LoopbackServer;
let client: ApiClient;

beforeAll(async () => {
  server = await startLoopbackServer();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
});
afterAll(() => server.close());
beforeEach(() => server.reset());

describe('match lists', () => {
  it.each([
    ['a bare list', [match('m1'), match('m2', 'Lu')]],
    ['a list under "matches"', { matches: [match('m1'), match('m2', 'Lu')] }],
  ])('of an edition read %s, with abbreviations', async (_case, data) => {
    server.on('GET', '/api/v1/matches/by-edition/e1', (_req, res) => sendJson(res, 200, { data }));
    const matches = await fetchEditionMatches('e1', client);
    expect(matches.map((m) => [m.id, m._home_team_name_abbr, m._away_team_name_abbr])).toEqual([
      ['m1', 'Per', 'Mod'],
      ['m2', 'Lu', 'Mod'],
    ]);
  });

  it.each([
    ['missing', undefined],
    ['null', null],
    ['an object without a list', { total: 0 }],
  ])('of private matches are empty when the answer is %s', async (_case, data) => {
    server.on('GET', '/api/v1/private-environment/matches', (_req, res) => sendJson(res, 200, { data }));
    await expect(fetchPrivateMatches(client)).resolves.toEqual([]);
  });

  it('of a match detail carry abbreviations too', async () => {
    server.on('GET', '/api/v1/matches/m9', (_req, res) => sendJson(res, 200, { data: { ...match('m9', 'A', '') } }));
    const detail = await fetchMatch('m9', client);
    expect([detail._home_team_name_abbr, detail._away_team_name_abbr]).toEqual(['A', 'N/A']);
  });
});

describe('the paged match list', () => {
  it('asks for page 1 of 20 by default and fills a sparse answer', async () => {
    server.on('GET', '/api/v1/matches', (_req, res) => sendJson(res, 200, { data: {} }));
    await expect(fetchMatchPage({}, client)).resolves.toEqual({ items: [], total: 0, page: 1, limit: 20 });
    expect(server.requests[0]!.url).toBe('/api/v1/matches?page=1&limit=20');
  });

  it('sends filters and reads what the server says', async () => {
    server.on('GET', '/api/v1/matches', (_req, res) =>
      sendJson(res, 200, { data: { items: [match('m3')], total: 41, page: 3, limit: 10 } }),
    );
    const page = await fetchMatchPage({ page: 3, limit: 10, edition_id: 'e1', round: undefined }, client);
    expect(page).toMatchObject({ total: 41, page: 3, limit: 10 });
    expect(page.items[0]).toMatchObject({ id: 'm3', _home_team_name_abbr: 'Per' });
    const query = new URL(server.requests[0]!.url, 'http://x').searchParams;
    expect(Object.fromEntries(query)).toEqual({ page: '3', limit: '10', edition_id: 'e1' });
  });
});

describe('private match bodies', () => {
  it.each([
    [{ opponent_name: 'Local Club', location: 'Gym', date: '2025-04-09' }, { opponent_name: 'Local Club', location: 'Gym', date: '2025-04-09T00:00:00Z' }],
    [{ opponent_name: '  Local Club ', location: '   ', date: '' }, { opponent_name: 'Local Club' }],
    [{ date: '2025-04-09T17:45:00Z' }, { date: '2025-04-09T00:00:00Z' }],
    [{ opponent_name: null, location: undefined }, {}],
  ])('%j is sent as %j', (input, body) => {
    expect(privateMatchBody(input)).toEqual(body);
  });

  it.each([
    [
      'emptied fields go out as null, so the back end clears them',
      { opponent_name: 'Local Club', location: '', date: '' },
      { opponent_name: 'Local Club', location: null, date: null },
    ],
    ['blank text counts as emptied', { opponent_name: '   ', location: 'Gym', date: '2025-04-09' }, { opponent_name: null, location: 'Gym', date: '2025-04-09T00:00:00Z' }],
    ['a null field is cleared too', { opponent_name: null, location: 'Gym' }, { opponent_name: null, location: 'Gym' }],
    ['fields the edit leaves out stay out', { location: 'Hall 2' }, { location: 'Hall 2' }],
  ])('on edit, %s', (_case, input, body) => {
    expect(privateMatchEditBody(input)).toEqual(body);
  });

  it('go out on create and edit with only the filled keys', async () => {
    server.on('POST', '/api/v1/private-environment/matches', (req, res) =>
      sendJson(res, 201, { data: { ...match('p1', 'Me', ''), is_private: true, echo: JSON.parse(req.body) } }),
    );
    server.on('PUT', '/api/v1/private-environment/matches/p1', (_req, res) => sendJson(res, 200, { data: match('p1') }));

    const created = await createPrivateMatch({ opponent_name: 'Local Club', location: '', date: '2025-04-09' }, client);
    expect(created).toMatchObject({ id: 'p1', _home_team_name_abbr: 'Me', _away_team_name_abbr: 'N/A' });
    await updatePrivateMatch('p1', { location: 'Hall 2' }, client);

    expect(server.requests.map((r) => [r.method, JSON.parse(r.body)])).toEqual([
      ['POST', { opponent_name: 'Local Club', date: '2025-04-09T00:00:00Z' }],
      ['PUT', { location: 'Hall 2' }],
    ]);
  });

  it('clear on edit what the user emptied, while creation leaves it out', async () => {
    server.on('POST', '/api/v1/private-environment/matches', (_req, res) => sendJson(res, 201, { data: match('p1') }));
    server.on('PUT', '/api/v1/private-environment/matches/p1', (_req, res) => sendJson(res, 200, { data: match('p1') }));
    const emptied = { opponent_name: 'Local Club', location: ' ', date: '' };

    await createPrivateMatch(emptied, client);
    await updatePrivateMatch('p1', emptied, client);
    expect(server.requests.map((r) => [r.method, JSON.parse(r.body)])).toEqual([
      ['POST', { opponent_name: 'Local Club' }],
      ['PUT', { opponent_name: 'Local Club', location: null, date: null }],
    ]);
  });
});

describe('other calls', () => {
  it('read uploads in progress bare or wrapped', async () => {
    const upload = { match_id: 'm1', league_id: 'l1', league_edition_id: 'e1', percentage: 40 };
    server.on('GET', '/api/v1/match-video-uploads/in-progress', (_req, res) => sendJson(res, 200, { data: [upload] }));
    await expect(fetchUploadsInProgress(client)).resolves.toEqual([upload]);
    server.on('GET', '/api/v1/match-video-uploads/in-progress', (_req, res) => sendJson(res, 200, { data: { uploads: [upload] } }));
    await expect(fetchUploadsInProgress(client)).resolves.toEqual([upload]);
  });

  it('read unaggregated counts as a map, a missing answer as empty', async () => {
    server.on('GET', '/api/v1/admin/matches/unaggregated-counts', (_req, res) =>
      sendJson(res, 200, { data: { e1: 2, e2: 'x' } }),
    );
    await expect(fetchUnaggregatedCounts(client)).resolves.toEqual({ e1: 2 });
    server.on('GET', '/api/v1/admin/matches/unaggregated-counts', (_req, res) => sendJson(res, 200, {}));
    await expect(fetchUnaggregatedCounts(client)).resolves.toEqual({});
  });

  it.each([
    [{ skipped: true, rows_written: 0 }, { skipped: true, rows_written: 0 }],
    [{ skipped: false, rows_written: 212 }, { skipped: false, rows_written: 212 }],
    [{}, { skipped: false, rows_written: 0 }],
  ])('read a re-aggregation answer %j', async (data, result) => {
    server.on('POST', '/api/v1/admin/matches/m1/re-aggregate', (_req, res) => sendJson(res, 200, { data }));
    await expect(reAggregateMatch('m1', client)).resolves.toEqual(result);
  });
});

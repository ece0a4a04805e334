import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { createApiClient, type ApiClient } from '../../../core/api/client';
import { createQueryClient } from '../../../core/api/queryClient';
import { competitionKeys, editionsQuery, leaguesQuery } from './competitionQueries';

describe('competition queries', () => {
  let server: LoopbackServer;
  let client: ApiClient;

  beforeAll(async () => {
    server = await startLoopbackServer();
    client = createApiClient({ baseURL: `${server.origin}/api/v1` });
  });
  afterAll(() => server.close());
  beforeEach(() => server.reset());

  it('key the lists as "leagues" and "editions" and keep them live', () => {
    const live = { staleTime: 0, refetchInterval: 60_000, refetchIntervalInBackground: true, refetchOnWindowFocus: true };
    expect(leaguesQuery(client)).toMatchObject({ queryKey: ['competitions', 'leagues'], ...live });
    expect(editionsQuery(client)).toMatchObject({ queryKey: ['competitions', 'editions'], ...live });
  });

  it.each([
    ['a bare list', { data: [{ id: 'l1' }] }, [{ id: 'l1' }]],
    ['a wrapped list', { data: { leagues: [{ id: 'l1' }] } }, [{ id: 'l1' }]],
    ['no data', { data: null }, []],
    ['an object without the list', { data: { total: 0 } }, []],
  ])('read leagues from %s', async (_case, body, expected) => {
    server.on('GET', '/api/v1/leagues', (_req, res) => sendJson(res, 200, body));
    await expect(createQueryClient().fetchQuery(leaguesQuery(client))).resolves.toEqual(expected);
  });

  it('read editions wrapped under "editions" into their own cache entry', async () => {
    server.on('GET', '/api/v1/editions', (_req, res) => sendJson(res, 200, { data: { editions: [{ id: 'e1', edition_year: '2025' }] } }));
    const queryClient = createQueryClient();
    await queryClient.fetchQuery(editionsQuery(client));
    expect(queryClient.getQueryData(competitionKeys.editions())).toEqual([{ id: 'e1', edition_year: '2025' }]);
    expect(server.requests.map((r) => r.url)).toEqual(['/api/v1/editions']);
  });

  it('fail with the server status so the screen can offer a retry', async () => {
    server.on('GET', '/api/v1/leagues', (_req, res) => sendJson(res, 403, { message: 'No access' }));
    await expect(createQueryClient().fetchQuery({ ...leaguesQuery(client), retry: false })).rejects.toMatchObject({
      response: { status: 403 },
    });
  });
});

import { QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import { AxiosError, AxiosHeaders } from 'axios';
import type { ReactNode } from 'react';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { createApiClient, type ApiClient } from '../../../core/api/client';
import { createQueryClient } from '../../../core/api/queryClient';
import { ApiClientContext } from '../../../core/api/apiClientContext';
import { useActionSearch } from '../hooks/useActionSearch';
import {
  useMatchActions,
  useMatchSets,
  useMatchStats,
  useScoutPreview,
  useScoutSummary,
  useSequence,
  useSetPoints,
} from '../hooks/useScoutQueries';
import type { RotationCondition } from '../types';
import { fetchAttackChart, fetchPointActions, fetchSetActions, updateSetOffset } from './scoutApi';
import { retryScoutAnalysis, scoutKeys } from './scoutQueries';

let server: LoopbackServer;
let client: ApiClient;

beforeAll(async () => {
  server = await startLoopbackServer();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
});
afterAll(() => server.close());
beforeEach(() => server.reset());

function setUp() {
  const queryClient = createQueryClient();
  const wrapper = ({ children }: { children: ReactNode }) => (
    <ApiClientContext.Provider value={client}>
      <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
    </ApiClientContext.Provider>
  );
  return { queryClient, wrapper };
}

const action = (id: string, skill: string, result: string) => ({
  id,
  point_id: 'p1',
  point: { set_id: 's1' },
  team: 'home',
  player_number: 9,
  skill,
  skill_type: 'high',
  result_action: result,
  phase: 'BP',
  details: { hit_type: 'T' },
  local_timestamp: '00.10.00',
  parser_id: '1',
  action_index: 0,
});

const requested = () => server.requests.map((r) => `${r.method} ${r.url}`);
const settle = () => new Promise((resolve) => setTimeout(resolve, 30));

describe('scouted sets', () => {
  it("store embedded points and decorated actions under each set's own keys", async () => {
    server.on('GET', '/api/v1/matches/m1/scout/sets', (_req, res) =>
      sendJson(res, 200, {
        data: {
          sets: [
            {
              id: 's1',
              set_number: 1,
              video_sync_offset: 12.5,
              points: [
                { id: 'p1', point: 'A1:0', actions: [action('a1', 'service', 'plus'), action('a2', 'reception', 'Minus ')] },
                { id: 'p2', point: '1:1', actions: [action('a3', 'attack', 'double-plus')] },
              ],
            },
            { id: 's2', set_number: 2, video_sync_offset: 0, points: [] },
          ],
        },
      }),
    );
    const { queryClient, wrapper } = setUp();
    const { result } = renderHook(() => useMatchSets('m1', 'sc2'), { wrapper });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));

    expect(requested()).toEqual(['GET /api/v1/matches/m1/scout/sets?scout_id=sc2']);
    const points = queryClient.getQueryData<{ id: string }[]>(scoutKeys.setPoints('s1', 'sc2'));
    expect(points?.map((p) => p.id)).toEqual(['p1', 'p2']);
    const actions = queryClient.getQueryData<{ id: string; _skill_abbr: string; _result_action_abbr: string }[]>(
      scoutKeys.setActions('s1', 'sc2'),
    );
    expect(actions?.map((a) => `${a.id}:${a._skill_abbr}${a._result_action_abbr}`)).toEqual(['a1:S+', 'a2:R-', 'a3:A#']);
    expect(queryClient.getQueryData(scoutKeys.setActions('s2', 'sc2'))).toEqual([]);
    // Another file's keys stay empty.
    expect(queryClient.getQueryData(scoutKeys.setPoints('s1', null))).toBeUndefined();

    const seeded = renderHook(() => useSetPoints('s1', 'sc2'), { wrapper });
    expect(seeded.result.current.data).toHaveLength(2);
    await settle();
    expect(server.requests).toHaveLength(1);
  });

  it('leave per-set keys alone when points are not embedded, and send no scout for the primary file', async () => {
    server.on('GET', '/api/v1/matches/m1/scout/sets', (_req, res) =>
      sendJson(res, 200, { data: [{ id: 's1', set_number: 1, video_sync_offset: 0 }] }),
    );
    server.on('GET', '/api/v1/matches/scout/sets/s1/points', (_req, res) =>
      sendJson(res, 200, { data: [{ id: 'p9', point: '0:1' }] }),
    );
    const { queryClient, wrapper } = setUp();
    const { result } = renderHook(() => useMatchSets('m1', null), { wrapper });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(queryClient.getQueryData(scoutKeys.setPoints('s1', null))).toBeUndefined();

    const points = renderHook(() => useSetPoints('s1', null), { wrapper });
    await waitFor(() => expect(points.result.current.data).toEqual([{ id: 'p9', point: '0:1', actions: undefined }]));
    expect(requested()).toEqual(['GET /api/v1/matches/m1/scout/sets', 'GET /api/v1/matches/scout/sets/s1/points']);
  });
});

describe('action lists', () => {
  it.each([
    ['of a set', () => fetchSetActions('s1', client), '/api/v1/matches/scout/sets/s1/actions'],
    ['of a point', () => fetchPointActions('p1', client), '/api/v1/matches/scout/points/p1/actions'],
  ])('%s come decorated', async (_case, fetch, path) => {
    server.on('GET', path, (_req, res) => sendJson(res, 200, { data: { actions: [action('a1', 'Free Ball', 'slash')] } }));
    const [decorated] = await fetch();
    expect(decorated).toMatchObject({ _skill_abbr: 'F', _result_action_abbr: '/', _skill_type_abbr: 'H', _hit_type_label: 'Tip' });
  });

  it('of the whole match are the search with an empty filter', async () => {
    server.on('GET', '/api/v1/matches/m1/scout/actions/search', (_req, res) =>
      sendJson(res, 200, { data: [action('a1', 'dig', 'plus')] }),
    );
    const { queryClient, wrapper } = setUp();
    const { result } = renderHook(() => useMatchActions('m1', 'sc3'), { wrapper });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(requested()).toEqual(['GET /api/v1/matches/m1/scout/actions/search?scout_id=sc3']);
    expect(queryClient.getQueryData<unknown[]>(scoutKeys.matchActions('m1', 'sc3'))).toHaveLength(1);
  });
});

describe('the action search', () => {
  beforeEach(() => {
    const answer = (_req: unknown, res: Parameters<typeof sendJson>[0]) =>
      sendJson(res, 200, { data: [action('a7', 'attack', 'minus')] });
    server.on('GET', '/api/v1/matches/m1/scout/actions/search', answer);
    server.on('POST', '/api/v1/matches/m1/scout/actions/search', answer);
  });

  it('sends the filter as a query with repeated keys', async () => {
    const { wrapper } = setUp();
    const { result } = renderHook(() => useActionSearch('m1', null), { wrapper });
    let found: { _result_action_abbr: string }[] = [];
    await act(async () => {
      found = await result.current.mutateAsync({ filter: { skills: ['attack', 'block'], player_numbers: [4, 12] } });
    });
    expect(found[0]?._result_action_abbr).toBe('-');
    expect(requested()).toEqual([
      'GET /api/v1/matches/m1/scout/actions/search?skills=attack&skills=block&player_numbers=4&player_numbers=12',
    ]);
  });

  it('posts the filter with rotation conditions, the scout file in the query', async () => {
    const condition: RotationCondition = { team: 'home', type: 'player_in_zone', player_num: 9, zone: 2 };
    const { wrapper } = setUp();
    const { result } = renderHook(() => useActionSearch('m1', 'sc2'), { wrapper });
    await act(() => result.current.mutateAsync({ filter: { phase: 'SO' }, conditions: [condition] }));
    expect(requested()).toEqual(['POST /api/v1/matches/m1/scout/actions/search?scout_id=sc2']);
    expect(JSON.parse(server.requests[0]!.body)).toEqual({ phase: 'SO', rotation_conditions: [condition] });
  });
});

describe('scout analysis', () => {
  const summary = { set_score: [3, 0], sets: [] };

  it('is not requested for a match without scout data', async () => {
    const { wrapper } = setUp();
    const { result } = renderHook(
      () => ({
        summary: useScoutSummary('m1', null, 'missing'),
        preview: useScoutPreview('m1', null, 'missing'),
        stats: useMatchStats('m1', { jsonStatus: 'missing' }),
      }),
      { wrapper },
    );
    await settle();
    expect(server.requests).toHaveLength(0);
    expect(result.current.summary.fetchStatus).toBe('idle');
  });

  it('is requested for the chosen file otherwise', async () => {
    server.on('GET', '/api/v1/matches/m1/scout/summary', (_req, res) => sendJson(res, 200, { data: summary }));
    server.on('GET', '/api/v1/matches/m1/scout/preview', (_req, res) => sendJson(res, 200, { data: { venue: 'PalaBarton' } }));
    const { wrapper } = setUp();
    const { result } = renderHook(
      () => ({ summary: useScoutSummary('m1', 'sc2', 'processing'), preview: useScoutPreview('m1', 'sc2', 'available') }),
      { wrapper },
    );
    await waitFor(() => expect(result.current.preview.data).toEqual({ venue: 'PalaBarton' }));
    await waitFor(() => expect(result.current.summary.data).toEqual(summary));
    expect(requested().sort()).toEqual([
      'GET /api/v1/matches/m1/scout/preview?scout_id=sc2',
      'GET /api/v1/matches/m1/scout/summary?scout_id=sc2',
    ]);
  });

  it('is not asked again after a 404', async () => {
    server.on('GET', '/api/v1/matches/m1/scout/summary', (_req, res) => sendJson(res, 404, { message: 'no summary' }));
    const { wrapper } = setUp();
    const { result } = renderHook(() => useScoutSummary('m1', null, 'available'), { wrapper });
    await waitFor(() => expect(result.current.isError).toBe(true));
    expect(server.requests).toHaveLength(1);
  });

  function failure(status: number) {
    const config = { headers: new AxiosHeaders() };
    return new AxiosError('failed', 'ERR_BAD_RESPONSE', config, undefined, {
      status,
      statusText: '',
      headers: {},
      config,
      data: {},
    });
  }

  it.each([
    [0, 404, false],
    [0, 500, true],
    [2, 500, true],
    [3, 500, false],
    [1, 403, true],
    [0, undefined, true],
  ])('after %j failures, a %j failure is retried: %j', (count, status, retried) => {
    expect(retryScoutAnalysis(count, status === undefined ? new Error('offline') : failure(status))).toBe(retried);
  });
});

describe('match statistics', () => {
  const stats = { home: { team_name: 'Perugia' }, away: { team_name: 'Modena' } };
  const condition: RotationCondition = { team: 'away', type: 'setter_zone', player_num: 0, zone: 1 };

  beforeEach(() => {
    server.on('GET', '/api/v1/matches/m1/scout/stats', (_req, res) => sendJson(res, 200, { data: stats }));
    server.on('POST', '/api/v1/matches/m1/scout/stats', (_req, res) => sendJson(res, 200, { data: stats }));
  });

  async function load(request: Parameters<typeof useMatchStats>[1]): Promise<QueryClient> {
    const { queryClient, wrapper } = setUp();
    const { result } = renderHook(() => useMatchStats('m1', request), { wrapper });
    await waitFor(() => expect(result.current.data).toEqual(stats));
    return queryClient;
  }

  it('post rotation conditions for the primary file', async () => {
    const queryClient = await load({ filter: { team: 'home' }, conditions: [condition], jsonStatus: 'available' });
    expect(requested()).toEqual(['POST /api/v1/matches/m1/scout/stats']);
    expect(JSON.parse(server.requests[0]!.body)).toEqual({ team: 'home', rotation_conditions: [condition] });
    expect(queryClient.getQueryData(scoutKeys.stats('m1', { team: 'home' }, [condition], null))).toEqual(stats);
  });

  it('leave rotation conditions behind for another file', async () => {
    await load({ filter: { skills: ['attack', 'set'] }, conditions: [condition], scoutId: 'sc2', jsonStatus: 'available' });
    expect(requested()).toEqual(['GET /api/v1/matches/m1/scout/stats?skills=attack&skills=set&scout_id=sc2']);
  });

  it('read an answer without both teams as no statistics', async () => {
    server.on('GET', '/api/v1/matches/m1/scout/stats', (_req, res) => sendJson(res, 200, { data: {} }));
    const { wrapper } = setUp();
    const { result } = renderHook(() => useMatchStats('m1', { jsonStatus: 'available' }), { wrapper });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(result.current.data).toBeNull();
  });
});

describe('sequences, attack chart and alignment', () => {
  it('turn a sequence into a map by action id, cached under the match', async () => {
    server.on('GET', '/api/v1/matches/m1/scout/serve-sequence', (_req, res) =>
      sendJson(res, 200, {
        data: [{ action_id: 'a1', cumulative: { total: 1 }, last_results: ['#'], trend_arrow: '', sequence_position: 2 }],
      }),
    );
    const { queryClient, wrapper } = setUp();
    const { result } = renderHook(() => useSequence('m1', 'serve-sequence', 'sc2'), { wrapper });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(result.current.data?.get('a1')?.sequence_position).toBe(2);
    expect(queryClient.getQueryData(scoutKeys.sequence('m1', 'serve-sequence', 'sc2'))).toBe(result.current.data);
    expect(requested()).toEqual(['GET /api/v1/matches/m1/scout/serve-sequence?scout_id=sc2']);
  });

  it('wait while a screen holds a sequence back', async () => {
    const { wrapper } = setUp();
    renderHook(() => useSequence('m1', 'attack-sequence', null, { enabled: false }), { wrapper });
    await settle();
    expect(server.requests).toHaveLength(0);
  });

  it('read the attack chart', async () => {
    const entry = { point_id: 'p1', home: { ra: 0.5, t: 0.2 }, away: { ra: 0.1, t: 0 } };
    server.on('GET', '/api/v1/matches/m1/scout/attack-chart', (_req, res) => sendJson(res, 200, { data: [entry] }));
    await expect(fetchAttackChart('m1', null, client)).resolves.toEqual([entry]);
  });

  it("store a set's alignment offset", async () => {
    server.on('PATCH', '/api/v1/matches/scout/sets/s1/offset', (_req, res) => sendJson(res, 200, { data: null }));
    await updateSetOffset('s1', -3.5, client);
    expect(JSON.parse(server.requests[0]!.body)).toEqual({ video_sync_offset: -3.5 });
  });
});

import { QueryClientProvider, type QueryClient, type QueryKey } from '@tanstack/react-query';
import { act, render, renderHook, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { createApiClient, type ApiClient } from '../../../core/api/client';
import { createQueryClient } from '../../../core/api/queryClient';
import { ApiClientContext } from '../../../core/api/apiClientContext';
import { AppToaster } from '../../../core/toast/AppToaster';
import { toast } from '../../../core/toast/toast';
import { analyticsKeys } from '../../analytics/api/analyticsKeys';
import { scoutKeys } from '../../scout/api/scoutQueries';
import type { DecoratedMatch } from '../types';
import { matchKeys } from './matchQueries';
import { useMatchMediaOperations, usePrivateMatchMutations, type MediaOperationCallbacks } from './matchMutations';

let server: LoopbackServer;
let client: ApiClient;
let globalErrors: unknown[];

beforeAll(async () => {
  server = await startLoopbackServer();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
  client.registerGlobalErrorHook((error) => globalErrors.push(error));
});
afterAll(() => server.close());
beforeEach(() => {
  server.reset();
  globalErrors = [];
  render(<AppToaster />);
});
afterEach(() => {
  act(() => toast.dismiss());
});

const cachedMatch: DecoratedMatch = {
  id: 'm1',
  edition_id: 'e1',
  home_team_id: 'h',
  away_team_id: 'a',
  home_team_name: 'Perugia',
  away_team_name: 'Modena',
  created_at: '2025-01-01T00:00:00Z',
  json_status: 'available',
  is_private: false,
  scouts: [
    { id: 's1', is_primary: true },
    { id: 's2', is_primary: false },
  ],
  videos: [
    { id: 'v1', video_url: 'https://cdn/v1.mp4' },
    { id: 'v2', video_url: 'https://cdn/v2.mp4' },
  ],
  scout_summary: { set_score: [3, 1], sets: [] },
  _home_team_name_abbr: 'Per',
  _away_team_name_abbr: 'Mod',
};

function setUp(callbacks?: MediaOperationCallbacks) {
  const queryClient = createQueryClient();
  for (const key of [
    matchKeys.edition('e1'),
    matchKeys.private(),
    scoutKeys.sets('m1', null),
    scoutKeys.setActions('x1', null),
    analyticsKeys.editionView('e1', 'leaderboard'),
    matchKeys.detail('m2'),
  ]) {
    queryClient.setQueryData(key, []);
  }
  queryClient.setQueryData(matchKeys.detail('m1'), cachedMatch);
  const wrapper = ({ children }: { children: ReactNode }) => (
    <ApiClientContext.Provider value={client}>
      <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
    </ApiClientContext.Provider>
  );
  const media = renderHook(() => useMatchMediaOperations(cachedMatch, callbacks), { wrapper });
  const privates = renderHook(() => usePrivateMatchMutations(), { wrapper });
  return { queryClient, media: () => media.result.current, privates: () => privates.result.current };
}

const stale = (queryClient: QueryClient, key: QueryKey) => queryClient.getQueryState(key)?.isInvalidated ?? false;
const cached = (queryClient: QueryClient) => queryClient.getQueryData<DecoratedMatch>(matchKeys.detail('m1'))!;

describe('private match changes', () => {
  it('create, edit and delete with their toasts and refresh the private list', async () => {
    server.on('POST', '/api/v1/private-environment/matches', (_req, res) => sendJson(res, 201, { data: { id: 'p1' } }));
    server.on('PUT', '/api/v1/private-environment/matches/m1', (_req, res) => sendJson(res, 200, { data: { id: 'm1' } }));
    server.on('DELETE', '/api/v1/private-environment/matches/m1', (_req, res) => sendJson(res, 200, { data: null }));
    const { queryClient, privates } = setUp();

    await act(() => privates().create.mutateAsync({ opponent_name: 'Local Club', date: '2025-04-09' }));
    expect(await screen.findByText('Match created')).toBeTruthy();
    expect(stale(queryClient, matchKeys.private())).toBe(true);
    expect(stale(queryClient, matchKeys.detail('m1'))).toBe(false);

    await act(() => privates().update.mutateAsync({ id: 'm1', input: { location: 'Hall 2' } }));
    expect(await screen.findByText('Match updated')).toBeTruthy();
    expect(stale(queryClient, matchKeys.detail('m1'))).toBe(true);

    await act(() => privates().remove.mutateAsync('m1'));
    expect(await screen.findByText('Match deleted')).toBeTruthy();
    expect(server.requests.map((r) => `${r.method} ${r.pathname}`)).toEqual([
      'POST /api/v1/private-environment/matches',
      'PUT /api/v1/private-environment/matches/m1',
      'DELETE /api/v1/private-environment/matches/m1',
    ]);
  });

  it.each([
    [{ message: 'internal server error: opponent too long' }, 'Opponent too long'],
    [{}, 'Failed to create match'],
  ])('report a failure %j once, as %j', async (body, text) => {
    server.on('POST', '/api/v1/private-environment/matches', (_req, res) => sendJson(res, 500, body));
    const { queryClient, privates } = setUp();
    await act(() => privates().create.mutateAsync({ opponent_name: 'X' }).catch(() => undefined));
    expect(await screen.findByText(text)).toBeTruthy();
    expect(document.querySelectorAll('[data-sonner-toast]')).toHaveLength(1);
    expect(globalErrors).toEqual([]);
    expect(stale(queryClient, matchKeys.private())).toBe(false);
  });
});

describe('media operations', () => {
  it('delete one video: toast, drop it from the cached match, refresh the lists and the match', async () => {
    server.on('DELETE', '/api/v1/matches/m1/videos/v1', (_req, res) => sendJson(res, 200, { data: null }));
    const onVideoDeleted = vi.fn();
    const { queryClient, media } = setUp({ onVideoDeleted });

    await act(() => media().deleteVideo.mutateAsync('v1'));
    expect(await screen.findByText('Video deleted successfully')).toBeTruthy();
    expect(onVideoDeleted).toHaveBeenCalledWith('v1');
    expect(cached(queryClient).videos?.map((v) => v.id)).toEqual(['v2']);
    expect(stale(queryClient, matchKeys.edition('e1'))).toBe(true);
    expect(stale(queryClient, matchKeys.detail('m1'))).toBe(true);
    expect(stale(queryClient, scoutKeys.sets('m1', null))).toBe(false);
  });

  it('delete the legacy video: toast and refresh the lists and the match', async () => {
    server.on('DELETE', '/api/v1/matches/m1/upload-video', (_req, res) => sendJson(res, 200, { data: null }));
    const onVideoDeleted = vi.fn();
    const { queryClient, media } = setUp({ onVideoDeleted });

    await act(() => media().deleteLegacyVideo.mutateAsync());
    expect(await screen.findByText('Video deleted successfully')).toBeTruthy();
    expect(onVideoDeleted).toHaveBeenCalledWith(null);
    expect(stale(queryClient, matchKeys.edition('e1'))).toBe(true);
    expect(stale(queryClient, matchKeys.detail('m1'))).toBe(true);
  });

  it('delete all scout data: empty scouts, no summary, and the scout refresh', async () => {
    server.on('DELETE', '/api/v1/matches/m1/upload-scout', (_req, res) => sendJson(res, 200, { data: null }));
    const onAllScoutDataDeleted = vi.fn();
    const { queryClient, media } = setUp({ onAllScoutDataDeleted });

    await act(() => media().deleteAllScoutData.mutateAsync());
    expect(await screen.findByText('Scout file deleted successfully')).toBeTruthy();
    expect(onAllScoutDataDeleted).toHaveBeenCalledOnce();
    expect(cached(queryClient).scouts).toEqual([]);
    expect(cached(queryClient)).not.toHaveProperty('scout_summary');
    for (const key of [matchKeys.edition('e1'), scoutKeys.sets('m1', null), analyticsKeys.editionView('e1', 'leaderboard')]) {
      expect(stale(queryClient, key)).toBe(true);
    }
    expect(stale(queryClient, matchKeys.detail('m2'))).toBe(false);
  });

  it('delete one scout file: drop it and run the scout refresh', async () => {
    server.on('DELETE', '/api/v1/matches/m1/scouts/s2', (_req, res) => sendJson(res, 200, { data: null }));
    const onScoutFileDeleted = vi.fn();
    const { queryClient, media } = setUp({ onScoutFileDeleted });

    await act(() => media().deleteScoutFile.mutateAsync('s2'));
    expect(await screen.findByText('Scout file deleted successfully')).toBeTruthy();
    expect(onScoutFileDeleted).toHaveBeenCalledWith('s2');
    expect(cached(queryClient).scouts?.map((s) => s.id)).toEqual(['s1']);
    expect(stale(queryClient, scoutKeys.sets('m1', null))).toBe(true);
  });

  it('make primary: mark the one file primary and the others not', async () => {
    server.on('POST', '/api/v1/admin/matches/m1/scouts/s2/set-primary', (_req, res) => sendJson(res, 200, { data: null }));
    const onPrimaryScoutChanged = vi.fn();
    const { queryClient, media } = setUp({ onPrimaryScoutChanged });

    await act(() => media().makePrimary.mutateAsync('s2'));
    expect(await screen.findByText('Primary scout updated')).toBeTruthy();
    expect(onPrimaryScoutChanged).toHaveBeenCalledWith('s2');
    expect(cached(queryClient).scouts?.map((s) => [s.id, s.is_primary])).toEqual([
      ['s1', false],
      ['s2', true],
    ]);
    expect(stale(queryClient, analyticsKeys.editionView('e1', 'leaderboard'))).toBe(true);
  });

  it.each([
    [{ skipped: false, rows_written: 212 }, 'Re-aggregated: 212 rows written'],
    [{ skipped: true, rows_written: 0 }, 'Aggregation skipped — team names could not be resolved'],
  ])('re-aggregate %j says %j and refreshes every set-actions entry', async (data, text) => {
    server.on('POST', '/api/v1/admin/matches/m1/re-aggregate', (_req, res) => sendJson(res, 200, { data }));
    const { queryClient, media } = setUp();
    await act(() => media().reAggregate.mutateAsync());
    expect(await screen.findByText(text)).toBeTruthy();
    expect(stale(queryClient, scoutKeys.setActions('x1', null))).toBe(true);
    expect(stale(queryClient, scoutKeys.sets('m1', null))).toBe(true);
  });

  it.each([
    ['deleteVideo', 'Failed to delete video', 'DELETE', '/api/v1/matches/m1/videos/v1', 'v1'],
    ['deleteLegacyVideo', 'Failed to delete video', 'DELETE', '/api/v1/matches/m1/upload-video', undefined],
    ['deleteAllScoutData', 'Failed to delete scout file', 'DELETE', '/api/v1/matches/m1/upload-scout', undefined],
    ['deleteScoutFile', 'Failed to delete scout file', 'DELETE', '/api/v1/matches/m1/scouts/s1', 's1'],
    ['makePrimary', 'Failed to set primary scout', 'POST', '/api/v1/admin/matches/m1/scouts/s1/set-primary', 's1'],
    ['reAggregate', 'Re-aggregation failed', 'POST', '/api/v1/admin/matches/m1/re-aggregate', undefined],
  ] as const)('%s failing leaves the cache alone and says %j', async (operation, text, method, path, argument) => {
    server.on(method, path, (_req, res) => sendJson(res, 502, {}));
    const { queryClient, media } = setUp();
    const mutation = media()[operation] as { mutateAsync(value?: string): Promise<unknown> };
    await act(() => mutation.mutateAsync(argument).catch(() => undefined));
    expect(await screen.findByText(text)).toBeTruthy();
    expect(cached(queryClient)).toEqual(cachedMatch);
    expect(stale(queryClient, matchKeys.edition('e1'))).toBe(false);
    expect(globalErrors).toEqual([]);
  });

  it("show the server's own message on failure", async () => {
    server.on('DELETE', '/api/v1/matches/m1/scouts/s1', (_req, res) =>
      sendJson(res, 403, { message: 'only the uploader may delete this file' }),
    );
    const { media } = setUp();
    await act(() => media().deleteScoutFile.mutateAsync('s1').catch(() => undefined));
    expect(await screen.findByText('Only the uploader may delete this file')).toBeTruthy();
  });
});

import { QueryClientProvider } from '@tanstack/react-query';
import { renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { ApiClientContext } from '../../../core/api/apiClientContext';
import { createApiClient, type ApiClient } from '../../../core/api/client';
import { createQueryClient } from '../../../core/api/queryClient';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import type { ScoutSet } from '../../scout/types';
import { DEFAULT_SAVED_ANALYSIS_STATE, INITIAL_SESSION_ANALYSIS_STATE, useAnalysisStore } from '../analysisStore';
import katsBeds from '../fixtures/katsBedsFirstTwoSets.json';
import { recordedSyncPoints, useAutoSyncPoints } from './useAutoSyncPoints';

const sets = katsBeds as unknown as ScoutSet[];

let server: LoopbackServer;
let client: ApiClient;

beforeAll(async () => {
  server = await startLoopbackServer();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
});
afterAll(() => server.close());

beforeEach(() => {
  server.reset();
  useAnalysisStore.setState({ ...DEFAULT_SAVED_ANALYSIS_STATE, ...INITIAL_SESSION_ANALYSIS_STATE });
  // The primary file's sets come without their points, which are asked for per set.
  const offsets = [12.5, -3];
  server.on('GET', '/api/v1/matches/m1/scout/sets', (_request, response) =>
    sendJson(response, 200, {
      data: sets.map(({ points: _points, ...set }, index) => ({ ...set, video_sync_offset: offsets[index] })),
    }),
  );
  server.on('GET', '/api/v1/matches/scout/sets/set-1/points', (_request, response) =>
    sendJson(response, 200, { data: sets[0]?.points }),
  );
});

function wrapper({ children }: { children: ReactNode }) {
  const queryClient = createQueryClient();
  return (
    <ApiClientContext.Provider value={client}>
      <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
    </ApiClientContext.Provider>
  );
}

const requested = () => server.requests.map((request) => `${request.method} ${request.pathname}`);
const settle = () => new Promise((resolve) => setTimeout(resolve, 50));

describe('automatic alignment', () => {
  it("records each set's offset and the anchors of the first set's points", async () => {
    renderHook(() => useAutoSyncPoints('m1', null, true), { wrapper });
    await waitFor(() => expect(useAnalysisStore.getState().syncPoints).not.toEqual([]));
    const state = useAnalysisStore.getState();
    expect(state.initialOffsets).toEqual({ 'set-1': 12.5, 'set-2': -3 });
    // Set 1 records two line-up updates; only the one with a video offset is an anchor.
    expect(state.syncPoints).toEqual([{ localTimestamp: '21.00.11', videoOffsetSeconds: 1800 }]);
    expect(requested()).toEqual(['GET /api/v1/matches/m1/scout/sets', 'GET /api/v1/matches/scout/sets/set-1/points']);
  });

  it('leaves the anchors alone when the match is aligned by hand', async () => {
    useAnalysisStore.getState().addManualSyncPoint('m1', { localTimestamp: '20.40.00', videoOffsetSeconds: 90 });
    renderHook(() => useAutoSyncPoints('m1', null, true), { wrapper });
    await waitFor(() => expect(requested()).toHaveLength(2));
    await waitFor(() => expect(useAnalysisStore.getState().initialOffsets).toEqual({ 'set-1': 12.5, 'set-2': -3 }));
    await settle();
    expect(useAnalysisStore.getState().syncPoints).toEqual([]);
  });

  it('asks for nothing while there is no video', async () => {
    renderHook(() => useAutoSyncPoints('m1', null, false), { wrapper });
    await settle();
    expect(requested()).toEqual([]);
    expect(useAnalysisStore.getState().initialOffsets).toEqual({});
  });
});

describe('recorded anchors', () => {
  it('keeps line-up updates with a timestamp and a finite video offset', () => {
    const points = [
      {
        lineup_updates: [
          { local_timestamp: '00.01.00', video_offset_seconds: 10 },
          { local_timestamp: '00.02.00', video_offset_seconds: null },
          { local_timestamp: '', video_offset_seconds: 30 },
        ],
      },
      {},
      { lineup_updates: [{ local_timestamp: '00.03.00', video_offset_seconds: 0 }] },
    ];
    expect(recordedSyncPoints(points)).toEqual([
      { localTimestamp: '00.01.00', videoOffsetSeconds: 10 },
      { localTimestamp: '00.03.00', videoOffsetSeconds: 0 },
    ]);
  });
});

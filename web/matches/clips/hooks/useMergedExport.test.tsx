import { act, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { ApiClientContext } from '../../../core/api/apiClientContext';
import { createApiClient, type ApiClient } from '../../../core/api/client';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { DEFAULT_SAVED_ANALYSIS_STATE, INITIAL_SESSION_ANALYSIS_STATE, useAnalysisStore } from '../../player/analysisStore';
import { useMergedExport } from './useMergedExport';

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
});

const wrapper = ({ children }: { children: ReactNode }) => <ApiClientContext.Provider value={client}>{children}</ApiClientContext.Provider>;
const store = () => useAnalysisStore.getState();

describe('the merged export of a screen', () => {
  it.each([
    ['idle', null, null, { progress: null, starting: false }],
    ['starting', 0, null, { progress: 0, starting: true }],
    ['running', 35, 'job-1', { progress: 35, starting: false }],
  ])('reads %s from the analysis store', (_case, progress, jobId, expected) => {
    act(() => {
      store().setExportProgress(progress);
      store().setCurrentExportJobId(jobId);
      store().setCurrentExportMatchId(progress === null ? null : 'm1');
    });
    const { result } = renderHook(() => useMergedExport({ id: 'm1' }), { wrapper });
    expect({ progress: result.current.progress, starting: result.current.starting }).toEqual(expected);
  });

  it("does not show another match's export as its own", () => {
    act(() => {
      store().setExportProgress(35);
      store().setCurrentExportJobId('job-1');
      store().setCurrentExportMatchId('m1');
    });
    const { result } = renderHook(() => useMergedExport({ id: 'm2' }), { wrapper });
    expect({ progress: result.current.progress, starting: result.current.starting }).toEqual({ progress: null, starting: false });
  });

  it('cancels the job at the match it was started for, from any playlist', async () => {
    server.on('DELETE', '/api/v1/matches/m1/actions/export-merge/job-1', (_req, res) => sendJson(res, 200, { job_id: 'job-1', status: 'cancelled' }));
    act(() => {
      store().setExportProgress(35);
      store().setCurrentExportJobId('job-1');
      store().setCurrentExportMatchId('m1');
    });
    const { result } = renderHook(() => useMergedExport({ id: 'm2' }), { wrapper });
    await act(() => result.current.cancel());
    expect(store().currentExportJobId).toBeNull();
    expect(server.requests.map((r) => `${r.method} ${r.pathname}`)).toEqual(['DELETE /api/v1/matches/m1/actions/export-merge/job-1']);
  });

  it('cancels the running job: the store is cleared and the server told', async () => {
    server.on('DELETE', '/api/v1/matches/m1/actions/export-merge/job-1', (_req, res) => sendJson(res, 200, { job_id: 'job-1', status: 'cancelled' }));
    act(() => {
      store().setExportProgress(35);
      store().setCurrentExportJobId('job-1');
      store().setCurrentExportMatchId('m1');
    });
    const { result } = renderHook(() => useMergedExport({ id: 'm1' }), { wrapper });
    await act(() => result.current.cancel());
    expect(result.current.progress).toBeNull();
    expect(store().currentExportJobId).toBeNull();
    expect(server.requests.map((r) => `${r.method} ${r.pathname}`)).toEqual(['DELETE /api/v1/matches/m1/actions/export-merge/job-1']);
  });

  it('refuses a playlist without valid positions before the server hears of it', async () => {
    const { result } = renderHook(() => useMergedExport({ id: 'm1' }), { wrapper });
    await act(() => result.current.start([{ id: 'a1', videoTime: Number.NaN }]));
    expect(server.requests).toEqual([]);
    expect(result.current.progress).toBeNull();
  });
});

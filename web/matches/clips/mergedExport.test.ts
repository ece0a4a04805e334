import { AxiosError, type AxiosResponse } from 'axios';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { createApiClient } from '../../core/api/client';
import { installFakeHost } from '../../test/fakeHost';
import { deferred, sendBytes, startLoopbackServer, type LoopbackServer } from '../../test/loopbackServer';
import type { ExportJobStatus } from './api/clipExportApi';
import { exportEnvironment, type ExportEnvironment } from './exportEnvironment';
import {
  cancelRunningExport,
  MAX_POLLS,
  runMergedExport,
  saveMergedClip,
  type ExportJobStore,
  type MergedExportDeps,
} from './mergedExport';
import { recordingNotifier } from './testing/recordingNotifier';

function httpFailure(status: number, message?: string): AxiosError {
  const response = { status, statusText: '', headers: {}, config: {}, data: message ? { message } : '' } as AxiosResponse;
  return new AxiosError(`Request failed with status code ${status}`, 'ERR_BAD_RESPONSE', undefined, undefined, response);
}

const processing = (progress: number): ExportJobStatus => ({
  job_id: 'job-1',
  status: 'processing',
  progress,
  message: null,
  download_url: null,
});

const completed: ExportJobStatus = {
  job_id: 'job-1',
  status: 'completed',
  progress: 100,
  message: null,
  download_url: '/api/v1/exports/job-1/download',
};

interface MemoryStore extends ExportJobStore {
  progressSeen: (number | null)[];
}

function memoryStore(): MemoryStore {
  let jobId: string | null = null;
  let progress: number | null = null;
  const progressSeen: (number | null)[] = [];
  return {
    progressSeen,
    jobId: () => jobId,
    progress: () => progress,
    setJobId: (id) => {
      jobId = id;
    },
    setProgress: (value) => {
      progress = value;
      progressSeen.push(value);
    },
  };
}

function harness(statuses: (jobId: string) => Promise<ExportJobStatus>) {
  const { notify, said } = recordingNotifier();
  const store = memoryStore();
  const deps = {
    api: {
      start: vi.fn(async () => 'job-1'),
      status: vi.fn(statuses),
      cancel: vi.fn(async () => undefined),
    },
    store,
    sleep: (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms)),
    platform: () => 'windows' as const,
    saveProblem: () => null as string | null,
    save: vi.fn(async () => 'Saved to Downloads'),
    notify,
  } satisfies MergedExportDeps;
  return { deps, store, said };
}

const PLAYLIST = {
  actions: [
    { id: 'a1', videoTime: 12 },
    { id: 'a2', videoTime: 30.5 },
  ],
  paddingBefore: 1,
  paddingAfter: 3,
};

/** Runs the export to its end, letting every wait pass at once. */
async function runToEnd(deps: MergedExportDeps, request = PLAYLIST) {
  const run = runMergedExport(request, deps);
  await vi.runAllTimersAsync();
  await run;
}

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

describe('a merged export', () => {
  it('starts the job, follows its progress and saves the file', async () => {
    const answers = [processing(30), processing(60), completed];
    const { deps, store, said } = harness(async () => answers.shift()!);
    await runToEnd(deps);
    expect(deps.api.start).toHaveBeenCalledWith([
      { action_id: 'a1', video_time: 12, padding: { before_seconds: 1, after_seconds: 3 } },
      { action_id: 'a2', video_time: 30.5, padding: { before_seconds: 1, after_seconds: 3 } },
    ]);
    expect(deps.api.status).toHaveBeenCalledTimes(3);
    expect(deps.api.status).toHaveBeenLastCalledWith('job-1');
    expect(store.progressSeen).toEqual([0, 30, 60, 100, null]);
    expect(deps.save).toHaveBeenCalledWith('/api/v1/exports/job-1/download');
    expect(said).toEqual(['success: Saved to Downloads']);
    expect([store.jobId(), store.progress()]).toEqual([null, null]);
  });

  it('remembers the job id while it polls', async () => {
    const { deps, store } = harness(async () => {
      expect(store.jobId()).toBe('job-1');
      return completed;
    });
    await runToEnd(deps);
    expect(deps.api.status).toHaveBeenCalledTimes(1);
  });

  it('gives up after more than 200 polls without an end', async () => {
    const { deps, store, said } = harness(async () => processing(50));
    await runToEnd(deps);
    expect(deps.api.status).toHaveBeenCalledTimes(MAX_POLLS + 1);
    expect(said).toEqual(['error: Export timed out after 5 minutes.']);
    expect(deps.save).not.toHaveBeenCalled();
    expect([store.jobId(), store.progress()]).toEqual([null, null]);
  });

  it.each([
    ['its message', 'ffmpeg exited with code 1', 'error: ffmpeg exited with code 1'],
    ['no message', null, 'error: Export processing failed'],
  ])('that failed on the server tells %s', async (_case, message, told) => {
    const { deps, store, said } = harness(async () => ({ ...processing(70), status: 'failed', message }));
    await runToEnd(deps);
    expect(said).toEqual([told]);
    expect(deps.save).not.toHaveBeenCalled();
    expect([store.jobId(), store.progress()]).toEqual([null, null]);
  });

  it('that ends without a download address says so', async () => {
    const { deps, said } = harness(async () => ({ ...completed, download_url: null }));
    await runToEnd(deps);
    expect(said).toEqual(['error: Export completed but no download URL was provided']);
    expect(deps.save).not.toHaveBeenCalled();
  });

  it.each([
    ['a 404 answer (the job is gone)', () => Promise.reject(httpFailure(404, 'Export job not found'))],
    ['a 409 answer', () => Promise.reject(httpFailure(409, 'Export already finished'))],
    ['a cancelled status', async () => ({ ...processing(20), status: 'cancelled' })],
  ])('ends quietly without a file on %s', async (_case, answer) => {
    const { deps, store, said } = harness(answer);
    await runToEnd(deps);
    expect(deps.api.status).toHaveBeenCalledTimes(1);
    expect(deps.save).not.toHaveBeenCalled();
    expect(said).toEqual([]);
    expect([store.jobId(), store.progress()]).toEqual([null, null]);
  });

  it.each([
    ["the server's message", httpFailure(500, 'Internal server error: disk full'), 'error: Disk full'],
    ['the fallback', httpFailure(502), 'error: Failed to export merged actions'],
  ])('whose status cannot be read tells %s', async (_case, failure, told) => {
    const { deps, said } = harness(() => Promise.reject(failure));
    await runToEnd(deps);
    expect(said).toEqual([told]);
  });

  it('that the server refuses to start tells its message and clears the progress', async () => {
    const { deps, store, said } = harness(async () => completed);
    deps.api.start.mockRejectedValue(httpFailure(422, 'Video time 5000 is beyond the video (3600 s)'));
    await runToEnd(deps);
    expect(said).toEqual(['error: Video time 5000 is beyond the video (3600 s)']);
    expect(deps.api.status).not.toHaveBeenCalled();
    expect(store.progressSeen).toEqual([0, null]);
  });

  it.each([
    ["the failure's own text", new Error('Export failed with status 409 Conflict'), 'error: Export failed with status 409 Conflict'],
    ['the fallback', {}, 'error: Failed to download the merged clip'],
  ])('whose file cannot be saved tells %s', async (_case, failure, told) => {
    const { deps, store, said } = harness(async () => completed);
    deps.save.mockRejectedValue(failure);
    await runToEnd(deps);
    expect(said).toEqual([told]);
    expect([store.jobId(), store.progress()]).toEqual([null, null]);
  });

  it.each([
    ['2 of 5 clips without a position', [1, Number.NaN, 3, Number.NaN, 5].map((videoTime, i) => ({ id: `a${i}`, videoTime })),
      "error: Can't export this playlist — 2 of 5 clips have no valid video position. Try re-syncing them."],
    ['an empty playlist', [], "error: Couldn't prepare this playlist for export."],
  ])('is refused before anything is sent for %s', async (_case, actions, told) => {
    const { deps, store, said } = harness(async () => completed);
    await runToEnd(deps, { ...PLAYLIST, actions });
    expect(said).toEqual([told]);
    expect(deps.api.start).not.toHaveBeenCalled();
    expect(store.progressSeen).toEqual([]);
  });

  it('is not offered on Android', async () => {
    const { deps, said } = harness(async () => completed);
    await runToEnd({ ...deps, platform: () => 'android' });
    expect(said).toEqual(["warn: Exporting clips isn't available on Android yet."]);
    expect(deps.api.start).not.toHaveBeenCalled();
  });

  it('does not start a job whose file could not be saved', async () => {
    const { deps, said } = harness(async () => completed);
    await runToEnd({ ...deps, saveProblem: () => 'Your session has expired. Sign in again to export clips.' });
    expect(said).toEqual(['error: Your session has expired. Sign in again to export clips.']);
    expect(deps.api.start).not.toHaveBeenCalled();
  });
});

describe('cancelling a merged export', () => {
  it('while a status request is on its way ends the loop with only "Export cancelled"', async () => {
    const answer = deferred<ExportJobStatus>();
    const { deps, store, said } = harness(() => answer.promise);
    const run = runMergedExport(PLAYLIST, deps);
    await vi.advanceTimersByTimeAsync(1_500);
    expect(deps.api.status).toHaveBeenCalledTimes(1);

    await cancelRunningExport(deps);
    expect([store.jobId(), store.progress()]).toEqual([null, null]);
    expect(deps.api.cancel).toHaveBeenCalledWith('job-1');

    answer.resolve(processing(55));
    await vi.runAllTimersAsync();
    await run;
    expect(deps.api.status).toHaveBeenCalledTimes(1);
    expect(store.progress()).toBeNull();
    expect(deps.save).not.toHaveBeenCalled();
    expect(said).toEqual(['warn: Export cancelled']);
  });

  it('while the job is being created cancels it as soon as its id arrives', async () => {
    const created = deferred<string>();
    const { deps, store, said } = harness(async () => completed);
    deps.api.start.mockReturnValue(created.promise);
    const run = runMergedExport(PLAYLIST, deps);
    await cancelRunningExport(deps);
    created.resolve('job-1');
    await vi.runAllTimersAsync();
    await run;
    expect(deps.api.cancel).toHaveBeenCalledWith('job-1');
    expect(deps.api.status).not.toHaveBeenCalled();
    expect(said).toEqual(['warn: Export cancelled']);
    expect([store.jobId(), store.progress()]).toEqual([null, null]);
  });

  it('by starting another export stops the old loop and leaves the new one alone', async () => {
    const { deps, store, said } = harness(async () => processing(40));
    const run = runMergedExport(PLAYLIST, deps);
    await vi.advanceTimersByTimeAsync(1_500);
    store.setJobId('job-2');
    store.setProgress(5);
    await vi.advanceTimersByTimeAsync(1_500);
    await run;
    expect(deps.api.status).toHaveBeenCalledTimes(1);
    expect(said).toEqual([]);
    expect([store.jobId(), store.progress()]).toEqual(['job-2', 5]);
  });

  it.each([
    ['stays quiet when the server says the job has already ended (409)', httpFailure(409, 'Export already completed'), []],
    ['reports it when the server refuses', httpFailure(500, 'boom'), ['error: Failed to cancel export']],
    ['reports it when the server cannot be reached', new AxiosError('Network Error', 'ERR_NETWORK'), ['error: Failed to cancel export']],
  ])('%s', async (_case, failure, told) => {
    const { deps, store, said } = harness(async () => completed);
    store.setJobId('job-1');
    store.setProgress(40);
    deps.api.cancel.mockRejectedValue(failure);
    await cancelRunningExport(deps);
    expect(said).toEqual(told);
    expect([store.jobId(), store.progress()]).toEqual([null, null]);
  });

  it('with nothing running does nothing', async () => {
    const { deps, said } = harness(async () => completed);
    await cancelRunningExport(deps);
    expect(deps.api.cancel).not.toHaveBeenCalled();
    expect(said).toEqual([]);
  });
});

describe('saving the merged file', () => {
  let server: LoopbackServer;
  const DOWNLOAD = '/api/v1/exports/job-1/download';

  beforeAll(async () => {
    server = await startLoopbackServer();
  });
  afterAll(() => server.close());
  beforeEach(() => {
    // The page's own requests run on real timers.
    vi.useRealTimers();
    server.reset();
  });

  function environment(overrides: Partial<ExportEnvironment> = {}) {
    const saved: { file: Blob; filename: string }[] = [];
    const env = exportEnvironment({
      client: createApiClient({ baseURL: `${server.origin}/api/v1` }),
      token: () => 'access-1',
      addresses: { apiBaseUrl: 'https://api.example.com/api/v1', apiProxyTarget: '' },
      pageOrigin: () => 'https://app.example.com',
      saveFile: (file, filename) => saved.push({ file, filename }),
      ...overrides,
    });
    return { env, saved };
  }

  it.each([
    ['windows', 'Saved to Downloads'],
    ['ios', 'Saved to Photos'],
  ])('in the desktop program on %s has the host fetch it from the API origin', async (platform, told) => {
    const host = installFakeHost(platform);
    host.answer('export_clip', () => '/home/coach/Downloads/Rallyscope_clips.mp4');
    const { env } = environment();
    await expect(saveMergedClip(DOWNLOAD, env)).resolves.toBe(told);
    expect(host.calls).toEqual([
      {
        command: 'export_clip',
        args: {
          method: 'GET',
          url: 'https://api.example.com/api/v1/exports/job-1/download',
          body: null,
          token: 'access-1',
          filename: 'Rallyscope_clips.mp4',
        },
      },
    ]);
  });

  it.each([
    ['no stored session', { token: () => null }, 'Your session has expired. Sign in again to export clips.'],
    ['no absolute API address', { addresses: { apiBaseUrl: '/api/v1', apiProxyTarget: '' } }, 'Clip export is not configured for this build (no absolute API URL).'],
  ])('in the desktop program fails without calling the host for %s', async (_case, overrides, message) => {
    const host = installFakeHost('windows');
    const { env } = environment(overrides);
    await expect(saveMergedClip(DOWNLOAD, env)).rejects.toThrow(message);
    expect(host.calls).toEqual([]);
  });

  it('in a browser fetches the file from the API origin and saves it', async () => {
    server.on('GET', DOWNLOAD, (_req, res) => sendBytes(res, 200, 'merged', 'video/mp4'));
    const { env, saved } = environment({ addresses: { apiBaseUrl: `${server.origin}/api/v1`, apiProxyTarget: '' } });
    await expect(saveMergedClip(DOWNLOAD, env)).resolves.toBe('Clips downloaded — check your Downloads folder');
    expect(saved.map((s) => [s.filename, s.file.size])).toEqual([['Rallyscope_clips.mp4', 6]]);
    expect(server.requests.map((r) => r.pathname)).toEqual([DOWNLOAD]);
  });

  it("in a browser with a relative API base fetches from the page's origin", async () => {
    server.on('GET', DOWNLOAD, (_req, res) => sendBytes(res, 200, 'merged', 'video/mp4'));
    const { env, saved } = environment({ addresses: { apiBaseUrl: '/api/v1', apiProxyTarget: '' }, pageOrigin: () => server.origin });
    await saveMergedClip(DOWNLOAD, env);
    expect(saved).toHaveLength(1);
  });

  it.each(['https://elsewhere.example.com/clip.mp4', '//elsewhere.example.com/clip.mp4', 'exports/job-1/download'])(
    'follows no address but a path on the API host: %s',
    async (downloadUrl) => {
      const host = installFakeHost('windows');
      const { env } = environment();
      await expect(saveMergedClip(downloadUrl, env)).rejects.toThrow('Failed to download the merged clip');
      expect(host.calls).toEqual([]);
    },
  );
});

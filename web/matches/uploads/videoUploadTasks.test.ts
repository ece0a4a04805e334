import { act, renderHook } from '@testing-library/react';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { createApiClient, type ApiClient } from '../../core/api/client';
import { deferred, sendJson, startLoopbackServer, type LoopbackServer } from '../../test/loopbackServer';
import { videoUploadApi } from './api/videoUploadApi';
import { useUploadsStore } from './stores/uploadsStore';
import { nodeFetch, serveVideoUpload, type UploadStandIn } from './testing/uploadStandIn';
import type { UploadSource } from './uploadSources';
import { cancelUpload, clearUpload, useUploadTaskList, useUploadTasks } from './uploadTasks';
import { startVideoUpload, type VideoUploadRequest } from './videoUploadTasks';

const MIB = 1024 * 1024;

let server: LoopbackServer;
let client: ApiClient;
let standIn: UploadStandIn;

beforeAll(async () => {
  server = await startLoopbackServer();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
});
afterAll(() => server.close());
beforeEach(() => {
  server.reset();
  standIn = serveVideoUpload(server, 'm1');
  useUploadsStore.setState({ tasks: {} });
});

function source(size = 12 * MIB, name = 'final.mp4'): UploadSource {
  return { name, size, slice: (start, end) => Promise.resolve(new Uint8Array(end - start)) };
}

function request(extra: Partial<VideoUploadRequest> = {}): VideoUploadRequest {
  return {
    matchId: 'm1',
    source: source(),
    matchLabel: 'Perugia – Modena',
    deps: { api: videoUploadApi('m1', client), fetch: nodeFetch, sleep: () => Promise.resolve() },
    ...extra,
  };
}

const task = () => useUploadsStore.getState().tasks.m1;

describe('a video upload task', () => {
  it('runs to success, then hands the URL to its when-done', async () => {
    const whenDone = vi.fn();
    const seen: number[] = [];
    const unsubscribe = useUploadsStore.subscribe((state) => seen.push(state.tasks.m1?.progress ?? -1));
    await expect(startVideoUpload(request({ whenDone }))).resolves.toBe('success');
    unsubscribe();
    expect(task()).toMatchObject({ matchId: 'm1', filename: 'final.mp4', matchLabel: 'Perugia – Modena', status: 'success', progress: 100 });
    expect(seen[0]).toBe(0);
    expect(whenDone).toHaveBeenCalledWith('https://cdn.example/v.mp4');
  });

  it('ignores a second upload for the same match while the first runs', async () => {
    const gate = deferred();
    standIn.holdPart = () => gate.promise;
    const first = startVideoUpload(request());
    await vi.waitFor(() => expect(standIn.presigned).toHaveLength(3));
    await expect(startVideoUpload(request({ source: source(MIB, 'other.mp4') }))).resolves.toBe('ignored');
    expect(task()?.filename).toBe('final.mp4');
    expect(server.requests.filter((sent) => sent.pathname.endsWith('/init'))).toHaveLength(1);
    gate.resolve();
    await expect(first).resolves.toBe('success');
  });

  it('keeps the error of a part that failed five times', async () => {
    standIn.answerPart = () => 'no-etag';
    const whenDone = vi.fn();
    await expect(startVideoUpload(request({ whenDone }))).resolves.toBe('error');
    expect(task()).toMatchObject({ status: 'error', error: 'Missing ETag' });
    expect(whenDone).not.toHaveBeenCalled();
  });

  it.each([
    ['the server’s message', { message: 'An upload is already running for this match' }, 'An upload is already running for this match'],
    ['"Upload failed" without one', {}, 'Upload failed'],
  ])('shows %s when the upload cannot start', async (_case, body, text) => {
    server.on('POST', '/api/v1/matches/m1/upload-video/init', (_sent, response) => sendJson(response, 409, body));
    await expect(startVideoUpload(request())).resolves.toBe('error');
    expect(task()).toMatchObject({ status: 'error', error: text });
  });

  it('disappears without an error when cancelled, and lets a new upload start', async () => {
    const gate = deferred();
    standIn.holdPart = () => gate.promise;
    const running = startVideoUpload(request());
    await vi.waitFor(() => expect(standIn.presigned).toHaveLength(3));
    cancelUpload('m1');
    expect(task()).toBeUndefined();
    await expect(running).resolves.toBe('cancelled');
    expect(task()).toBeUndefined();
    expect(standIn.aborts).toEqual([{ key: 'videos/m1.mp4', uploadId: 'up-1' }]);

    gate.resolve();
    await expect(startVideoUpload(request())).resolves.toBe('success');
  });

  it('is dismissed by clearing it', async () => {
    await startVideoUpload(request());
    clearUpload('m1');
    expect(task()).toBeUndefined();
  });
});

describe('upload tasks seen from other features', () => {
  it('come without their cancel handle, with what the panel may do to them', async () => {
    const gate = deferred();
    standIn.holdPart = () => gate.promise;
    const tasks = renderHook(() => useUploadTasks());
    const list = renderHook(() => useUploadTaskList());
    const running = startVideoUpload(request());
    await vi.waitFor(() => expect(tasks.result.current).toHaveLength(1));
    expect(tasks.result.current[0]).toEqual({
      matchId: 'm1',
      filename: 'final.mp4',
      progress: 0,
      status: 'uploading',
      matchLabel: 'Perugia – Modena',
    });
    act(() => list.result.current.cancel('m1'));
    await running;
    expect(tasks.result.current).toEqual([]);
  });
});

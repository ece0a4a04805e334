import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { createApiClient, type ApiClient } from '../../../core/api/client';
import { extractErrorMessage, httpStatusOf } from '../../../core/api/errors';
import { sendBytes, sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import {
  cancelMergedExport,
  exportActionClip,
  exportJobStatusOf,
  fetchMergedClip,
  fetchMergedExportStatus,
  startMergedExport,
} from './clipExportApi';
import { blobText } from '../testing/blobText';

let server: LoopbackServer;
let client: ApiClient;

beforeAll(async () => {
  server = await startLoopbackServer();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
});
afterAll(() => server.close());
beforeEach(() => {
  server.reset();
  window.localStorage.setItem('rallyscope_token', 'access-1');
});


const padding = { before_seconds: 1, after_seconds: 3 };

describe('one action clip', () => {
  it('is posted with its video time and paddings and comes back as a file', async () => {
    server.on('POST', '/api/v1/matches/m1/actions/a7/export', (_req, res) => sendBytes(res, 200, 'mp4 bytes', 'video/mp4'));
    const file = await exportActionClip('m1', 'a7', { video_time: 42.5, padding }, client);
    expect(await blobText(file)).toBe('mp4 bytes');
    const [sent] = server.requests;
    expect(JSON.parse(sent!.body)).toEqual({ video_time: 42.5, padding });
    expect(sent!.headers.authorization).toBe('Bearer access-1');
  });

  it("fails with the server's message, though the answer was asked for as a file", async () => {
    server.on('POST', '/api/v1/matches/m1/actions/a7/export', (_req, res) =>
      sendJson(res, 409, { message: 'This match has no video to cut clips from.' }),
    );
    const failure = await exportActionClip('m1', 'a7', { video_time: 1, padding }, client).catch((e: unknown) => e);
    expect(extractErrorMessage(failure, 'fallback')).toBe('This match has no video to cut clips from.');
  });
});

describe('merged export calls', () => {
  it('start the job with the items and read its id', async () => {
    server.on('POST', '/api/v1/matches/m1/actions/export-merge', (_req, res) => sendJson(res, 202, { job_id: 'job-1' }));
    const items = [{ action_id: 'a1', video_time: 10, padding }];
    await expect(startMergedExport('m1', items, client)).resolves.toBe('job-1');
    expect(JSON.parse(server.requests[0]!.body)).toEqual({ actions: items });
  });

  it('refuse an answer without a job id', async () => {
    server.on('POST', '/api/v1/matches/m1/actions/export-merge', (_req, res) => sendJson(res, 202, { data: {} }));
    await expect(startMergedExport('m1', [], client)).rejects.toThrow();
  });

  it('read the status', async () => {
    server.on('GET', '/api/v1/matches/m1/actions/export-merge/job-1/status', (_req, res) =>
      sendJson(res, 200, { job_id: 'job-1', status: 'completed', progress: 100, message: null, download_url: '/api/v1/exports/job-1/download' }),
    );
    await expect(fetchMergedExportStatus('m1', 'job-1', client)).resolves.toEqual({
      job_id: 'job-1',
      status: 'completed',
      progress: 100,
      message: null,
      download_url: '/api/v1/exports/job-1/download',
    });
  });

  it('let an unknown job be told apart by its status code', async () => {
    const failure = await fetchMergedExportStatus('m1', 'gone', client).catch((e: unknown) => e);
    expect(httpStatusOf(failure)).toBe(404);
  });

  it('cancel with a DELETE', async () => {
    server.on('DELETE', '/api/v1/matches/m1/actions/export-merge/job-1', (_req, res) => sendJson(res, 200, { job_id: 'job-1', status: 'cancelled' }));
    await cancelMergedExport('m1', 'job-1', client);
    expect(server.requests.map((r) => `${r.method} ${r.pathname}`)).toEqual(['DELETE /api/v1/matches/m1/actions/export-merge/job-1']);
  });

  it('fetch the finished file from an absolute address with the session token', async () => {
    server.on('GET', '/api/v1/exports/job-1/download', (_req, res) => sendBytes(res, 200, 'merged bytes', 'video/mp4'));
    const file = await fetchMergedClip(`${server.origin}/api/v1/exports/job-1/download`, client);
    expect(await blobText(file)).toBe('merged bytes');
    expect(server.requests[0]!.headers.authorization).toBe('Bearer access-1');
  });
});

describe('status answers', () => {
  it.each([
    ['an enveloped answer', { data: { status: 'processing', progress: 40 } }, { status: 'processing', progress: 40 }],
    ['a progress beyond 100', { status: 'processing', progress: 140 }, { progress: 100 }],
    ['a progress that is no number', { status: 'processing', progress: '40' }, { progress: null }],
    ['no status at all', {}, { job_id: 'job-1', status: '', message: null, download_url: null }],
    ['empty texts', { status: 'failed', message: '', download_url: '' }, { message: null, download_url: null }],
  ])('read %s', (_case, body, expected) => {
    expect(exportJobStatusOf(body, 'job-1')).toMatchObject(expected);
  });
});

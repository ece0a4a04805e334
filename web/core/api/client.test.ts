import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { deferred, sendBytes, sendJson, startLoopbackServer, type LoopbackServer } from '../../test/loopbackServer';
import { apiClient, createApiClient, DEFAULT_TIMEOUT_MS, type ApiClient } from './client';
import { extractErrorMessage } from './errors';

let server: LoopbackServer;
let client: ApiClient;

beforeAll(async () => {
  server = await startLoopbackServer();
});
afterAll(() => server.close());
beforeEach(() => {
  server.reset();
  client = createApiClient({ baseURL: `${server.origin}/api/v1`, tokenKey: 'rallyscope_token' });
  server.on('GET', '/api/v1/echo', (_req, res) => sendJson(res, 200, { data: { ok: true } }));
  for (const method of ['POST', 'PUT', 'PATCH']) {
    server.on(method, '/api/v1/echo', (_req, res) => sendJson(res, 200, { data: { ok: true } }));
  }
});

describe('requests', () => {
  it('use the configured base, a 30 s time-out and JSON answers', async () => {
    expect(apiClient.defaults.timeout).toBe(30_000);
    expect(DEFAULT_TIMEOUT_MS).toBe(30_000);
    const response = await client.get('/echo');
    expect(response.data).toEqual({ data: { ok: true } });
    expect(server.requests[0]).toMatchObject({ method: 'GET', url: '/api/v1/echo' });
    expect(server.requests[0]!.headers.accept).toBe('application/json');
  });

  it('read the token from storage when each request is sent', async () => {
    await client.get('/echo');
    window.localStorage.setItem('rallyscope_token', 'first');
    await client.get('/echo');
    window.localStorage.setItem('rallyscope_token', 'second');
    await client.get('/echo');
    expect(server.requests.map((r) => r.headers.authorization)).toEqual([undefined, 'Bearer first', 'Bearer second']);
  });

  it("let the stored token win over the caller's header, which only counts without one", async () => {
    await client.get('/echo', { headers: { Authorization: 'Bearer from-caller' } });
    window.localStorage.setItem('rallyscope_token', 'stored');
    await client.get('/echo', { headers: { Authorization: 'Bearer from-caller' } });
    expect(server.requests.map((r) => r.headers.authorization)).toEqual(['Bearer from-caller', 'Bearer stored']);
  });

  it.each([
    ['POST with an object', () => client.post('/echo', { a: 1 }), 'application/json'],
    ['put in lower case', () => client.request({ method: 'put', url: '/echo', data: { a: 1 } }), 'application/json'],
    ['PATCH with a type of its own', () => client.patch('/echo', 'a=1', { headers: { 'Content-Type': 'text/plain' } }), 'text/plain'],
    ['POST with form data', () => client.post('/echo', formWithFile()), 'multipart/form-data; boundary='],
    ['GET', () => client.get('/echo'), undefined],
  ])('%s is sent as %s', async (_case, send, expected) => {
    await send();
    const sent = server.requests[0]!.headers['content-type'];
    if (expected === undefined) expect(sent).toBeUndefined();
    else expect(sent?.startsWith(expected)).toBe(true);
  });

  it('give up after a per-request time-out', async () => {
    const release = deferred();
    server.on('GET', '/api/v1/slow', async (_req, res) => {
      await release.promise;
      sendJson(res, 200, {});
    });
    await expect(client.get('/slow', { timeout: 50 })).rejects.toMatchObject({ code: 'ECONNABORTED' });
    release.resolve();
  });
});

function formWithFile(): FormData {
  const form = new FormData();
  form.append('file', new Blob(['DVW']), 'match.dvw');
  return form;
}

describe('failed downloads', () => {
  beforeEach(() => {
    server.on('GET', '/api/v1/export-json', (_req, res) =>
      sendBytes(res, 422, JSON.stringify({ message: 'internal server error: clip is longer than 10 minutes' }), 'application/json; charset=utf-8'),
    );
    server.on('GET', '/api/v1/export-broken', (_req, res) => sendBytes(res, 500, '{not json', 'application/json'));
    server.on('GET', '/api/v1/export-text', (_req, res) => sendBytes(res, 500, 'plain failure', 'text/plain'));
  });

  it.each(['arraybuffer', 'blob'] as const)("show the server's JSON message for a %s download", async (responseType) => {
    const failure = await client.get('/export-json', { responseType }).catch((e: unknown) => e);
    expect(extractErrorMessage(failure, 'Export failed')).toBe('Clip is longer than 10 minutes');
  });

  it.each([
    ['JSON that does not parse', '/export-broken', '{not json'],
    ['a body that is not JSON', '/export-text', 'plain failure'],
  ])('keep the raw body for %s', async (_case, path, text) => {
    const failure = await client.get(path, { responseType: 'arraybuffer' }).catch((e: unknown) => e);
    const body = (failure as { response: { data: ArrayBuffer } }).response.data;
    expect(new TextDecoder().decode(body)).toBe(text);
    expect(extractErrorMessage(failure, 'Export failed')).toBe('Export failed');
  });
});

describe('global error hook', () => {
  beforeEach(() => {
    server.on('GET', '/api/v1/broken', (_req, res) => sendJson(res, 500, { message: 'broken' }));
  });

  it('sees each failure once and the caller still gets the same error', async () => {
    const hook = vi.fn();
    client.registerGlobalErrorHook(hook);
    const failure = await client.get('/broken').catch((e: unknown) => e);
    expect(hook).toHaveBeenCalledTimes(1);
    expect(hook.mock.calls[0]![0]).toBe(failure);
  });

  it('is skipped for requests that ask for it', async () => {
    const hook = vi.fn();
    client.registerGlobalErrorHook(hook);
    await expect(client.get('/broken', { _skipGlobalError: true })).rejects.toBeTruthy();
    expect(hook).not.toHaveBeenCalled();
  });

  it('has one slot: a new hook replaces the old, and a stale unregister leaves the new one', async () => {
    const first = vi.fn();
    const second = vi.fn();
    const unregisterFirst = client.registerGlobalErrorHook(first);
    const unregisterSecond = client.registerGlobalErrorHook(second);
    unregisterFirst();
    await client.get('/broken').catch(() => undefined);
    expect(first).not.toHaveBeenCalled();
    expect(second).toHaveBeenCalledTimes(1);
    unregisterSecond();
    await client.get('/broken').catch(() => undefined);
    expect(second).toHaveBeenCalledTimes(1);
  });

  it('cannot change what the caller sees by throwing', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    client.registerGlobalErrorHook(() => {
      throw new Error('hook bug');
    });
    await expect(client.get('/broken')).rejects.toMatchObject({ response: { status: 500 } });
  });
});

import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { deferred, sendJson, startLoopbackServer, type LoopbackServer } from '../../test/loopbackServer';
import { createApiClient, type ApiClient } from '../api/client';
import { AuthManager } from './authManager';
import { createGlobalErrorHook } from './globalErrorHook';

let server: LoopbackServer;
let client: ApiClient;
let manager: AuthManager;

beforeAll(async () => {
  server = await startLoopbackServer();
});
afterAll(() => server.close());
beforeEach(() => {
  server.reset();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
  manager = new AuthManager({ client, loadPage: vi.fn() });
});

function install() {
  const deps = {
    restoreSession: vi.fn(() => manager.restoreSession()),
    onSessionLost: vi.fn(),
    showError: vi.fn(),
  };
  client.registerGlobalErrorHook(createGlobalErrorHook(deps));
  return deps;
}

const refreshRequests = () => server.requests.filter((r) => r.pathname === '/api/v1/refresh-token');

describe('401 answers', () => {
  beforeEach(() => {
    window.localStorage.setItem('rallyscope_token', 'expired');
    window.localStorage.setItem('refresh_token', 'r');
    server.on('GET', '/api/v1/teams', (req, res) =>
      req.headers.authorization === 'Bearer fresh'
        ? sendJson(res, 200, { data: [] })
        : sendJson(res, 401, { message: 'token expired' }),
    );
  });

  it('from two queries at the same moment start one restore and one refresh request', async () => {
    // Hold the profile answer until both failures were reported, so the
    // second 401 certainly arrives while the restore is still running.
    const profileGate = deferred();
    server.on('GET', '/api/v1/profile', async (req, res) => {
      await profileGate.promise;
      if (req.headers.authorization === 'Bearer fresh') sendJson(res, 200, { data: { id: 'u1' } });
      else sendJson(res, 401, {});
    });
    server.on('POST', '/api/v1/refresh-token', (_req, res) => sendJson(res, 200, { data: { access_token: 'fresh' } }));
    const deps = install();

    const results = await Promise.allSettled([client.get('/teams'), client.get('/teams')]);
    expect(results.map((r) => r.status)).toEqual(['rejected', 'rejected']);
    profileGate.resolve();
    await deps.restoreSession.mock.results[0]!.value;

    expect(deps.restoreSession).toHaveBeenCalledTimes(1);
    expect(refreshRequests()).toHaveLength(1);
    expect(deps.onSessionLost).not.toHaveBeenCalled();
    expect(deps.showError).not.toHaveBeenCalled();
    // Failed requests are not repeated; the next one carries the new token.
    await expect(client.get('/teams')).resolves.toMatchObject({ status: 200 });
  });

  it('sign the user out once when the restore finds no session', async () => {
    server.on('GET', '/api/v1/profile', (_req, res) => sendJson(res, 401, {}));
    server.on('POST', '/api/v1/refresh-token', (_req, res) => sendJson(res, 401, {}));
    const deps = install();

    await Promise.allSettled([client.get('/teams'), client.get('/teams'), client.get('/teams')]);
    await deps.restoreSession.mock.results[0]!.value;

    expect(deps.restoreSession).toHaveBeenCalledTimes(1);
    expect(deps.onSessionLost).toHaveBeenCalledTimes(1);
    expect(window.localStorage.getItem('rallyscope_token')).toBeNull();
  });

  it('start a new restore once the previous one ended', async () => {
    server.on('GET', '/api/v1/profile', (_req, res) => sendJson(res, 503, {}));
    const deps = install();
    await client.get('/teams').catch(() => undefined);
    await deps.restoreSession.mock.results[0]!.value;
    await client.get('/teams').catch(() => undefined);
    expect(deps.restoreSession).toHaveBeenCalledTimes(2);
  });
});

describe('toasts', () => {
  beforeEach(() => {
    for (const [method, path, status] of [
      ['GET', '/matches/m1', 404],
      ['DELETE', '/matches/m1', 404],
      ['GET', '/teams/t1', 404],
      ['POST', '/support/messages', 429],
      ['GET', '/admin/team-participations', 403],
      ['POST', '/admin/team-participations', 403],
      ['GET', '/analytics/league-editions/e1/pps', 403],
      ['GET', '/analytics/teams/t1/tactical', 403],
      ['GET', '/admin/stats', 500],
    ] as const) {
      server.on(method, `/api/v1${path}`, (_req, res) =>
        sendJson(res, status, { message: `internal server error: ${method} ${path} failed` }),
      );
    }
  });

  it.each([
    ['GET', '/matches/m1', false],
    ['DELETE', '/matches/m1', true],
    ['GET', '/teams/t1', true],
    ['POST', '/support/messages', false],
    ['GET', '/admin/team-participations', false],
    ['POST', '/admin/team-participations', true],
    ['GET', '/analytics/league-editions/e1/pps', false],
    ['GET', '/analytics/teams/t1/tactical', true],
    ['GET', '/admin/stats', true],
  ])('%s %s shows a toast: %s', async (method, path, shown) => {
    const deps = install();
    await client.request({ method, url: path }).catch(() => undefined);
    if (shown) {
      expect(deps.showError).toHaveBeenCalledTimes(1);
      expect(deps.showError.mock.calls[0]![1]).toBe('Something went wrong');
    } else {
      expect(deps.showError).not.toHaveBeenCalled();
    }
  });

  it('are not shown for requests the client cancelled', async () => {
    const hold = deferred();
    server.on('GET', '/api/v1/slow', async (_req, res) => {
      await hold.promise;
      sendJson(res, 200, {});
    });
    const deps = install();
    const controller = new AbortController();
    const pending = client.get('/slow', { signal: controller.signal });
    controller.abort();
    await expect(pending).rejects.toMatchObject({ code: 'ERR_CANCELED' });
    hold.resolve();
    expect(deps.showError).not.toHaveBeenCalled();
  });

  it('are not shown for an aborted task, but are for any other failure', () => {
    const deps = { restoreSession: vi.fn(), onSessionLost: vi.fn(), showError: vi.fn() };
    const hook = createGlobalErrorHook(deps);
    hook(new DOMException('The operation was aborted.', 'AbortError'));
    expect(deps.showError).not.toHaveBeenCalled();
    const failure = new Error('Network Error');
    hook(failure);
    expect(deps.showError).toHaveBeenCalledWith(failure, 'Something went wrong');
  });
});

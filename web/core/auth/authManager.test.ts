import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  deferred,
  sendBytes,
  sendJson,
  startLoopbackServer,
  unusedLoopbackOrigin,
  type Handler,
  type LoopbackServer,
  type RecordedRequest,
} from '../../test/loopbackServer';
import { createApiClient } from '../api/client';
import { ERROR_MESSAGES, isSessionEnding } from '../api/errors';
import { installFakeHost } from '../../test/fakeHost';
import { AuthManager } from './authManager';
import type { User } from './types';
import { APP_VERSION } from '../settings/settings';

let server: LoopbackServer;

beforeAll(async () => {
  server = await startLoopbackServer();
});
afterAll(() => server.close());
beforeEach(() => server.reset());

function managerFor(origin: string, loadPage = vi.fn()) {
  return new AuthManager({ client: createApiClient({ baseURL: `${origin}/api/v1` }), loadPage });
}

const storage = () => window.localStorage;
const stored = () => ({
  token: storage().getItem('rallyscope_token'),
  refresh: storage().getItem('refresh_token'),
  user: storage().getItem('user_data'),
});

function storeSession(session: { token?: string; refresh?: string; user?: Partial<User> }) {
  if (session.token) storage().setItem('rallyscope_token', session.token);
  if (session.refresh) storage().setItem('refresh_token', session.refresh);
  if (session.user) storage().setItem('user_data', JSON.stringify(session.user));
}

const profile = {
  id: 'u1',
  email: 'coach@club.test',
  first_name: 'Ana',
  last_name: 'Lima',
  username: 'ana',
  global_role: 'admin',
  global_extra_permissions: ['download_video'],
  baseline_permissions: ['view_match'],
  created_at: '2024-02-01T10:00:00Z',
  favourite_team: 't9',
};

/** /profile accepts only `validToken`; /refresh-token hands out `fresh-{n}`. */
function serveSession(validToken: string | (() => string)) {
  let issued = 0;
  server.on('GET', '/api/v1/profile', (req, res) => {
    const valid = typeof validToken === 'function' ? validToken() : validToken;
    if (req.headers.authorization === `Bearer ${valid}`) sendJson(res, 200, { data: profile });
    else sendJson(res, 401, { message: 'token expired' });
  });
  server.on('POST', '/api/v1/refresh-token', (_req, res) => {
    issued += 1;
    sendJson(res, 200, { data: { access_token: `fresh-${issued}`, refresh_token: `rotated-${issued}` } });
  });
}

const calls = (method: string, pathname: string) =>
  server.requests.filter((r: RecordedRequest) => r.method === method && r.pathname === pathname);

describe('stored session', () => {
  it.each([
    [{}, false],
    [{ token: 'a' }, true],
    [{ refresh: 'r' }, true],
    [{ user: { id: 'u1' } }, false],
  ])('with %o a session exists: %s', (session, expected) => {
    storeSession(session);
    expect(managerFor(server.origin).hasStoredSession()).toBe(expected);
  });

  it.each(['{not json', '"just text"', 'null'])('drops a user record that cannot be read: %s', (raw) => {
    storage().setItem('user_data', raw);
    expect(managerFor(server.origin).getStoredUser()).toBeNull();
    expect(storage().getItem('user_data')).toBeNull();
  });

  it('clears all three keys and nothing else', () => {
    storeSession({ token: 'a', refresh: 'r', user: { id: 'u1' } });
    storage().setItem('rallyscope-theme', '{"version":0}');
    managerFor(server.origin).clearAuth();
    expect(stored()).toEqual({ token: null, refresh: null, user: null });
    expect(storage().getItem('rallyscope-theme')).not.toBeNull();
  });
});

describe('token refresh', () => {
  it('shares one request among concurrent callers and stores the rotated tokens', async () => {
    const answer = deferred();
    server.on('POST', '/api/v1/refresh-token', async (_req, res) => {
      await answer.promise;
      sendJson(res, 200, { data: { access_token: 'new-access', refresh_token: 'new-refresh' } });
    });
    storeSession({ refresh: 'old-refresh' });
    const manager = managerFor(server.origin);
    const all = Promise.all([manager.refreshAccessToken(), manager.refreshAccessToken(), manager.refreshAccessToken()]);
    answer.resolve();
    expect(await all).toEqual(['new-access', 'new-access', 'new-access']);
    expect(calls('POST', '/api/v1/refresh-token')).toHaveLength(1);
    expect(JSON.parse(calls('POST', '/api/v1/refresh-token')[0]!.body)).toEqual({
      refresh_token: 'old-refresh',
      app_version: APP_VERSION,
    });
    expect(stored()).toMatchObject({ token: 'new-access', refresh: 'new-refresh' });

    // The slot is free again once the refresh ended.
    await manager.refreshAccessToken();
    expect(calls('POST', '/api/v1/refresh-token')).toHaveLength(2);
  });

  it('keeps the refresh token when the answer brings no new one, and reads the body without an envelope', async () => {
    server.on('POST', '/api/v1/refresh-token', (_req, res) => sendJson(res, 200, { access_token: 'bare' }));
    storeSession({ refresh: 'keep-me' });
    await expect(managerFor(server.origin).refreshAccessToken()).resolves.toBe('bare');
    expect(stored()).toMatchObject({ token: 'bare', refresh: 'keep-me' });
  });

  it.each([
    ['no refresh token is stored', undefined, ERROR_MESSAGES.SESSION_EXPIRED, true],
    ['the answer has no access token', { status: 200, body: { data: {} } }, ERROR_MESSAGES.SESSION_EXPIRED, true],
    ['the server refuses the refresh token', { status: 401, body: { message: 'revoked' } }, 'Request failed with status code 401', true],
    ['the server forbids the refresh', { status: 403, body: { message: 'account disabled' } }, 'Request failed with status code 403', true],
    ['the server fails', { status: 503, body: { message: 'down' } }, 'Request failed with status code 503', false],
  ])('fails when %s (session cleared: %s)', async (_case, answer, message, cleared) => {
    if (answer) {
      server.on('POST', '/api/v1/refresh-token', (_req, res) => sendJson(res, answer.status, answer.body));
      storeSession({ token: 'old', refresh: 'r', user: { id: 'u1' } });
    } else {
      storeSession({ token: 'old', user: { id: 'u1' } });
    }
    await expect(managerFor(server.origin).refreshAccessToken()).rejects.toThrow(message);
    expect(managerFor(server.origin).hasStoredSession()).toBe(!cleared);
  });
});

describe('a refresh that does not get through', () => {
  const cached = { id: 'u1', email: 'coach@club.test' };

  /** /profile turns down the expired token; the refresh answers with `refresh` until the test changes it. */
  function expiredSession(refresh: Handler) {
    serveSession('fresh-1');
    server.on('POST', '/api/v1/refresh-token', refresh);
    storeSession({ token: 'expired', refresh: 'r', user: cached });
  }

  it.each<[string, Handler]>([
    ['the server fails', (_req, res) => sendJson(res, 503, { message: 'down for maintenance' })],
    ['the connection drops', (_req, res) => void res.socket?.destroy()],
    // The client gives up first; the answer is let go when the server closes.
    ['no answer comes in time', () => new Promise<void>(() => undefined)],
  ])('keeps the session when %s, and the next request tries again', async (_case, failing) => {
    expiredSession(failing);
    const client = createApiClient({ baseURL: `${server.origin}/api/v1` });
    client.defaults.timeout = 300;
    const manager = new AuthManager({ client, loadPage: vi.fn() });

    // The request that needed the refresh fails with what went wrong, not as an ended session.
    const failure: unknown = await manager.getCurrentUser().then(
      () => 'resolved',
      (error: unknown) => error,
    );
    expect(isSessionEnding(failure)).toBe(false);
    expect(failure).toHaveProperty('isAxiosError', true);
    expect(stored()).toEqual({ token: 'expired', refresh: 'r', user: JSON.stringify(cached) });

    // What the global hook runs on a 401: the user stays signed in with the cached record.
    await expect(manager.restoreSession()).resolves.toEqual(cached);
    expect(manager.hasStoredSession()).toBe(true);

    server.on('POST', '/api/v1/refresh-token', (_req, res) => sendJson(res, 200, { data: { access_token: 'fresh-1' } }));
    await expect(manager.restoreSession()).resolves.toMatchObject({ id: 'u1', first_name: 'Ana' });
    expect(calls('POST', '/api/v1/refresh-token')).toHaveLength(3);
    expect(stored()).toMatchObject({ token: 'fresh-1', refresh: 'r' });
  });

  it.each<[string, Handler | null]>([
    ['refuses the refresh token', (_req, res) => sendJson(res, 401, { message: 'revoked' })],
    ['forbids the refresh', (_req, res) => sendJson(res, 403, { message: 'account disabled' })],
    ['is never asked: no refresh token is stored', null],
  ])('ends the session when the back end %s', async (_case, refusing) => {
    expiredSession(refusing ?? ((_req, res) => sendJson(res, 200, { data: { access_token: 'fresh-1' } })));
    if (!refusing) storage().removeItem('refresh_token');
    const manager = managerFor(server.origin);

    await expect(manager.getCurrentUser()).rejects.toThrow(ERROR_MESSAGES.SESSION_EXPIRED);
    expect(stored()).toEqual({ token: null, refresh: null, user: null });
    await expect(manager.restoreSession()).resolves.toBeNull();
    expect(calls('POST', '/api/v1/refresh-token')).toHaveLength(refusing ? 1 : 0);
  });
});

describe('a refresh that lands after sign-out', () => {
  const LATE = { access_token: 'late-access', refresh_token: 'late-refresh' };

  /** A refresh held by the server until the test lets it answer. */
  async function refreshOnItsWay(manager: AuthManager) {
    const answer = deferred();
    server.on('POST', '/api/v1/refresh-token', async (_req, res) => {
      await answer.promise;
      sendJson(res, 200, { data: LATE });
    });
    server.on('POST', '/api/v1/auth/logout', (_req, res) => sendJson(res, 200, {}));
    const refreshing = manager.refreshAccessToken();
    await vi.waitFor(() => expect(calls('POST', '/api/v1/refresh-token')).toHaveLength(1));
    return { refreshing, land: () => answer.resolve() };
  }

  it('is dropped: the tokens stay gone', async () => {
    storeSession({ token: 'old', refresh: 'r', user: { id: 'u1' } });
    const manager = managerFor(server.origin);
    const { refreshing, land } = await refreshOnItsWay(manager);

    await manager.logout();
    land();
    await expect(refreshing).rejects.toThrow(ERROR_MESSAGES.SESSION_EXPIRED);
    expect(stored()).toEqual({ token: null, refresh: null, user: null });
    expect(manager.hasStoredSession()).toBe(false);
  });

  it('neither overwrites nor clears the session of the next sign-in, which refreshes on its own', async () => {
    storeSession({ token: 'old', refresh: 'r', user: { id: 'u1' } });
    const manager = managerFor(server.origin);
    const { refreshing, land } = await refreshOnItsWay(manager);

    await manager.logout();
    manager.storeIssuedTokens({ access_token: 'next-access', refresh_token: 'next-refresh' });
    // Not joined to the late refresh: a new request with the new refresh token.
    const own = manager.refreshAccessToken();
    await vi.waitFor(() => expect(calls('POST', '/api/v1/refresh-token')).toHaveLength(2));
    expect(JSON.parse(calls('POST', '/api/v1/refresh-token')[1]!.body)).toMatchObject({ refresh_token: 'next-refresh' });

    land();
    await expect(refreshing).rejects.toThrow(ERROR_MESSAGES.SESSION_EXPIRED);
    await expect(own).resolves.toBe(LATE.access_token);
    expect(stored()).toMatchObject({ token: LATE.access_token, refresh: LATE.refresh_token });
  });

  it('keeps a user record loaded for the ended session out of storage', async () => {
    const answer = deferred();
    server.on('GET', '/api/v1/profile', async (_req, res) => {
      await answer.promise;
      sendJson(res, 200, { data: profile });
    });
    server.on('POST', '/api/v1/auth/logout', (_req, res) => sendJson(res, 200, {}));
    storeSession({ token: 'good', refresh: 'r' });
    const manager = managerFor(server.origin);
    const restoring = manager.restoreSession();
    await vi.waitFor(() => expect(calls('GET', '/api/v1/profile')).toHaveLength(1));

    await manager.logout();
    answer.resolve();
    await expect(restoring).resolves.toBeNull();
    expect(stored()).toEqual({ token: null, refresh: null, user: null });
  });
});

describe('current user', () => {
  it('renames the global fields, keeps the rest and stores the record', async () => {
    serveSession('good');
    storeSession({ token: 'good' });
    const user = await managerFor(server.origin).getCurrentUser();
    const { global_role: _role, global_extra_permissions: _extras, ...rest } = profile;
    const expected = { ...rest, role: 'admin', extra_permissions: ['download_video'] };
    expect(user).toEqual(expected);
    expect(JSON.parse(stored().user!)).toEqual(expected);
  });

  it('refreshes once on a 401 and retries with the new token', async () => {
    serveSession('fresh-1');
    storeSession({ token: 'expired', refresh: 'r' });
    await expect(managerFor(server.origin).getCurrentUser()).resolves.toMatchObject({ id: 'u1' });
    expect(server.requests.map((r) => `${r.method} ${r.pathname} ${r.headers.authorization}`)).toEqual([
      'GET /api/v1/profile Bearer expired',
      'POST /api/v1/refresh-token Bearer expired',
      'GET /api/v1/profile Bearer fresh-1',
    ]);
  });

  it('ends the session when the retry is refused too', async () => {
    serveSession('never');
    storeSession({ token: 'expired', refresh: 'r', user: { id: 'u1' } });
    await expect(managerFor(server.origin).getCurrentUser()).rejects.toThrow(ERROR_MESSAGES.SESSION_EXPIRED);
    expect(calls('POST', '/api/v1/refresh-token')).toHaveLength(1);
    expect(stored()).toEqual({ token: null, refresh: null, user: null });
  });

  it('passes other failures through unchanged', async () => {
    server.on('GET', '/api/v1/profile', (_req, res) => sendJson(res, 500, { message: 'db down' }));
    storeSession({ token: 'good', refresh: 'r' });
    await expect(managerFor(server.origin).getCurrentUser()).rejects.toMatchObject({ response: { status: 500 } });
    expect(calls('POST', '/api/v1/refresh-token')).toHaveLength(0);
  });

  it.each([
    ['an empty body', ''],
    ['a list', JSON.stringify({ data: [profile] })],
  ])('refuses %s as a user', async (_case, body) => {
    server.on('GET', '/api/v1/profile', (_req, res) => sendBytes(res, 200, body, 'application/json'));
    storeSession({ token: 'good' });
    await expect(managerFor(server.origin).getCurrentUser()).rejects.toThrow(ERROR_MESSAGES.SESSION_EXPIRED);
  });
});

describe('session restore', () => {
  it('with only a refresh token stored, refreshes first and then loads the user', async () => {
    serveSession('fresh-1');
    storeSession({ refresh: 'r' });
    await expect(managerFor(server.origin).restoreSession()).resolves.toMatchObject({ email: 'coach@club.test' });
    expect(server.requests.map((r) => `${r.method} ${r.pathname}`)).toEqual([
      'POST /api/v1/refresh-token',
      'GET /api/v1/profile',
    ]);
    expect(stored()).toMatchObject({ token: 'fresh-1', refresh: 'rotated-1' });
  });

  it('keeps the cached user while the server cannot be reached', async () => {
    const cached = { id: 'u1', email: 'coach@club.test' };
    storeSession({ token: 'good', refresh: 'r', user: cached });
    const manager = managerFor(await unusedLoopbackOrigin());
    await expect(manager.restoreSession()).resolves.toEqual(cached);
    expect(manager.hasStoredSession()).toBe(true);
  });

  it('keeps the cached user when the server fails', async () => {
    server.on('GET', '/api/v1/profile', (_req, res) => sendJson(res, 502, {}));
    storeSession({ token: 'good', user: { id: 'u1' } });
    await expect(managerFor(server.origin).restoreSession()).resolves.toEqual({ id: 'u1' });
  });

  it('yields no user and clears storage when the server ends the session', async () => {
    serveSession('never');
    server.on('POST', '/api/v1/refresh-token', (_req, res) => sendJson(res, 401, {}));
    storeSession({ token: 'expired', refresh: 'r', user: { id: 'u1' } });
    await expect(managerFor(server.origin).restoreSession()).resolves.toBeNull();
    expect(stored()).toEqual({ token: null, refresh: null, user: null });
  });

  it('asks nothing without a stored session', async () => {
    storeSession({ user: { id: 'u1' } });
    await expect(managerFor(server.origin).restoreSession()).resolves.toBeNull();
    expect(server.requests).toHaveLength(0);
  });
});

describe('sign-out', () => {
  it('tells the server which refresh token to revoke and clears storage', async () => {
    server.on('POST', '/api/v1/auth/logout', (_req, res) => sendJson(res, 200, {}));
    storeSession({ token: 'a', refresh: 'r', user: { id: 'u1' } });
    await managerFor(server.origin).logout();
    expect(JSON.parse(calls('POST', '/api/v1/auth/logout')[0]!.body)).toEqual({ refresh_token: 'r' });
    expect(stored()).toEqual({ token: null, refresh: null, user: null });
  });

  it('clears storage even when the server cannot be reached', async () => {
    storeSession({ token: 'a', refresh: 'r', user: { id: 'u1' } });
    await managerFor(await unusedLoopbackOrigin()).logout();
    expect(stored()).toEqual({ token: null, refresh: null, user: null });
  });
});

describe('navigation', () => {
  it('goes through the registered router, else loads the page', () => {
    const loadPage = vi.fn();
    const manager = managerFor(server.origin, loadPage);
    manager.navigate('/auth/login');
    expect(loadPage).toHaveBeenCalledWith('/auth/login');

    const routerNavigate = vi.fn();
    manager.registerAppNavigate(routerNavigate);
    manager.navigate('/auth/login');
    expect(routerNavigate).toHaveBeenCalledWith('/auth/login');
    expect(loadPage).toHaveBeenCalledTimes(1);

    manager.registerAppNavigate(null);
    manager.navigate('/auth/login');
    expect(loadPage).toHaveBeenCalledTimes(2);
  });
});

describe('sign-in requests', () => {
  const PAGE = window.location.origin;

  function signInManager(options: { inHost?: boolean; onGlobalError?: () => void } = {}) {
    const client = createApiClient({ baseURL: `${server.origin}/api/v1` });
    if (options.onGlobalError) client.registerGlobalErrorHook(options.onGlobalError);
    if (options.inHost) installFakeHost('windows');
    return new AuthManager({ client, loadPage: vi.fn(), hostPlatform: () => Promise.resolve('windows') });
  }

  const queryOf = (request: RecordedRequest) =>
    Object.fromEntries(new URL(request.url, server.origin).searchParams);

  it.each([
    [
      'Google in a browser, with the default redirect',
      'google',
      false,
      ['c1', 's1', undefined],
      { code: 'c1', state: 's1', redirect_uri: `${PAGE}/auth/callback`, app_version: APP_VERSION },
    ],
    [
      'Apple in a browser, with the default redirect and no state',
      'apple',
      false,
      ['c1', null, null],
      { code: 'c1', redirect_uri: `${PAGE}/auth/callback?provider=apple`, app_version: APP_VERSION },
    ],
    [
      'Google in the host, with the loopback redirect',
      'google',
      true,
      ['c/1', 's1', 'http://localhost:7081/auth/callback'],
      {
        code: 'c/1',
        state: 's1',
        redirect_uri: 'http://localhost:7081/auth/callback',
        platform: 'windows',
        app_version: APP_VERSION,
      },
    ],
  ] as const)('exchange a code: %s', async (_case, provider, inHost, [code, state, redirect], query) => {
    server.on('GET', `/api/v1/auth/${provider}/callback`, (_req, res) =>
      sendJson(res, 200, { data: { exists: true, access_token: 'at', refresh_token: 'rt', user: { email: 'a@b.test' } } }),
    );
    const manager = signInManager({ inHost });
    const answer =
      provider === 'google'
        ? await manager.exchangeCodeForToken(code, state, redirect)
        : await manager.exchangeAppleCodeForToken(code, state, redirect);

    expect(server.requests).toHaveLength(1);
    expect(server.requests[0]!.pathname).toBe(`/api/v1/auth/${provider}/callback`);
    expect(queryOf(server.requests[0]!)).toEqual(query);
    expect(answer).toMatchObject({ exists: true, user: { email: 'a@b.test' } });
    expect(stored()).toMatchObject({ token: 'at', refresh: 'rt' });
  });

  it.each([
    ['a newcomer (no tokens)', { exists: false, is_whitelisted: true, identity_token: 'it' }, { token: null, refresh: null }],
    ['an access token without a refresh token', { exists: true, access_token: 'at' }, { token: 'at', refresh: null }],
    ['tokens that are not text', { exists: true, access_token: 42, refresh_token: true }, { token: null, refresh: null }],
  ])('an exchange answer with %s stores only what it carries', async (_case, data, tokens) => {
    server.on('GET', '/api/v1/auth/google/callback', (_req, res) => sendJson(res, 200, { data }));
    await expect(signInManager().exchangeCodeForToken('c1')).resolves.toEqual(data);
    expect(stored()).toMatchObject(tokens);
  });

  it('leaves exchange failures to the sign-in screens', async () => {
    server.on('GET', '/api/v1/auth/google/callback', (_req, res) => sendJson(res, 401, { message: 'bad code' }));
    const onGlobalError = vi.fn();
    await expect(signInManager({ onGlobalError }).exchangeCodeForToken('c1')).rejects.toMatchObject({
      response: { status: 401 },
    });
    expect(onGlobalError).not.toHaveBeenCalled();
  });

  const registration = {
    email: 'nia@club.test',
    first_name: 'Nia',
    last_name: 'Ode',
    identity_token: 'it',
    provider: 'apple' as const,
  };

  it.each([
    [
      'in a browser, without a gender',
      false,
      registration,
      { ...registration, app_version: APP_VERSION },
    ],
    [
      'in the host, with a gender',
      true,
      { ...registration, gender: 'female' },
      { ...registration, gender: 'female', platform: 'windows', app_version: APP_VERSION },
    ],
  ])('register a newcomer %s', async (_case, inHost, fields, body) => {
    server.on('POST', '/api/v1/register/social', (_req, res) =>
      sendJson(res, 201, { data: { access_token: 'at', refresh_token: 'rt' } }),
    );
    await signInManager({ inHost }).registerSocial(fields);
    expect(server.requests).toHaveLength(1);
    expect(JSON.parse(server.requests[0]!.body)).toEqual(body);
    expect(server.requests[0]!.headers['content-type']).toBe('application/json');
    expect(stored()).toMatchObject({ token: 'at', refresh: 'rt' });
  });

  it('keeps nothing when registration fails', async () => {
    server.on('POST', '/api/v1/register/social', (_req, res) => sendJson(res, 403, { message: 'not whitelisted' }));
    const onGlobalError = vi.fn();
    await expect(signInManager({ onGlobalError }).registerSocial(registration)).rejects.toBeTruthy();
    expect(stored()).toEqual({ token: null, refresh: null, user: null });
    expect(onGlobalError).not.toHaveBeenCalled();
  });
});

import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, render, screen, waitFor } from '@testing-library/react';
import { StrictMode } from 'react';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';
import {
  sendJson,
  startLoopbackServer,
  unusedLoopbackOrigin,
  type LoopbackServer,
} from '../../test/loopbackServer';
import { createApiClient, type ApiClient } from '../api/client';
import { createQueryClient } from '../api/queryClient';
import { AppToaster } from '../toast/AppToaster';
import { signInBaseUrl } from '../settings/settings';
import { INITIAL_TABS, useWorkspace } from '../shell/workspaceStore';
import { toast } from '../toast/toast';
import { AuthManager } from './authManager';
import { AuthProvider } from './AuthProvider';
import type { AuthContextValue, User } from './types';
import { useAuth } from './useAuth';

let server: LoopbackServer;

beforeAll(async () => {
  server = await startLoopbackServer();
});
afterAll(() => server.close());
beforeEach(() => server.reset());

const userA = { id: 'u1', email: 'ana@club.test', role: 'user' } as unknown as User;
const userB = { id: 'u2', email: 'bo@club.test', role: 'user' } as unknown as User;

function storeSession(session: { token?: string; refresh?: string; user?: User }) {
  if (session.token) window.localStorage.setItem('rallyscope_token', session.token);
  if (session.refresh) window.localStorage.setItem('refresh_token', session.refresh);
  if (session.user) window.localStorage.setItem('user_data', JSON.stringify(session.user));
}

interface Harness {
  client: ApiClient;
  manager: AuthManager;
  queryClient: QueryClient;
  navigate: ReturnType<typeof vi.fn>;
  loadPage: ReturnType<typeof vi.fn>;
  showError: ReturnType<typeof vi.fn>;
  /** Every auth value rendered, first one first. */
  seen: AuthContextValue[];
  latest(): AuthContextValue;
  unmount(): void;
}

function Probe({ seen }: { seen: AuthContextValue[] }) {
  const auth = useAuth();
  seen.push(auth);
  return <p data-testid="state">{auth.isLoading ? 'loading' : auth.isAuthenticated ? `in:${auth.user?.email}` : 'out'}</p>;
}

function renderAuth(
  origin: string,
  options: { showError?: (error: unknown, fallback: string) => void; strict?: boolean } = {},
): Harness {
  const client = createApiClient({ baseURL: `${origin}/api/v1` });
  const loadPage = vi.fn();
  const manager = new AuthManager({ client, loadPage });
  const queryClient = createQueryClient();
  const navigate = vi.fn();
  const showError = vi.fn(options.showError);
  const seen: AuthContextValue[] = [];
  const tree = (
    <QueryClientProvider client={queryClient}>
      <AuthProvider manager={manager} client={client} navigate={navigate} showError={showError}>
        <Probe seen={seen} />
      </AuthProvider>
      <AppToaster />
    </QueryClientProvider>
  );
  const { unmount } = render(options.strict ? <StrictMode>{tree}</StrictMode> : tree);
  return { client, manager, queryClient, navigate, loadPage, showError, seen, latest: () => seen[seen.length - 1]!, unmount };
}

const state = () => screen.getByTestId('state').textContent;

function serveProfile(user: User, validToken: string) {
  server.on('GET', '/api/v1/profile', (req, res) =>
    req.headers.authorization === `Bearer ${validToken}` ? sendJson(res, 200, { data: user }) : sendJson(res, 401, {}),
  );
}

describe('initial state', () => {
  it.each([
    ['nothing stored', {}, { user: null, isAuthenticated: false, isLoading: false }],
    ['a user record without tokens', { user: userA }, { user: null, isAuthenticated: false, isLoading: false }],
    ['an access token and a user', { token: 'a', user: userA }, { user: userA, isAuthenticated: true, isLoading: false }],
    ['a refresh token and a user', { refresh: 'r', user: userA }, { user: userA, isAuthenticated: true, isLoading: true }],
    ['an access token alone', { token: 'a' }, { user: null, isAuthenticated: false, isLoading: true }],
  ])('with %s is known before the first render', async (_case, session, expected) => {
    storeSession(session);
    const harness = renderAuth(await unusedLoopbackOrigin());
    expect(harness.seen[0]).toMatchObject(expected);
  });
});

describe('restore after mounting', () => {
  it('with only a refresh token, refreshes, loads the user and signs in', async () => {
    storeSession({ refresh: 'r' });
    serveProfile(userA, 'fresh');
    server.on('POST', '/api/v1/refresh-token', (_req, res) => sendJson(res, 200, { data: { access_token: 'fresh' } }));
    renderAuth(server.origin);
    await waitFor(() => expect(state()).toBe('in:ana@club.test'));
    expect(server.requests.map((r) => `${r.method} ${r.pathname}`)).toEqual([
      'POST /api/v1/refresh-token',
      'GET /api/v1/profile',
    ]);
  });

  it('happens once, also when React runs effects twice', async () => {
    storeSession({ token: 'a', user: userA });
    serveProfile(userA, 'a');
    renderAuth(server.origin, { strict: true });
    await waitFor(() => expect(server.requests).toHaveLength(1));
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(server.requests).toHaveLength(1);
  });

  it('re-validates a session that already looked signed in', async () => {
    storeSession({ token: 'a', user: userA });
    serveProfile({ ...userA, email: 'ana.new@club.test' }, 'a');
    renderAuth(server.origin);
    expect(state()).toBe('in:ana@club.test');
    await waitFor(() => expect(state()).toBe('in:ana.new@club.test'));
  });

  it.each([
    ['an access token', { token: 'a', refresh: 'r', user: userA }],
    ['only a refresh token', { refresh: 'r', user: userA }],
  ])('offline with %s stays signed in with the cached user', async (_case, session) => {
    storeSession(session);
    const harness = renderAuth(await unusedLoopbackOrigin());
    await waitFor(() => expect(harness.latest().isLoading).toBe(false));
    expect(harness.latest()).toMatchObject({ user: userA, isAuthenticated: true });
    expect(harness.manager.hasStoredSession()).toBe(true);
  });

  it('signs out when the server ends the session', async () => {
    storeSession({ token: 'a', refresh: 'r', user: userA });
    server.on('GET', '/api/v1/profile', (_req, res) => sendJson(res, 401, {}));
    server.on('POST', '/api/v1/refresh-token', (_req, res) => sendJson(res, 401, {}));
    const harness = renderAuth(server.origin);
    await waitFor(() => expect(state()).toBe('out'));
    expect(harness.manager.hasStoredSession()).toBe(false);
  });
});

describe('changing users', () => {
  function seedCache(queryClient: QueryClient) {
    queryClient.setQueryData(['my-memberships'], [{ edition_id: 'e1' }]);
    queryClient.setQueryData(['match', 'm1'], { id: 'm1' });
  }

  it('switching to another account empties every cached query', async () => {
    storeSession({ token: 'a', user: userA });
    serveProfile(userA, 'a');
    const harness = renderAuth(server.origin);
    await waitFor(() => expect(server.requests).toHaveLength(1));
    seedCache(harness.queryClient);

    await act(() => harness.latest().refreshAuthState(userA));
    expect(harness.queryClient.getQueryCache().getAll()).toHaveLength(2);

    await act(() => harness.latest().refreshAuthState(userB));
    expect(harness.queryClient.getQueryCache().getAll()).toHaveLength(0);
    expect(state()).toBe('in:bo@club.test');
  });

  it('a different user after an interruption still finds an empty cache', async () => {
    storeSession({ token: 'a', user: userA });
    serveProfile(userA, 'a');
    const harness = renderAuth(server.origin);
    await waitFor(() => expect(server.requests).toHaveLength(1));
    window.localStorage.clear();
    await act(() => harness.latest().refreshAuthState());
    expect(state()).toBe('out');
    seedCache(harness.queryClient);

    await act(() => harness.latest().refreshAuthState(userB));
    expect(harness.queryClient.getQueryCache().getAll()).toHaveLength(0);
  });
});

describe('refreshAuthState', () => {
  it('restores from stored tokens, and reports loading while it does', async () => {
    const harness = renderAuth(server.origin);
    serveProfile(userA, 'new-token');
    storeSession({ token: 'new-token' });
    let pending!: Promise<User | null>;
    act(() => {
      pending = harness.latest().refreshAuthState();
    });
    expect(state()).toBe('loading');
    await act(async () => {
      await expect(pending).resolves.toMatchObject({ id: 'u1' });
    });
    expect(state()).toBe('in:ana@club.test');
  });

  it('signs out and yields nothing without stored tokens', async () => {
    const harness = renderAuth(server.origin);
    await act(async () => {
      await expect(harness.latest().refreshAuthState()).resolves.toBeNull();
    });
    expect(state()).toBe('out');
    expect(server.requests).toHaveLength(0);
  });
});

describe('sign-out', () => {
  it('clears storage and cache and goes to the sign-in screen', async () => {
    storeSession({ token: 'a', refresh: 'r', user: userA });
    serveProfile(userA, 'a');
    server.on('POST', '/api/v1/auth/logout', (_req, res) => sendJson(res, 200, {}));
    const harness = renderAuth(server.origin);
    harness.queryClient.setQueryData(['teams'], []);
    await act(() => harness.latest().logout());
    expect(state()).toBe('out');
    expect(harness.manager.hasStoredSession()).toBe(false);
    expect(harness.queryClient.getQueryCache().getAll()).toHaveLength(0);
    expect(harness.navigate).toHaveBeenCalledWith('/auth/login');
  });
});

describe('the workspace tabs', () => {
  const LAYOUT = { 'ws-left': 22, 'ws-center': 54, 'ws-right': 24 };

  /** A window where the signed-in user had matches open and had arranged the panes. */
  function openSomeTabs() {
    useWorkspace.setState({ ...INITIAL_TABS });
    const workspace = useWorkspace.getState();
    workspace.openTab({ type: 'video', matchId: 'm1', label: 'Lago Como – Aurora Milano' });
    workspace.openTab({ type: 'my-teams' });
    workspace.setPanelLayout(LAYOUT);
    workspace.setLeftPanelOpen(false);
  }

  function expectFreshTabsKeepingPanes() {
    expect(useWorkspace.getState()).toMatchObject({ ...INITIAL_TABS, panelLayout: LAYOUT, leftPanelOpen: false });
  }

  it('close on sign-out, while the pane sizes stay with the window', async () => {
    storeSession({ token: 'a', refresh: 'r', user: userA });
    serveProfile(userA, 'a');
    server.on('POST', '/api/v1/auth/logout', (_req, res) => sendJson(res, 200, {}));
    const harness = renderAuth(server.origin);
    await waitFor(() => expect(server.requests).toHaveLength(1));
    openSomeTabs();
    await act(() => harness.latest().logout());
    expectFreshTabsKeepingPanes();
  });

  it('close when the server ends the session', async () => {
    storeSession({ token: 'a', refresh: 'r', user: userA });
    server.on('GET', '/api/v1/profile', (_req, res) => sendJson(res, 401, {}));
    server.on('POST', '/api/v1/refresh-token', (_req, res) => sendJson(res, 401, {}));
    openSomeTabs();
    renderAuth(server.origin);
    await waitFor(() => expect(state()).toBe('out'));
    expectFreshTabsKeepingPanes();
  });

  it('close when another account signs in, and stay when the same user is refreshed', async () => {
    storeSession({ token: 'a', user: userA });
    serveProfile(userA, 'a');
    const harness = renderAuth(server.origin);
    await waitFor(() => expect(server.requests).toHaveLength(1));
    openSomeTabs();
    await act(() => harness.latest().refreshAuthState(userA));
    expect(useWorkspace.getState().tabs.map((tab) => tab.type)).toEqual(['analytics', 'video', 'my-teams']);
    await act(() => harness.latest().refreshAuthState(userB));
    expectFreshTabsKeepingPanes();
  });
});

describe('while mounted', () => {
  it("reports failures as toasts with the server's message", async () => {
    server.on('GET', '/api/v1/admin/stats', (_req, res) =>
      sendJson(res, 500, { message: 'Internal Server Error:  statistics are being rebuilt' }),
    );
    const harness = renderAuth(server.origin, { showError: toast.error });
    await harness.client.get('/admin/stats').catch(() => undefined);
    expect(await screen.findByText('Statistics are being rebuilt')).toBeTruthy();
  });

  it('signs out and navigates to the sign-in screen when a 401 cannot be recovered', async () => {
    storeSession({ token: 'a', refresh: 'r', user: userA });
    let accepted = true;
    server.on('GET', '/api/v1/profile', (_req, res) => (accepted ? sendJson(res, 200, { data: userA }) : sendJson(res, 401, {})));
    server.on('GET', '/api/v1/teams', (_req, res) => sendJson(res, 401, {}));
    server.on('POST', '/api/v1/refresh-token', (_req, res) => sendJson(res, 401, {}));
    const harness = renderAuth(server.origin);
    await waitFor(() => expect(server.requests).toHaveLength(1));
    accepted = false;

    await Promise.allSettled([harness.client.get('/teams'), harness.client.get('/teams')]);
    await waitFor(() => expect(state()).toBe('out'));
    expect(harness.navigate).toHaveBeenCalledTimes(1);
    expect(harness.navigate).toHaveBeenCalledWith('/auth/login');
    expect(harness.showError).not.toHaveBeenCalled();
  });

  it('keeps the user signed in when the refresh after a 401 fails on the server, and refreshes on the next 401', async () => {
    storeSession({ token: 'a', refresh: 'r', user: userA });
    let accepted = 'a';
    server.on('GET', '/api/v1/profile', (req, res) =>
      req.headers.authorization === `Bearer ${accepted}` ? sendJson(res, 200, { data: userA }) : sendJson(res, 401, {}),
    );
    server.on('GET', '/api/v1/teams', (req, res) =>
      req.headers.authorization === `Bearer ${accepted}` ? sendJson(res, 200, { data: [] }) : sendJson(res, 401, {}),
    );
    server.on('POST', '/api/v1/refresh-token', (_req, res) => sendJson(res, 502, { message: 'Bad gateway' }));
    const harness = renderAuth(server.origin);
    await waitFor(() => expect(server.requests).toHaveLength(1));
    accepted = 'renewed';

    await expect(harness.client.get('/teams')).rejects.toMatchObject({ response: { status: 401 } });
    await waitFor(() => expect(server.requests.filter((r) => r.pathname === '/api/v1/refresh-token')).toHaveLength(1));
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(state()).toBe('in:ana@club.test');
    expect(harness.manager.hasStoredSession()).toBe(true);
    expect(harness.navigate).not.toHaveBeenCalled();

    server.on('POST', '/api/v1/refresh-token', (_req, res) => sendJson(res, 200, { data: { access_token: 'renewed' } }));
    await harness.client.get('/teams').catch(() => undefined);
    await waitFor(() => expect(window.localStorage.getItem('rallyscope_token')).toBe('renewed'));
    await expect(harness.client.get('/teams')).resolves.toMatchObject({ status: 200 });
    expect(state()).toBe('in:ana@club.test');
    expect(harness.navigate).not.toHaveBeenCalled();
  });

  it('lets go of the error hook and the router when unmounted', async () => {
    server.on('GET', '/api/v1/admin/stats', (_req, res) => sendJson(res, 500, {}));
    const harness = renderAuth(server.origin);
    harness.unmount();
    await harness.client.get('/admin/stats').catch(() => undefined);
    expect(harness.showError).not.toHaveBeenCalled();
    harness.manager.navigate('/auth/login');
    expect(harness.navigate).not.toHaveBeenCalled();
    expect(harness.loadPage).toHaveBeenCalledWith('/auth/login');
  });
});

describe('sign-in starts', () => {
  it('run the desktop flows in the host and reach the callback screen through the router', async () => {
    const host = installFakeHost('windows');
    host.answer('get_platform', () => 'windows');
    host.answer('start_oauth', () => null);
    const harness = renderAuth(server.origin);

    await harness.latest().initiateGoogleLogin();
    expect(host.calls.find((c) => c.command === 'start_oauth')?.args).toEqual({
      baseUrl: `${signInBaseUrl('desktop')}/auth/google/login`,
      redirectUri: null,
    });
    host.emit('oauth-callback', { code: 'c1', state: null, error: null, redirect_uri: 'http://localhost:7080/auth/callback' });
    expect(harness.navigate).toHaveBeenCalledWith(
      '/auth/callback?code=c1&redirect_uri=http%3A%2F%2Flocalhost%3A7080%2Fauth%2Fcallback',
    );

    await harness.latest().initiateAppleLogin();
    expect(host.calls.filter((c) => c.command === 'start_oauth').at(-1)?.args).toEqual({
      baseUrl: `${signInBaseUrl('desktop')}/auth/apple/login?platform=windows`,
      redirectUri: 'app.rallyscope.desktop://auth/callback',
    });
    expect(harness.loadPage).not.toHaveBeenCalled();
  });
});

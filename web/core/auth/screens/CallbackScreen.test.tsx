import { QueryClientProvider } from '@tanstack/react-query';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { StrictMode, type ReactNode } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { deferred, sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { createApiClient } from '../../api/client';
import { extractErrorMessage } from '../../api/errors';
import { createQueryClient } from '../../api/queryClient';
import { toast } from '../../toast/toast';
import { AuthManager } from '../authManager';
import { AuthProvider } from '../AuthProvider';
import { CallbackScreen } from './CallbackScreen';
import { APP_VERSION } from '../../settings/settings';

let server: LoopbackServer;

beforeAll(async () => {
  server = await startLoopbackServer();
});
afterAll(() => server.close());
beforeEach(() => server.reset());

const PAGE_CALLBACK = `${window.location.origin}/auth/callback`;

const ana = { id: 'u1', email: 'ana@club.test', first_name: 'Ana', last_name: 'Lima', global_role: 'user' };

/** /profile answers `person` to the bearer of `token`, 401 to anyone else. */
function serveProfile(token: string, person: object = ana) {
  server.on('GET', '/api/v1/profile', (req, res) =>
    req.headers.authorization === `Bearer ${token}` ? sendJson(res, 200, { data: person }) : sendJson(res, 401, {}),
  );
}

function serveExchange(provider: 'google' | 'apple', status: number, body: object) {
  server.on('GET', `/api/v1/auth/${provider}/callback`, (_req, res) => sendJson(res, status, body));
}

function renderCallback(search: string, options: { strict?: boolean; twice?: boolean } = {}) {
  const client = createApiClient({ baseURL: `${server.origin}/api/v1` });
  const manager = new AuthManager({ client, loadPage: vi.fn(), inHost: () => false });
  const element: ReactNode = options.twice ? (
    <>
      <CallbackScreen />
      <CallbackScreen />
    </>
  ) : (
    <CallbackScreen />
  );
  const router = createMemoryRouter(
    [
      { path: '/auth/callback', element },
      { path: '*', element: <p>elsewhere</p> },
    ],
    { initialEntries: [`/auth/callback${search}`] },
  );
  const tree = (
    <QueryClientProvider client={createQueryClient()}>
      <AuthProvider manager={manager} client={client}>
        <RouterProvider router={router} />
      </AuthProvider>
    </QueryClientProvider>
  );
  render(options.strict ? <StrictMode>{tree}</StrictMode> : tree);
  return router;
}

function spyToasts() {
  const success = vi.spyOn(toast, 'success');
  const error = vi.spyOn(toast, 'error');
  return {
    successes: () => success.mock.calls.map(([text]) => text),
    // What the toast shows: the extracted message, else the caller's fallback.
    errors: () => error.mock.calls.map(([failure, fallback]) => extractErrorMessage(failure, fallback)),
  };
}

async function settled(router: ReturnType<typeof createMemoryRouter>) {
  await waitFor(() => expect(router.state.location.pathname).not.toBe('/auth/callback'));
  return router.state;
}

const stored = () => ({
  token: window.localStorage.getItem('rallyscope_token'),
  refresh: window.localStorage.getItem('refresh_token'),
});

const requested = () => server.requests.map((r) => `${r.method} ${r.pathname}`);

interface Row {
  query: string;
  serve?: () => void;
  path: string;
  state: unknown;
  successes?: string[];
  errors?: string[];
  requests?: string[];
  tokens?: { token: string | null; refresh: string | null };
}

const table: Array<[string, Row]> = [
  [
    'a cancelled sign-in',
    { query: '?error=login_canceled', path: '/auth/login', state: { error: 'login_canceled' }, requests: [] },
  ],
  [
    'a provider error',
    {
      query: '?error=access_denied',
      path: '/auth/login',
      state: { error: 'access_denied' },
      errors: ['access_denied'],
      requests: [],
    },
  ],
  [
    'an error next to a code (no exchange)',
    {
      query: '?error=server_error&code=c1&state=s1',
      path: '/auth/login',
      state: { error: 'server_error' },
      errors: ['server_error'],
      requests: [],
    },
  ],
  [
    'tokens in the redirect',
    {
      query: '?access_token=at&refresh_token=rt',
      serve: () => serveProfile('at'),
      path: '/app/home',
      state: null,
      successes: ['Welcome, Ana!'],
      requests: ['GET /api/v1/profile'],
      tokens: { token: 'at', refresh: 'rt' },
    },
  ],
  [
    'tokens for a user without a first name',
    {
      query: '?access_token=at',
      serve: () => serveProfile('at', { ...ana, first_name: '' }),
      path: '/app/home',
      state: null,
      successes: ['Welcome, Player!'],
      tokens: { token: 'at', refresh: null },
    },
  ],
  [
    'a whitelisted newcomer from Apple',
    {
      query: '?identity_token=it&exists=false&whitelisted=true&email=nia%40club.test&first_name=Nia&last_name=Ode',
      path: '/auth/complete-registration',
      state: { email: 'nia@club.test', first_name: 'Nia', last_name: 'Ode', identity_token: 'it', provider: 'apple' },
      requests: [],
      tokens: { token: null, refresh: null },
    },
  ],
  [
    'a whitelisted newcomer whose names were not shared',
    {
      query: '?identity_token=it&exists=false&whitelisted=true&email=nia%40club.test',
      path: '/auth/complete-registration',
      state: { email: 'nia@club.test', first_name: '', last_name: '', identity_token: 'it', provider: 'apple' },
    },
  ],
  [
    'a newcomer from Apple who is not whitelisted',
    {
      query: '?identity_token=it&exists=false&whitelisted=false&email=nia%40club.test',
      path: '/auth/not-registered',
      state: { email: 'nia@club.test' },
      requests: [],
    },
  ],
  [
    'a newcomer from Apple whose whitelisting is not stated',
    {
      query: '?identity_token=it&exists=false&email=nia%40club.test&first_name=Nia',
      path: '/auth/not-registered',
      state: { email: 'nia@club.test' },
    },
  ],
  [
    'a bare token',
    {
      query: '?token=tk&refresh_token=rt',
      serve: () => serveProfile('tk'),
      path: '/app/home',
      state: null,
      successes: ['Welcome, Ana!'],
      tokens: { token: 'tk', refresh: 'rt' },
    },
  ],
  [
    'a Google code of an existing user',
    {
      query: '?code=c1&state=s1',
      serve: () => {
        serveExchange('google', 200, { data: { exists: true, is_whitelisted: true, access_token: 'at', refresh_token: 'rt', user: ana } });
        serveProfile('at');
      },
      path: '/app/home',
      state: null,
      successes: ['Welcome, Ana!'],
      requests: ['GET /api/v1/auth/google/callback', 'GET /api/v1/profile'],
      tokens: { token: 'at', refresh: 'rt' },
    },
  ],
  [
    'an Apple code of an existing user',
    {
      query: '?code=c2&provider=apple',
      serve: () => {
        serveExchange('apple', 200, { data: { exists: true, access_token: 'at2' } });
        serveProfile('at2');
      },
      path: '/app/home',
      state: null,
      successes: ['Welcome, Ana!'],
      requests: ['GET /api/v1/auth/apple/callback', 'GET /api/v1/profile'],
      tokens: { token: 'at2', refresh: null },
    },
  ],
  [
    'a code of a whitelisted newcomer',
    {
      query: '?code=c1',
      serve: () =>
        serveExchange('google', 200, {
          data: {
            exists: false,
            is_whitelisted: true,
            identity_token: 'it',
            user: { email: 'nia@club.test', first_name: 'Nia', last_name: 'Ode' },
          },
        }),
      path: '/auth/complete-registration',
      state: { email: 'nia@club.test', first_name: 'Nia', last_name: 'Ode', identity_token: 'it', provider: 'google' },
      requests: ['GET /api/v1/auth/google/callback'],
      tokens: { token: null, refresh: null },
    },
  ],
  [
    'a code of a newcomer who is not whitelisted',
    {
      query: '?code=c1',
      serve: () =>
        serveExchange('google', 200, {
          data: { exists: false, is_whitelisted: false, identity_token: 'it', user: { email: 'nia@club.test' } },
        }),
      path: '/auth/not-registered',
      state: { email: 'nia@club.test' },
    },
  ],
  [
    'a code of a newcomer whose whitelisting is not stated',
    {
      query: '?code=c1',
      serve: () =>
        serveExchange('google', 200, { data: { exists: false, identity_token: 'it', user: { email: 'nia@club.test' } } }),
      path: '/auth/not-registered',
      state: { email: 'nia@club.test' },
    },
  ],
  [
    'nothing usable',
    {
      query: '?state=s1&identity_token=it',
      path: '/auth/login',
      state: { error: 'Sign-in returned no account data. Please try again.' },
      requests: [],
    },
  ],
  [
    'tokens whose profile cannot be loaded',
    {
      query: '?access_token=stale',
      serve: () => serveProfile('other'),
      path: '/auth/login',
      state: { error: 'Signed in, but your profile could not be loaded.' },
      successes: [],
      errors: [],
    },
  ],
  [
    'an exchange that fails without a message',
    {
      query: '?code=c1',
      serve: () => serveExchange('google', 500, {}),
      path: '/auth/login',
      state: { error: 'Sign-in could not be completed. Please try again.' },
      errors: ['Authentication failed'],
      tokens: { token: null, refresh: null },
    },
  ],
  [
    'an exchange that fails with a message',
    {
      query: '?code=c1',
      serve: () => serveExchange('google', 400, { message: 'code already used' }),
      path: '/auth/login',
      state: { error: 'Sign-in could not be completed. Please try again.' },
      errors: ['Code already used'],
    },
  ],
];

describe('callback screen', () => {
  it.each(table)('after %s', async (_case, row) => {
    const toasts = spyToasts();
    row.serve?.();
    const router = renderCallback(row.query);
    const state = await settled(router);

    expect(state.location.pathname).toBe(row.path);
    expect(state.location.state).toEqual(row.state);
    expect(state.historyAction).toBe('REPLACE');
    expect(toasts.successes()).toEqual(row.successes ?? []);
    expect(toasts.errors()).toEqual(row.errors ?? []);
    if (row.requests) expect(requested()).toEqual(row.requests);
    if (row.tokens) expect(stored()).toEqual(row.tokens);
  });

  it('exchanges with the state and redirect address it was given, or the page callback', async () => {
    serveExchange('google', 200, { data: { exists: true } });
    serveExchange('apple', 200, { data: { exists: true } });
    await settled(renderCallback('?code=g1&state=s1&redirect_uri=http%3A%2F%2Flocalhost%3A7080%2Fauth%2Fcallback'));
    await settled(renderCallback('?code=a1&provider=apple'));

    const queries = server.requests.map((r) => Object.fromEntries(new URL(r.url, server.origin).searchParams));
    expect(queries).toEqual([
      { code: 'g1', state: 's1', redirect_uri: 'http://localhost:7080/auth/callback', app_version: APP_VERSION },
      { code: 'a1', redirect_uri: `${PAGE_CALLBACK}?provider=apple`, app_version: APP_VERSION },
    ]);
  });

  it('shows that it is working, and can be left', async () => {
    const answer = deferred();
    server.on('GET', '/api/v1/auth/google/callback', async (_req, res) => {
      await answer.promise;
      sendJson(res, 200, { data: { exists: true, access_token: 'late' } });
    });
    serveProfile('late');
    const toasts = spyToasts();
    const router = renderCallback('?code=c1');

    expect(screen.getByText('Authenticating...')).toBeTruthy();
    expect(screen.getByText('Connecting to your account')).toBeTruthy();
    await waitFor(() => expect(server.requests).toHaveLength(1));
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(router.state.location.pathname).toBe('/auth/login');
    expect(router.state.location.state).toBeNull();
    expect(router.state.historyAction).toBe('REPLACE');

    // The exchange finishing afterwards pulls nobody back.
    answer.resolve();
    await waitFor(() => expect(stored().token).toBe('late'));
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(router.state.location.pathname).toBe('/auth/login');
    expect(toasts.successes()).toEqual([]);
  });

  it.each([
    ['under StrictMode', { strict: true }],
    ['when shown twice in one visit', { twice: true }],
  ])('exchanges a code only once %s', async (_case, options) => {
    serveExchange('google', 200, { data: { exists: true, access_token: 'at' } });
    serveProfile('at');
    const toasts = spyToasts();
    const router = renderCallback('?code=c1', options);
    await settled(router);
    await new Promise((resolve) => setTimeout(resolve, 50));

    expect(requested()).toEqual(['GET /api/v1/auth/google/callback', 'GET /api/v1/profile']);
    expect(router.state.location.pathname).toBe('/app/home');
    expect(toasts.successes()).toEqual(['Welcome, Ana!']);
  });
});

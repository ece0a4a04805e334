import { describe, expect, it, vi } from 'vitest';
import { installFakeHost, type FakeHost } from '../../test/fakeHost';
import { readSettings, type RuntimeSettings } from '../settings/settings';
import {
  createSignInFlows,
  isAppleCallback,
  isGoogleCallback,
  type OAuthCallbackPayload,
  type SignInFlowDeps,
} from './signInFlows';

const APPLE_DEEP_LINK = 'app.rallyscope.desktop://auth/callback';
const GOOGLE_IOS = 'com.googleusercontent.apps.123:/oauth2redirect';
const GOOGLE_ANDROID = 'com.googleusercontent.apps.456:/oauth2redirect';

const withMobileGoogle = readSettings({
  VITE_API_BASE_URL: 'https://api.example.test/api/v1',
  VITE_GOOGLE_IOS_REDIRECT_URI: GOOGLE_IOS,
  VITE_GOOGLE_ANDROID_REDIRECT_URI: GOOGLE_ANDROID,
});
// As a desktop build ships: no Google client for phones.
const desktopOnly = readSettings({ VITE_API_BASE_URL: 'https://api.example.test/api/v1' });

/** What the loopback listener emits: only the first four fields. */
const loopback = (fields: OAuthCallbackPayload = {}): OAuthCallbackPayload => ({
  code: 'c1',
  state: 's1',
  error: null,
  redirect_uri: 'http://localhost:7080/auth/callback',
  ...fields,
});

/** What a sign-in deep link emits: all twelve fields, absent ones null. */
const deepLink = (fields: OAuthCallbackPayload = {}): OAuthCallbackPayload => ({
  code: null,
  state: null,
  error: null,
  redirect_uri: APPLE_DEEP_LINK,
  access_token: 'at',
  refresh_token: 'rt',
  identity_token: null,
  exists: 'true',
  whitelisted: 'true',
  email: 'ana@club.test',
  first_name: 'Ana',
  last_name: 'Lima',
  ...fields,
});

describe('which flow an event belongs to', () => {
  it.each([
    ['a loopback redirect with a code', loopback(), desktopOnly, true, false],
    ['a loopback redirect on 7081 with an error', loopback({ code: null, error: 'login_canceled', redirect_uri: 'http://localhost:7081/auth/callback' }), desktopOnly, true, false],
    ['an Apple deep link with tokens', deepLink(), desktopOnly, false, true],
    ['an Apple deep link for a newcomer', deepLink({ access_token: null, refresh_token: null, identity_token: 'it', exists: 'false' }), desktopOnly, false, true],
    ['an Apple deep link carrying only a code', deepLink({ access_token: null, code: 'c2' }), desktopOnly, false, true],
    ['tokens arriving on another address', loopback({ access_token: 'at', redirect_uri: 'https://app.example.test/auth/callback' }), desktopOnly, false, true],
    ['a Google redirect to the iOS client', loopback({ redirect_uri: `${GOOGLE_IOS}` }), withMobileGoogle, true, false],
    ['a Google redirect to the Android client', loopback({ redirect_uri: `${GOOGLE_ANDROID}` }), withMobileGoogle, true, false],
    ['an https loopback address', loopback({ redirect_uri: 'https://localhost:7080/auth/callback' }), desktopOnly, true, true],
    ['an event without a redirect address', { code: 'c1' }, desktopOnly, true, true],
  ] as const)('%s', (_case, payload, settings, google, apple) => {
    expect(isGoogleCallback(payload, settings)).toBe(google);
    expect(isAppleCallback(payload, settings)).toBe(apple);
  });
});

interface Harness {
  host: FakeHost;
  navigate: ReturnType<typeof vi.fn>;
  boxes: () => Array<Record<string, unknown> | undefined>;
  starts: () => Array<Record<string, unknown> | undefined>;
  /** Listeners present when `start_oauth` was invoked, one entry per call. */
  listenersAtStart: number[];
  flows: ReturnType<typeof createSignInFlows>;
}

function desktop(
  platform: string,
  startOauth: () => unknown = () => null,
  settings: RuntimeSettings = desktopOnly,
  extra: Partial<SignInFlowDeps> = {},
): Harness {
  const host = installFakeHost('windows');
  const listenersAtStart: number[] = [];
  host.answer('start_oauth', () => {
    listenersAtStart.push(host.listenerCount('oauth-callback'));
    return startOauth();
  });
  host.answer('plugin:dialog|message', () => null);
  const navigate = vi.fn();
  const flows = createSignInFlows({
    navigate,
    settings,
    hostPlatform: () => Promise.resolve(platform),
    loadPage: () => {
      throw new Error('a desktop flow must not leave the page');
    },
    ...extra,
  });
  const argsOf = (command: string) => host.calls.filter((c) => c.command === command).map((c) => c.args);
  return {
    host,
    navigate,
    flows,
    listenersAtStart,
    boxes: () => argsOf('plugin:dialog|message'),
    starts: () => argsOf('start_oauth'),
  };
}

/** A `start_oauth` that waits like the loopback listener does, until the test settles it. */
function pendingStart() {
  let fail!: (reason: string) => void;
  const promise = new Promise((_resolve, reject) => {
    fail = reject;
  });
  return { answer: () => promise, fail };
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('Google in the desktop host', () => {
  it('listens first, starts the loopback sign-in and hands the code to the callback screen', async () => {
    const start = pendingStart();
    const h = desktop('windows', start.answer);
    void h.flows.google();
    await flush();

    expect(h.starts()).toEqual([{ baseUrl: 'https://api.example.test/api/v1/auth/google/login', redirectUri: null }]);
    expect(h.listenersAtStart).toEqual([1]);

    h.host.emit('oauth-callback', deepLink());
    h.host.emit('oauth-callback', loopback({ access_token: 'at' }));
    expect(h.navigate).not.toHaveBeenCalled();
    expect(h.host.listenerCount('oauth-callback')).toBe(1);

    h.host.emit('oauth-callback', loopback({ code: 'a/b+c', error: '' }));
    expect(h.navigate).toHaveBeenCalledTimes(1);
    expect(h.navigate).toHaveBeenCalledWith(
      '/auth/callback?code=a%2Fb%2Bc&state=s1&redirect_uri=http%3A%2F%2Flocalhost%3A7080%2Fauth%2Fcallback',
    );
    expect(h.host.listenerCount('oauth-callback')).toBe(0);
  });

  it('listens before it asks anything, so no early answer is lost', async () => {
    let answerPlatform!: (platform: string) => void;
    const h = desktop('windows', () => null, desktopOnly, {
      hostPlatform: () => new Promise((resolve) => (answerPlatform = resolve)),
    });
    const started = h.flows.google();
    expect(h.host.listenerCount('oauth-callback')).toBe(1);
    answerPlatform('windows');
    await started;
    expect(h.starts()).toHaveLength(1);
  });

  it('passes a cancellation on as an error', async () => {
    const h = desktop('windows', pendingStart().answer);
    void h.flows.google();
    await flush();
    h.host.emit('oauth-callback', loopback({ code: null, state: null, error: 'login_canceled' }));
    expect(h.navigate).toHaveBeenCalledWith(
      '/auth/callback?redirect_uri=http%3A%2F%2Flocalhost%3A7080%2Fauth%2Fcallback&error=login_canceled',
    );
  });

  it.each([
    ['ios', withMobileGoogle, GOOGLE_IOS],
    ['android', withMobileGoogle, GOOGLE_ANDROID],
  ])('on %s redirects to the mobile client', async (platform, settings, redirectUri) => {
    const h = desktop(platform, () => null, settings);
    await h.flows.google();
    expect(h.starts()).toEqual([{ baseUrl: 'https://api.example.test/api/v1/auth/google/login', redirectUri }]);
  });

  it.each(['ios', 'android'])('on %s without a mobile client does nothing', async (platform) => {
    const h = desktop(platform);
    await h.flows.google();
    expect(h.host.calls).toEqual([]);
    expect(h.host.listenerCount('oauth-callback')).toBe(0);
  });

  it('starts from the proxy target when the API base is relative', async () => {
    const h = desktop('windows', () => null, readSettings({ VITE_API_BASE_URL: '/api/v1', VITE_API_PROXY_TARGET: 'https://proxy.example.test' }));
    await h.flows.google();
    expect(h.starts()[0]?.baseUrl).toBe('https://proxy.example.test/api/v1/auth/google/login');
  });
});

describe('Apple in the desktop host', () => {
  it('starts with the platform and the deep link, and hands the result to the callback screen', async () => {
    const h = desktop('windows');
    await h.flows.apple();

    expect(h.starts()).toEqual([
      { baseUrl: 'https://api.example.test/api/v1/auth/apple/login?platform=windows', redirectUri: APPLE_DEEP_LINK },
    ]);
    expect(h.listenersAtStart).toEqual([1]);

    h.host.emit('oauth-callback', loopback());
    expect(h.navigate).not.toHaveBeenCalled();

    h.host.emit('oauth-callback', deepLink({ exists: 'false', whitelisted: 'true', access_token: null, refresh_token: null, identity_token: 'it', last_name: '' }));
    expect(h.navigate).toHaveBeenCalledTimes(1);
    const address = new URL(h.navigate.mock.calls[0]![0] as string, 'http://page.test');
    expect(address.pathname).toBe('/auth/callback');
    expect([...address.searchParams]).toEqual([
      ['identity_token', 'it'],
      ['email', 'ana@club.test'],
      ['first_name', 'Ana'],
      ['exists', 'false'],
      ['whitelisted', 'true'],
      ['redirect_uri', APPLE_DEEP_LINK],
      ['provider', 'apple'],
    ]);
    expect(h.host.listenerCount('oauth-callback')).toBe(0);
  });

  it('ignores Google mobile redirects', async () => {
    const h = desktop('ios', () => null, withMobileGoogle);
    await h.flows.apple();
    expect(h.starts()[0]).toEqual({
      baseUrl: 'https://api.example.test/api/v1/auth/apple/login?platform=ios',
      redirectUri: APPLE_DEEP_LINK,
    });
    h.host.emit('oauth-callback', loopback({ redirect_uri: GOOGLE_IOS }));
    expect(h.navigate).not.toHaveBeenCalled();
    h.host.emit('oauth-callback', deepLink());
    expect(h.navigate).toHaveBeenCalledTimes(1);
  });

  it('is not offered on android', async () => {
    const h = desktop('android');
    await h.flows.apple();
    expect(h.starts()).toEqual([]);
    expect(h.host.listenerCount('oauth-callback')).toBe(0);
  });

  it('does nothing without a deep link to come back to', async () => {
    const h = desktop('windows', () => null, readSettings({ VITE_APPLE_DESKTOP_REDIRECT_URI: '' }));
    await h.flows.apple();
    expect(h.starts()).toEqual([]);
    expect(h.boxes()).toEqual([]);
  });
});

describe('start failures', () => {
  it.each([
    ['google', 'OAuth login timed out after 5 minutes', 'Sign-in timed out. Please try again.'],
    ['google', 'Failed to open browser: no handler', 'Could not start Google sign-in. Please try again.'],
    ['google', 'Failed to start OAuth callback server on port 7080/7081: Address in use', 'Could not start Google sign-in. Please try again.'],
    ['apple', 'Failed to open browser: no handler', 'Could not start Apple sign-in. Please try again.'],
    ['apple', 'Request TIMED OUT', 'Sign-in timed out. Please try again.'],
  ] as const)('%s failing with "%s" says "%s"', async (provider, failure, message) => {
    const h = desktop('windows', () => {
      throw failure;
    });
    await h.flows[provider]();
    expect(h.boxes()).toEqual([{ message, title: 'Sign-in Error', kind: 'error' }]);
    expect(h.host.listenerCount('oauth-callback')).toBe(0);
    expect(h.navigate).not.toHaveBeenCalled();
  });

  it('are not reported for a flow whose sign-in another flow already handed over', async () => {
    const google = pendingStart();
    let startCount = 0;
    const h = desktop('windows', () => (++startCount === 1 ? google.answer() : null));
    const waiting = h.flows.google();
    await flush();
    await h.flows.apple();
    // Each flow keeps its own subscription.
    expect(h.host.listenerCount('oauth-callback')).toBe(2);

    h.host.emit('oauth-callback', deepLink());
    google.fail('OAuth login timed out after 5 minutes');
    await waiting;
    expect(h.boxes()).toEqual([]);
    expect(h.navigate).toHaveBeenCalledTimes(1);
    expect(h.host.listenerCount('oauth-callback')).toBe(0);
  });

  it('end only the failing flow: the other provider still waits for its answer', async () => {
    const google = pendingStart();
    const h = desktop('windows', () => (h.starts().length === 1 ? google.answer() : Promise.reject('Failed to open browser: no handler')));
    void h.flows.google();
    await flush();
    await h.flows.apple();

    expect(h.boxes()).toEqual([{ message: 'Could not start Apple sign-in. Please try again.', title: 'Sign-in Error', kind: 'error' }]);
    expect(h.host.listenerCount('oauth-callback')).toBe(1);
    h.host.emit('oauth-callback', loopback());
    expect(h.navigate).toHaveBeenCalledWith(
      '/auth/callback?code=c1&state=s1&redirect_uri=http%3A%2F%2Flocalhost%3A7080%2Fauth%2Fcallback',
    );
    expect(h.host.listenerCount('oauth-callback')).toBe(0);
  });
});

describe('two providers pressed in turn', () => {
  const GOOGLE_ADDRESS = '/auth/callback?code=c1&state=s1&redirect_uri=http%3A%2F%2Flocalhost%3A7080%2Fauth%2Fcallback';
  const APPLE_ADDRESS =
    '/auth/callback?access_token=at&refresh_token=rt&email=ana%40club.test&first_name=Ana&last_name=Lima' +
    '&exists=true&whitelisted=true&redirect_uri=app.rallyscope.desktop%3A%2F%2Fauth%2Fcallback&provider=apple';
  const answers = { google: [loopback(), GOOGLE_ADDRESS], apple: [deepLink(), APPLE_ADDRESS] } as const;

  it.each([
    ['Google, then Apple', ['google', 'apple']],
    ['Apple, then Google', ['apple', 'google']],
  ] as const)('%s: each flow keeps listening until its own answer arrives', async (_case, order) => {
    const h = desktop('windows', pendingStart().answer);
    for (const provider of order) {
      void h.flows[provider]();
      await flush();
    }
    expect(h.listenersAtStart).toEqual([1, 2]);

    // The first provider's answer arrives from the browser left open.
    h.host.emit('oauth-callback', answers[order[0]][0]);
    expect(h.navigate.mock.calls).toEqual([[answers[order[0]][1]]]);
    expect(h.host.listenerCount('oauth-callback')).toBe(1);

    h.host.emit('oauth-callback', answers[order[1]][0]);
    expect(h.navigate.mock.calls).toEqual([[answers[order[0]][1]], [answers[order[1]][1]]]);
    expect(h.host.listenerCount('oauth-callback')).toBe(0);
  });

  it('the same provider twice: the newer flow replaces the older, one answer makes one visit', async () => {
    const first = pendingStart();
    const h = desktop('windows', () => (h.starts().length === 1 ? first.answer() : pendingStart().answer()));
    const older = h.flows.google();
    await flush();
    void h.flows.google();
    await flush();
    expect(h.host.listenerCount('oauth-callback')).toBe(1);

    h.host.emit('oauth-callback', loopback());
    expect(h.navigate.mock.calls).toEqual([[GOOGLE_ADDRESS]]);
    first.fail('OAuth login timed out after 5 minutes');
    await older;
    expect(h.boxes()).toEqual([]);
    expect(h.host.listenerCount('oauth-callback')).toBe(0);
  });
});

describe('in a browser', () => {
  it.each([
    [
      'google',
      'https://api.example.test/api/v1',
      'https://api.example.test/api/v1/auth/google/login?redirect_uri=https%3A%2F%2Fapp.example.test%2Fauth%2Fcallback',
    ],
    [
      'apple',
      'https://api.example.test/api/v1',
      'https://api.example.test/api/v1/auth/apple/login?redirect_uri=https%3A%2F%2Fapp.example.test%2Fauth%2Fcallback%3Fprovider%3Dapple',
    ],
    [
      'google',
      '/api/v1',
      'https://app.example.test/api/v1/auth/google/login?redirect_uri=https%3A%2F%2Fapp.example.test%2Fauth%2Fcallback',
    ],
  ] as const)('%s with the API at %s leaves for %s', async (provider, apiBaseUrl, expected) => {
    const loadPage = vi.fn();
    const flows = createSignInFlows({
      navigate: vi.fn(),
      settings: readSettings({ VITE_API_BASE_URL: apiBaseUrl, VITE_API_PROXY_TARGET: 'https://proxy.example.test' }),
      pageOrigin: () => 'https://app.example.test',
      loadPage,
    });
    await flows[provider]();
    expect(loadPage.mock.calls).toEqual([[expected]]);
  });
});

import { endpoints } from '../endpoints/endpoints';
import { HOST_COMMANDS, HOST_EVENTS } from '../host/commands';
import { showMessageBox } from '../host/dialogs';
import { getHostPlatform } from '../host/hostPlatform';
import { invoke, listen } from '../host/invoke';
import { isHost } from '../host/platform';
import { settings as pageSettings, signInBaseUrl, type RuntimeSettings } from '../settings/settings';
import { CALLBACK_PATH } from '../routing/paths';

/** The host's "oauth-callback" event; a loopback redirect fills only the first four fields. */
export interface OAuthCallbackPayload {
  code?: string | null;
  state?: string | null;
  error?: string | null;
  redirect_uri?: string | null;
  access_token?: string | null;
  refresh_token?: string | null;
  identity_token?: string | null;
  exists?: string | null;
  whitelisted?: string | null;
  email?: string | null;
  first_name?: string | null;
  last_name?: string | null;
}

export type RedirectSettings = Pick<
  RuntimeSettings,
  'googleIosRedirectUri' | 'googleAndroidRedirectUri' | 'appleIosRedirectUri' | 'appleDesktopRedirectUri'
>;

export const SIGN_IN_ERROR_TITLE = 'Sign-in Error';
export const SIGN_IN_TIMED_OUT_TEXT = 'Sign-in timed out. Please try again.';
export const GOOGLE_START_FAILED_TEXT = 'Could not start Google sign-in. Please try again.';
export const APPLE_START_FAILED_TEXT = 'Could not start Apple sign-in. Please try again.';

const GOOGLE_CALLBACK_KEYS = ['code', 'state', 'redirect_uri', 'error'] as const;
const APPLE_CALLBACK_KEYS = [
  'access_token',
  'refresh_token',
  'identity_token',
  'email',
  'first_name',
  'last_name',
  'exists',
  'whitelisted',
  'code',
  'state',
  'redirect_uri',
  'error',
] as const;

function filled(value: unknown): value is string {
  return typeof value === 'string' && value.length > 0;
}

function schemeOf(uri: string): string {
  const colon = uri.indexOf(':');
  return colon >= 0 ? uri.slice(0, colon) : uri;
}

// An unset redirect setting names no scheme; it must not claim every event.
function startsWithSchemeOf(address: string, setting: string): boolean {
  const scheme = schemeOf(setting);
  return scheme.length > 0 && address.startsWith(scheme);
}

function isPlainHttpLocalhost(address: string): boolean {
  try {
    const url = new URL(address);
    return url.protocol === 'http:' && url.hostname === 'localhost';
  } catch {
    return false;
  }
}

/**
 * Both flows hear every "oauth-callback" event. A Google flow leaves alone
 * what came back through an Apple redirect, or carries tokens, which only
 * Apple's redirect does.
 */
export function isGoogleCallback(payload: OAuthCallbackPayload, redirects: RedirectSettings = pageSettings): boolean {
  const redirect = payload.redirect_uri ?? '';
  if (startsWithSchemeOf(redirect, redirects.appleIosRedirectUri)) return false;
  if (startsWithSchemeOf(redirect, redirects.appleDesktopRedirectUri)) return false;
  return !filled(payload.access_token);
}

/** An Apple flow leaves alone Google's loopback redirects and Google's mobile redirects. */
export function isAppleCallback(payload: OAuthCallbackPayload, redirects: RedirectSettings = pageSettings): boolean {
  const redirect = payload.redirect_uri ?? '';
  if (isPlainHttpLocalhost(redirect)) return false;
  if (startsWithSchemeOf(redirect, redirects.googleIosRedirectUri)) return false;
  return !startsWithSchemeOf(redirect, redirects.googleAndroidRedirectUri);
}

function callbackAddress(
  payload: OAuthCallbackPayload,
  keys: readonly (keyof OAuthCallbackPayload)[],
  extra: Record<string, string> = {},
): string {
  const query = new URLSearchParams();
  for (const key of keys) {
    const value = payload[key];
    if (filled(value)) query.set(key, value);
  }
  for (const [key, value] of Object.entries(extra)) query.set(key, value);
  const text = query.toString();
  return text ? `${CALLBACK_PATH}?${text}` : CALLBACK_PATH;
}

/** Where the callback screen takes over a desktop Google sign-in. */
export function googleCallbackAddress(payload: OAuthCallbackPayload): string {
  return callbackAddress(payload, GOOGLE_CALLBACK_KEYS);
}

/** Where the callback screen takes over a desktop Apple sign-in. */
export function appleCallbackAddress(payload: OAuthCallbackPayload): string {
  return callbackAddress(payload, APPLE_CALLBACK_KEYS, { provider: 'apple' });
}

/** The page leaves for the back end, which brings it back to its own callback screen. */
export function googleBrowserStartUrl(base: string, pageOrigin: string): string {
  const redirect = `${pageOrigin}${CALLBACK_PATH}`;
  return `${base}${endpoints.auth.googleLogin}?redirect_uri=${encodeURIComponent(redirect)}`;
}

export function appleBrowserStartUrl(base: string, pageOrigin: string): string {
  const redirect = `${pageOrigin}${CALLBACK_PATH}?provider=apple`;
  return `${base}${endpoints.auth.appleLogin}?redirect_uri=${encodeURIComponent(redirect)}`;
}

/** The message box text for a `start_oauth` failure. */
export function startFailureText(failure: unknown, fallback: string): string {
  return String(failure).toLowerCase().includes('timed out') ? SIGN_IN_TIMED_OUT_TEXT : fallback;
}

export interface SignInFlowDeps {
  /** Goes to the callback screen (through the router when one is registered). */
  navigate(path: string): void;
  settings?: RuntimeSettings;
  inHost?: () => boolean;
  hostPlatform?: () => Promise<string>;
  pageOrigin?: () => string;
  /** Leaves the page for a sign-in start URL. */
  loadPage?: (url: string) => void;
  /** Tells the user that a desktop flow could not start. */
  showStartFailure?: (text: string) => Promise<void>;
}

export interface SignInFlows {
  google(): Promise<void>;
  apple(): Promise<void>;
}

type Provider = 'google' | 'apple';

interface DesktopFlow {
  readonly open: boolean;
  /** Another flow handed its answer to the callback screen after this one started. */
  readonly answeredElsewhere: boolean;
  /** Subscribes; the first event that `accepts` takes ends this flow and goes to `address` of it. */
  onCallback(accepts: (payload: OAuthCallbackPayload) => boolean, address: (payload: OAuthCallbackPayload) => string): void;
  finish(): void;
}

/**
 * Starts sign-ins: by leaving the page in a browser, through the system
 * browser and the host's "oauth-callback" event in the desktop host.
 *
 * Each desktop flow listens until its own first answer or its start failure,
 * and leaves the other provider's answers alone: pressing Google, then Apple,
 * and finishing Google in the browser still open signs in with Google.
 * Pressing the same provider again replaces that provider's waiting flow, as
 * one of its answers cannot be told from the other's. A start failure (the
 * listener's time-out) stays silent once the user has signed in another way.
 */
export function createSignInFlows(deps: SignInFlowDeps): SignInFlows {
  const settings = deps.settings ?? pageSettings;
  const inHost = deps.inHost ?? isHost;
  const hostPlatform = deps.hostPlatform ?? getHostPlatform;
  const pageOrigin = deps.pageOrigin ?? (() => window.location.origin);
  const loadPage = deps.loadPage ?? ((url: string) => window.location.assign(url));
  const showStartFailure =
    deps.showStartFailure ?? ((text: string) => showMessageBox(text, { title: SIGN_IN_ERROR_TITLE, kind: 'error' }));

  const waiting = new Map<Provider, DesktopFlow>();
  let handOvers = 0;

  function beginDesktopFlow(provider: Provider): DesktopFlow {
    waiting.get(provider)?.finish();
    const handOversAtStart = handOvers;
    let unlisten: () => void = () => undefined;
    let finished = false;
    const flow: DesktopFlow = {
      get open() {
        return !finished;
      },
      get answeredElsewhere() {
        return handOvers !== handOversAtStart;
      },
      onCallback(accepts, address) {
        unlisten = listen<OAuthCallbackPayload>(HOST_EVENTS.oauthCallback, (event) => {
          const payload = event ?? {};
          if (finished || !accepts(payload)) return;
          flow.finish();
          handOvers += 1;
          deps.navigate(address(payload));
        });
      },
      finish() {
        finished = true;
        unlisten();
        if (waiting.get(provider) === flow) waiting.delete(provider);
      },
    };
    waiting.set(provider, flow);
    return flow;
  }

  async function startOauth(flow: DesktopFlow, baseUrl: string, redirectUri: string | null, fallback: string) {
    try {
      await invoke(HOST_COMMANDS.startOauth, { baseUrl, redirectUri });
    } catch (failure) {
      // Replaced, or already answered: nobody is waiting for this one.
      if (!flow.open) return;
      flow.finish();
      if (flow.answeredElsewhere) return;
      await showStartFailure(startFailureText(failure, fallback)).catch(() => undefined);
    }
  }

  async function googleDesktop(): Promise<void> {
    // Subscribed before anything else: the host does not replay events.
    const flow = beginDesktopFlow('google');
    flow.onCallback((payload) => isGoogleCallback(payload, settings), googleCallbackAddress);
    const platform = await hostPlatform();
    let redirectUri: string | null = null;
    if (platform === 'android' || platform === 'ios') {
      redirectUri = platform === 'android' ? settings.googleAndroidRedirectUri : settings.googleIosRedirectUri;
      if (!redirectUri) {
        flow.finish();
        return;
      }
    }
    // On the desktop the loopback listener supplies its own redirect.
    const baseUrl = `${signInBaseUrl('desktop', settings)}${endpoints.auth.googleLogin}`;
    await startOauth(flow, baseUrl, redirectUri, GOOGLE_START_FAILED_TEXT);
  }

  async function appleDesktop(): Promise<void> {
    const platform = await hostPlatform();
    const baseUrl = `${signInBaseUrl('desktop', settings)}${endpoints.auth.appleLogin}?platform=${encodeURIComponent(platform)}`;
    const flow = beginDesktopFlow('apple');
    flow.onCallback((payload) => isAppleCallback(payload, settings), appleCallbackAddress);
    if (platform === 'android') {
      flow.finish();
      return;
    }
    // Apple answers through a deep link; without one configured the answer could never come back.
    const redirectUri = platform === 'ios' ? settings.appleIosRedirectUri : settings.appleDesktopRedirectUri;
    if (!redirectUri) {
      flow.finish();
      return;
    }
    await startOauth(flow, baseUrl, redirectUri, APPLE_START_FAILED_TEXT);
  }

  return {
    async google() {
      if (inHost()) return googleDesktop();
      loadPage(googleBrowserStartUrl(signInBaseUrl('browser', settings, pageOrigin()), pageOrigin()));
    },
    async apple() {
      if (inHost()) return appleDesktop();
      loadPage(appleBrowserStartUrl(signInBaseUrl('browser', settings, pageOrigin()), pageOrigin()));
    },
  };
}

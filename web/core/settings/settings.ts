import { version } from '../../package.json';

/** The program's version; web/package.json holds it, and the build reads it from there. */
export const APP_VERSION: string = version;

// The program's own URL scheme; sign-in deep links arrive as "{scheme}://auth/callback".
export const DEEP_LINK_SCHEME = 'app.rallyscope.desktop';

export interface RuntimeSettings {
  /** Absolute HTTPS URL or a path beginning with "/"; every catalogue path is relative to it. */
  readonly apiBaseUrl: string;
  /** Origin put in front of a relative `apiBaseUrl` when an absolute address is needed. */
  readonly apiProxyTarget: string;
  /** Base of uploaded images; always ends with "/". */
  readonly assetsUrl: string;
  readonly authTokenKey: string;
  readonly googleIosRedirectUri: string;
  readonly googleAndroidRedirectUri: string;
  readonly appleIosRedirectUri: string;
  readonly appleDesktopRedirectUri: string;
}

export type SettingsEnv = Partial<Record<keyof ImportMetaEnv, string | undefined>>;

// The real service's addresses are deployment settings handed to `vite build`
// through VITE_* variables. Without them every build, development or release,
// talks to the local stand-in service, so a fresh checkout runs end to end
// with nothing to configure. The Google redirect URIs embed a client id that
// only a deployment has; empty means "no mobile Google sign-in".
const DEFAULTS: RuntimeSettings = {
  apiBaseUrl: 'http://127.0.0.1:8787/api/v1',
  apiProxyTarget: '',
  assetsUrl: 'http://127.0.0.1:8787/assets/',
  authTokenKey: 'rallyscope_token',
  googleIosRedirectUri: '',
  googleAndroidRedirectUri: '',
  appleIosRedirectUri: `${DEEP_LINK_SCHEME}://auth/callback`,
  appleDesktopRedirectUri: `${DEEP_LINK_SCHEME}://auth/callback`,
};

function withTrailingSlash(url: string): string {
  return url.endsWith('/') ? url : `${url}/`;
}

export function readSettings(env: SettingsEnv): RuntimeSettings {
  return Object.freeze({
    apiBaseUrl: env.VITE_API_BASE_URL ?? DEFAULTS.apiBaseUrl,
    apiProxyTarget: env.VITE_API_PROXY_TARGET ?? DEFAULTS.apiProxyTarget,
    // Asset paths are appended without a separator, so the base must end with one.
    assetsUrl: withTrailingSlash(env.VITE_ASSETS_URL ?? DEFAULTS.assetsUrl),
    authTokenKey: DEFAULTS.authTokenKey,
    googleIosRedirectUri: env.VITE_GOOGLE_IOS_REDIRECT_URI ?? DEFAULTS.googleIosRedirectUri,
    googleAndroidRedirectUri: env.VITE_GOOGLE_ANDROID_REDIRECT_URI ?? DEFAULTS.googleAndroidRedirectUri,
    appleIosRedirectUri: env.VITE_APPLE_IOS_REDIRECT_URI ?? DEFAULTS.appleIosRedirectUri,
    appleDesktopRedirectUri: env.VITE_APPLE_DESKTOP_REDIRECT_URI ?? DEFAULTS.appleDesktopRedirectUri,
  });
}

export const settings: RuntimeSettings = readSettings(import.meta.env);

declare global {
  interface ImportMetaEnv {
    readonly VITE_WEBSITE_URL?: string;
    readonly VITE_TERMS_URL?: string;
    readonly VITE_PRIVACY_URL?: string;
  }
}

/** Pages of the public web site that the sign-in screens link to. */
export interface WebsiteSettings {
  /** The site's home page. */
  readonly homeUrl: string;
  readonly termsUrl: string;
  readonly privacyUrl: string;
  /** The home page's waitlist section, where people without an account ask for one. */
  readonly waitlistUrl: string;
}

const DEFAULT_WEBSITE_URL = 'https://rallyscope.app';

function withoutTrailingSlash(url: string): string {
  return url.endsWith('/') ? url.slice(0, -1) : url;
}

// The site is a deployment setting like the API. Terms and privacy live under
// the home page unless a deployment hosts them elsewhere; the waitlist is a
// section of the home page itself, so it always follows the home page.
export function readWebsiteSettings(env: SettingsEnv): WebsiteSettings {
  const home = withoutTrailingSlash(env.VITE_WEBSITE_URL || DEFAULT_WEBSITE_URL);
  return Object.freeze({
    homeUrl: home,
    termsUrl: env.VITE_TERMS_URL || `${home}/terms`,
    privacyUrl: env.VITE_PRIVACY_URL || `${home}/privacy`,
    waitlistUrl: `${home}#waitlist`,
  });
}

export const websiteSettings: WebsiteSettings = readWebsiteSettings(import.meta.env);

/**
 * Turns a stored asset path ("defaults/default-team.png", "/avatars/x.png")
 * or an absolute URL into a URL the web view can load.
 */
export function resolveAssetUrl(value: string, assetsUrl: string = settings.assetsUrl): string {
  if (value.startsWith('http')) return value;
  const rest = value.startsWith('/') ? value.slice(1) : value;
  return `${assetsUrl}${rest}`;
}

/**
 * Base for sign-in start URLs. A relative API base only works from a page on
 * the API's own origin: the system browser opened by the desktop flow needs
 * the proxy target in front, the browser flow the page's origin.
 */
export function signInBaseUrl(
  flow: 'desktop' | 'browser',
  source: Pick<RuntimeSettings, 'apiBaseUrl' | 'apiProxyTarget'> = settings,
  pageOrigin: string = window.location.origin,
): string {
  if (!source.apiBaseUrl.startsWith('/')) return source.apiBaseUrl;
  return (flow === 'desktop' ? source.apiProxyTarget : pageOrigin) + source.apiBaseUrl;
}

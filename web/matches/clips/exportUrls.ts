import type { RuntimeSettings } from '../../core/settings/settings';

export type ApiAddressSettings = Pick<RuntimeSettings, 'apiBaseUrl' | 'apiProxyTarget'>;

const isAbsolute = (url: string) => url.startsWith('http');

function originOf(url: string): string | null {
  try {
    return new URL(url).origin;
  } catch {
    return null;
  }
}

/**
 * The API base as an absolute URL, for the host, which has no page origin
 * to resolve a relative one against. Null when the build gives no absolute
 * address at all.
 */
export function absoluteApiBase(source: ApiAddressSettings): string | null {
  const { apiBaseUrl, apiProxyTarget } = source;
  if (isAbsolute(apiBaseUrl)) return originOf(apiBaseUrl) === null ? null : apiBaseUrl;
  if (!isAbsolute(apiProxyTarget)) return null;
  const origin = originOf(apiProxyTarget);
  return origin === null ? null : origin + apiBaseUrl;
}

/** The host's URL for a catalogue path (relative to the API base), or null as above. */
export function hostApiUrl(path: string, source: ApiAddressSettings): string | null {
  const base = absoluteApiBase(source);
  return base === null ? null : base + path;
}

/**
 * The origin in front of a server-given `download_url` (a path that already
 * carries the API prefix) for the host, or null as above.
 */
export function hostApiOrigin(source: ApiAddressSettings): string | null {
  const base = absoluteApiBase(source);
  return base === null ? null : originOf(base);
}

/**
 * The origin in front of a `download_url` for the page's own request: the
 * API's when its base is absolute, else the page's, which then serves the
 * API under the same prefix.
 */
export function browserApiOrigin(source: ApiAddressSettings, pageOrigin: string): string {
  if (isAbsolute(source.apiBaseUrl)) return originOf(source.apiBaseUrl) ?? pageOrigin;
  return pageOrigin;
}

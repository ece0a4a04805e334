/**
 * Where the simulated provider may send a browser back to. Anything else would turn the sign-in
 * page into an open redirect that carries codes and tokens to a stranger, so the rule is an
 * allow-list of exact shapes, checked on the address exactly as it was received.
 */

/** The desktop program's own scheme; the system hands such links to the running program. */
export const DEEP_LINK_CALLBACK = "app.rallyscope.desktop://auth/callback";

const CALLBACK_PATH = "/auth/callback";
const LOOPBACK_HOSTS = new Set(["localhost", "127.0.0.1"]);
const MAX_LENGTH = 2048;

export type RedirectKind = "loopback" | "deep-link" | "browser";

export type RedirectCheck = { ok: true; uri: string; kind: RedirectKind } | { ok: false };

/**
 * The client's own callback may name the provider ("?provider=apple") and nothing else: a
 * redirect address that already carried `code` or `access_token` could smuggle a value past the
 * one this server appends, since clients differ in which of two equal keys they read.
 */
function queryAllowed(url: URL): boolean {
  const keys = [...url.searchParams.keys()];
  if (keys.length === 0) return !url.href.includes("?");
  return keys.length === 1 && keys[0] === "provider" && ["google", "apple"].includes(url.searchParams.get("provider")!);
}

export function checkRedirectUri(raw: unknown, browserOrigins: readonly string[]): RedirectCheck {
  if (typeof raw !== "string" || raw.length === 0 || raw.length > MAX_LENGTH) return { ok: false };
  let url: URL;
  try {
    url = new URL(raw);
  } catch {
    return { ok: false };
  }
  // Only the canonical spelling passes: parsers disagree about backslashes, tabs, dot segments,
  // letter case and default ports, and an address that two parsers read differently is a way out.
  if (url.href !== raw || raw.includes("#") || url.username !== "" || url.password !== "") return { ok: false };
  if (!queryAllowed(url)) return { ok: false };

  const base = raw.slice(0, raw.length - url.search.length);
  if (base === DEEP_LINK_CALLBACK) return { ok: true, uri: raw, kind: "deep-link" };
  if (url.protocol === "http:" && LOOPBACK_HOSTS.has(url.hostname) && url.pathname === CALLBACK_PATH) {
    return { ok: true, uri: raw, kind: "loopback" };
  }
  if (browserOrigins.some((origin) => base === `${origin}${CALLBACK_PATH}`)) return { ok: true, uri: raw, kind: "browser" };
  return { ok: false };
}

/** Percent-encodes everything outside the unreserved set, so every client decodes the same text. */
export function encodeValue(value: string): string {
  return encodeURIComponent(value).replace(/[!'()*]/g, (c) => `%${c.charCodeAt(0).toString(16).toUpperCase()}`);
}

/**
 * The address the browser is sent to with the sign-in outcome. The deep link carries it in the
 * fragment, which browsers never send anywhere and the program reads either way; web pages
 * read their own query.
 */
export function withOutcome(redirect: { uri: string; kind: RedirectKind }, values: Record<string, string | undefined>): string {
  const pairs = Object.entries(values)
    .filter((entry): entry is [string, string] => entry[1] !== undefined)
    .map(([key, value]) => `${encodeValue(key)}=${encodeValue(value)}`)
    .join("&");
  if (redirect.kind === "deep-link") return `${redirect.uri}#${pairs}`;
  return `${redirect.uri}${redirect.uri.includes("?") ? "&" : "?"}${pairs}`;
}

import { openDatabase } from "../../src/db/connection.js";
import type { RunningServer } from "./server.js";

export type Provider = "google" | "apple";

export interface BrowserAnswer {
  status: number;
  headers: Headers;
  location: string | null;
  html: string;
}

/** What a browser sees, without following the redirect: the redirect is what is under test. */
async function browse(server: RunningServer, path: string, init: RequestInit = {}): Promise<BrowserAnswer> {
  const response = await fetch(`${server.url}${path}`, { redirect: "manual", ...init });
  return { status: response.status, headers: response.headers, location: response.headers.get("location"), html: await response.text() };
}

export function openLogin(server: RunningServer, provider: Provider, query: Record<string, string>): Promise<BrowserAnswer> {
  return browse(server, `/api/v1/auth/${provider}/login?${new URLSearchParams(query)}`);
}

export function submitLogin(server: RunningServer, provider: Provider, fields: Record<string, string>): Promise<BrowserAnswer> {
  return browse(server, `/api/v1/auth/${provider}/login`, {
    method: "POST",
    headers: { "Content-Type": "application/x-www-form-urlencoded" },
    body: new URLSearchParams(fields).toString(),
  });
}

export function nonceOf(html: string): string {
  const match = /name="nonce" value="([^"]+)"/.exec(html);
  if (!match) throw new Error(`no nonce in the page:\n${html.slice(0, 500)}`);
  return match[1]!;
}

/** Splits a redirect into the client's own address and the outcome appended to it. */
export function outcomeOf(location: string | null): { base: string; via: "query" | "fragment"; values: Record<string, string> } {
  if (!location) throw new Error("no redirect");
  const hash = location.indexOf("#");
  if (hash >= 0) {
    return { base: location.slice(0, hash), via: "fragment", values: Object.fromEntries(new URLSearchParams(location.slice(hash + 1))) };
  }
  const url = new URL(location);
  const values = Object.fromEntries(url.searchParams);
  const own = new URLSearchParams();
  if (values.provider !== undefined) own.set("provider", values.provider);
  delete values.provider;
  return { base: `${url.origin}${url.pathname}${own.size ? `?${own}` : ""}`, via: "query", values };
}

/** Changes the stand-in's data under the running server, as an administrator would. */
export function withDatabase<T>(server: RunningServer, work: (db: ReturnType<typeof openDatabase>) => T): T {
  const db = openDatabase(server.dataDir);
  try {
    return work(db);
  } finally {
    db.close();
  }
}

export const LOOPBACK = "http://localhost:7080/auth/callback";
export const DEEP_LINK = "app.rallyscope.desktop://auth/callback";
export const demo = (local: string) => `${local}@demo.rallyscope.app`;

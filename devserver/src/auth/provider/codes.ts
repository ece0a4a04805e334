import { randomBytes } from "node:crypto";
import type { Db } from "../../db/connection.js";
import type { Provider } from "../providers.js";
import { tokenHash } from "../session/tokens.js";


/** A code, or the sign-in result itself, in the redirect back to the client. */
export type ResponseMode = "code" | "result";

export interface PageGrant {
  provider: Provider;
  redirectUri: string;
  platform: string | null;
  response: ResponseMode;
}

/** How long a rendered provider page may be submitted; a person may take a while to choose. */
export const PAGE_TTL_MS = 15 * 60 * 1000;
// Rows past their expiry are kept for a while so a late arrival still hears "expired", not "unknown".
const KEEP_EXPIRED_MS = 60 * 60 * 1000;

const CODE_PREFIX = "rsc_";
const RANDOM_BODY = /^[A-Za-z0-9_-]{43}$/;

const random = () => randomBytes(32).toString("base64url");

function sweep(db: Db, now: number): void {
  const before = now - KEEP_EXPIRED_MS;
  db.prepare("DELETE FROM signin_pages WHERE expires_at < ?").run(before);
  db.prepare("DELETE FROM signin_codes WHERE expires_at < ?").run(before);
}

/** Registers a provider page about to be shown and returns the nonce its form must post back. */
export function openPage(db: Db, grant: PageGrant): string {
  const nonce = random();
  const now = Date.now();
  sweep(db, now);
  db.prepare(
    `INSERT INTO signin_pages (nonce_hash, provider, redirect_uri, platform, response, expires_at)
     VALUES (?, ?, ?, ?, ?, ?)`,
  ).run(tokenHash(nonce), grant.provider, grant.redirectUri, grant.platform, grant.response, now + PAGE_TTL_MS);
  return nonce;
}

interface PageRow {
  provider: Provider;
  redirect_uri: string;
  platform: string | null;
  response: ResponseMode;
  expires_at: number;
  used_at: number | null;
}

/** The page a posted nonce belongs to, while it may still be submitted; nothing is spent. */
export function findPage(db: Db, nonce: unknown, provider: Provider): PageGrant | undefined {
  if (typeof nonce !== "string" || !RANDOM_BODY.test(nonce)) return undefined;
  const row = db
    .prepare("SELECT provider, redirect_uri, platform, response, expires_at, used_at FROM signin_pages WHERE nonce_hash = ?")
    .get(tokenHash(nonce)) as PageRow | undefined;
  if (!row || row.provider !== provider || row.used_at !== null || row.expires_at <= Date.now()) return undefined;
  return { provider: row.provider, redirectUri: row.redirect_uri, platform: row.platform, response: row.response };
}

/** Marks the page as submitted; false when another submission got there first. */
export function spendPage(db: Db, nonce: string): boolean {
  const now = Date.now();
  return (
    db
      .prepare("UPDATE signin_pages SET used_at = ? WHERE nonce_hash = ? AND used_at IS NULL AND expires_at > ?")
      .run(now, tokenHash(nonce), now).changes === 1
  );
}

export interface CodeGrant {
  provider: Provider;
  redirectUri: string;
  state: string;
  email: string;
  firstName: string;
  lastName: string;
}

export function issueCode(db: Db, grant: CodeGrant, ttlSeconds: number): string {
  const code = CODE_PREFIX + random();
  const now = Date.now();
  sweep(db, now);
  db.prepare(
    `INSERT INTO signin_codes (code_hash, provider, redirect_uri, state, email, first_name, last_name, expires_at)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
  ).run(tokenHash(code), grant.provider, grant.redirectUri, grant.state, grant.email, grant.firstName, grant.lastName,
    now + ttlSeconds * 1000);
  return code;
}

export type CodeRefusal = "unknown" | "used" | "expired" | "redirect_mismatch" | "state_mismatch";
export type CodeOutcome =
  | { ok: true; email: string; firstName: string; lastName: string }
  | { ok: false; reason: CodeRefusal };

interface CodeRow {
  provider: Provider;
  redirect_uri: string;
  state: string;
  email: string;
  first_name: string;
  last_name: string;
  expires_at: number;
  used_at: number | null;
}

/**
 * Exchanges a code once. A request that does not match the code's own sign-in (another return
 * address, another state) is refused without spending it: the genuine client may still finish.
 */
export function redeemCode(
  db: Db,
  request: { code: string; provider: Provider; redirectUri: string; state: string | undefined },
): CodeOutcome {
  if (!request.code.startsWith(CODE_PREFIX) || !RANDOM_BODY.test(request.code.slice(CODE_PREFIX.length))) {
    return { ok: false, reason: "unknown" };
  }
  const hash = tokenHash(request.code);
  return db.transaction((): CodeOutcome => {
    const row = db
      .prepare(
        `SELECT provider, redirect_uri, state, email, first_name, last_name, expires_at, used_at
           FROM signin_codes WHERE code_hash = ?`,
      )
      .get(hash) as CodeRow | undefined;
    // A code of the other provider is as good as unknown here.
    if (!row || row.provider !== request.provider) return { ok: false, reason: "unknown" };
    if (row.used_at !== null) return { ok: false, reason: "used" };
    const now = Date.now();
    if (row.expires_at <= now) return { ok: false, reason: "expired" };
    if (row.redirect_uri !== request.redirectUri) return { ok: false, reason: "redirect_mismatch" };
    if (request.state !== undefined && request.state !== row.state) return { ok: false, reason: "state_mismatch" };
    db.prepare("UPDATE signin_codes SET used_at = ? WHERE code_hash = ?").run(now, hash);
    return { ok: true, email: row.email, firstName: row.first_name, lastName: row.last_name };
  })();
}

/** The `state` a code travels with; random, so a client can tell its own redirect from a forged one. */
export function newState(): string {
  return randomBytes(16).toString("base64url");
}

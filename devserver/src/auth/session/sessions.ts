import { randomUUID } from "node:crypto";
import type { Db } from "../../db/connection.js";
import { openSuccessor, sealSuccessor } from "./successor-seal.js";
import { looksLikeToken, newToken, type TokenPair, tokenHash } from "./tokens.js";

export interface TokenLifetimes {
  accessTokenTtlSeconds: number;
  refreshTokenTtlSeconds: number;
}

/** What a refresh needs beyond the lifetimes: the reuse grace period and the key material for it. */
export interface RotationSettings extends TokenLifetimes {
  refreshReuseGraceSeconds: number;
  signingSecret: string;
}

export interface ClientInfo {
  userAgent?: string | undefined;
  platform?: string | undefined;
  appVersion?: string | undefined;
}

export interface AuthContext {
  userId: string;
  sessionId: string;
}

/** Why a refresh was refused; all of them answer 401, the reason is for the log. */
export type RefreshRefusal = "unknown" | "expired" | "revoked" | "reused" | "inactive";

export type RefreshOutcome = { ok: true; tokens: TokenPair; sessionId: string } | { ok: false; reason: RefreshRefusal };

const iso = () => new Date().toISOString();

function storeTokens(db: Db, sessionId: string, ttl: TokenLifetimes): TokenPair {
  const now = Date.now();
  const pair: TokenPair = { access_token: newToken("access"), refresh_token: newToken("refresh") };
  db.prepare("INSERT INTO access_tokens (token_hash, session_id, expires_at) VALUES (?, ?, ?)").run(
    tokenHash(pair.access_token),
    sessionId,
    now + ttl.accessTokenTtlSeconds * 1000,
  );
  db.prepare("INSERT INTO refresh_tokens (token_hash, session_id, expires_at) VALUES (?, ?, ?)").run(
    tokenHash(pair.refresh_token),
    sessionId,
    now + ttl.refreshTokenTtlSeconds * 1000,
  );
  return pair;
}

/** Starts a session for a signed-in user and hands out its first token pair. */
export function startSession(db: Db, userId: string, client: ClientInfo, ttl: TokenLifetimes): TokenPair & { session_id: string } {
  return db.transaction(() => {
    const sessionId = randomUUID();
    const now = iso();
    db.prepare(
      `INSERT INTO sessions (id, user_id, user_agent, platform, app_version, created_at, last_seen_at)
       VALUES (?, ?, ?, ?, ?, ?, ?)`,
    ).run(sessionId, userId, client.userAgent ?? null, client.platform ?? null, client.appVersion ?? null, now, now);
    return { ...storeTokens(db, sessionId, ttl), session_id: sessionId };
  })();
}

/** The session behind a bearer token, or null when the token is unknown, expired or revoked. */
export function verifyAccessToken(db: Db, token: unknown): (AuthContext & { isActive: boolean }) | null {
  if (!looksLikeToken("access", token)) return null;
  const row = db
    .prepare(
      `SELECT s.id AS session_id, s.user_id, u.is_active
         FROM access_tokens t
         JOIN sessions s ON s.id = t.session_id
         JOIN users u ON u.id = s.user_id
        WHERE t.token_hash = ? AND t.expires_at > ? AND s.revoked_at IS NULL`,
    )
    .get(tokenHash(token), Date.now()) as { session_id: string; user_id: string; is_active: number } | undefined;
  if (!row) return null;
  return { sessionId: row.session_id, userId: row.user_id, isActive: row.is_active === 1 };
}

interface PresentedRefresh {
  session_id: string;
  expires_at: number;
  rotated_at: number | null;
  successor_hash: string | null;
  successor_sealed: string | null;
  revoked_at: string | null;
  is_active: number;
}

/**
 * Exchanges a refresh token for a new pair. The presented token is spent. Presented again within
 * the grace period while its successor is still unspent, it answers the same pair (two windows
 * refreshing at once, or an answer lost on the way); any other spent token means a copy is in
 * other hands, so the whole session is ended.
 */
export function rotateRefreshToken(db: Db, token: unknown, client: ClientInfo, settings: RotationSettings): RefreshOutcome {
  if (!looksLikeToken("refresh", token)) return { ok: false, reason: "unknown" };
  return db.transaction((): RefreshOutcome => {
    const now = Date.now();
    const row = db
      .prepare(
        `SELECT t.session_id, t.expires_at, t.rotated_at, t.successor_hash, t.successor_sealed, s.revoked_at, u.is_active
           FROM refresh_tokens t
           JOIN sessions s ON s.id = t.session_id
           JOIN users u ON u.id = s.user_id
          WHERE t.token_hash = ?`,
      )
      .get(tokenHash(token)) as PresentedRefresh | undefined;
    if (!row) return { ok: false, reason: "unknown" };
    if (row.revoked_at !== null) return { ok: false, reason: "revoked" };
    if (row.rotated_at !== null) {
      const again = pairToAnswerAgain(db, token, row, now, settings);
      if (again === null) {
        revokeSession(db, row.session_id, "refresh token reused");
        return { ok: false, reason: "reused" };
      }
      if (row.is_active !== 1) return { ok: false, reason: "inactive" };
      return { ok: true, tokens: again, sessionId: row.session_id };
    }
    if (row.expires_at <= now) return { ok: false, reason: "expired" };
    if (row.is_active !== 1) return { ok: false, reason: "inactive" };

    db.prepare(
      `UPDATE sessions SET last_seen_at = ?, app_version = COALESCE(?, app_version), user_agent = COALESCE(?, user_agent)
        WHERE id = ?`,
    ).run(iso(), client.appVersion ?? null, client.userAgent ?? null, row.session_id);
    pruneExpired(db, row.session_id, now, settings);
    const tokens = storeTokens(db, row.session_id, settings);
    const sealed = settings.refreshReuseGraceSeconds > 0 ? sealSuccessor(settings.signingSecret, token, tokens) : null;
    db.prepare("UPDATE refresh_tokens SET rotated_at = ?, successor_hash = ?, successor_sealed = ? WHERE token_hash = ?").run(
      now,
      tokenHash(tokens.refresh_token),
      sealed,
      tokenHash(token),
    );
    return { ok: true, tokens, sessionId: row.session_id };
  })();
}

/**
 * The pair a spent token was exchanged for, when it may be answered again: within the grace
 * period, and only while that pair's refresh token is itself unspent (one rotation back, never two).
 */
function pairToAnswerAgain(db: Db, token: string, row: PresentedRefresh, now: number, settings: RotationSettings): TokenPair | null {
  if (row.rotated_at === null || row.successor_hash === null || row.successor_sealed === null) return null;
  if (now - row.rotated_at >= settings.refreshReuseGraceSeconds * 1000) return null;
  const successor = db.prepare("SELECT rotated_at FROM refresh_tokens WHERE token_hash = ?").get(row.successor_hash) as
    | { rotated_at: number | null }
    | undefined;
  if (successor === undefined || successor.rotated_at !== null) return null;
  const pair = openSuccessor(settings.signingSecret, token, row.successor_sealed);
  return pair !== null && tokenHash(pair.refresh_token) === row.successor_hash ? pair : null;
}

/**
 * Access tokens handed out before a refresh stay valid until they lapse, so requests already in
 * flight during a refresh do not fail; only spent refresh tokens are kept, for reuse detection.
 * A sealed pair is dropped as soon as it can no longer be answered again: when its session rotates
 * once more, or when the grace period is over, whichever session it belongs to.
 */
function pruneExpired(db: Db, sessionId: string, now: number, settings: RotationSettings): void {
  db.prepare("DELETE FROM access_tokens WHERE session_id = ? AND expires_at <= ?").run(sessionId, now);
  db.prepare(
    `UPDATE refresh_tokens SET successor_sealed = NULL
      WHERE successor_sealed IS NOT NULL AND (session_id = ? OR rotated_at <= ?)`,
  ).run(sessionId, now - settings.refreshReuseGraceSeconds * 1000);
}

/** Ends a session: every token issued for it stops working at once. */
export function revokeSession(db: Db, sessionId: string, reason: string): boolean {
  const result = db
    .prepare("UPDATE sessions SET revoked_at = ?, revoked_reason = ? WHERE id = ? AND revoked_at IS NULL")
    .run(iso(), reason, sessionId);
  db.prepare("DELETE FROM access_tokens WHERE session_id = ?").run(sessionId);
  db.prepare("UPDATE refresh_tokens SET successor_sealed = NULL WHERE session_id = ? AND successor_sealed IS NOT NULL").run(sessionId);
  return result.changes > 0;
}

/** The session a refresh token belongs to, whatever its state (used by sign-out). */
export function sessionOfRefreshToken(db: Db, token: unknown): string | null {
  if (!looksLikeToken("refresh", token)) return null;
  const row = db.prepare("SELECT session_id FROM refresh_tokens WHERE token_hash = ?").get(tokenHash(token)) as
    | { session_id: string }
    | undefined;
  return row?.session_id ?? null;
}

/** Records activity at most once a minute per session, to keep reads cheap. */
export function touchSession(db: Db, sessionId: string): void {
  const cutoff = new Date(Date.now() - 60_000).toISOString();
  db.prepare("UPDATE sessions SET last_seen_at = ? WHERE id = ? AND last_seen_at < ?").run(iso(), sessionId, cutoff);
}

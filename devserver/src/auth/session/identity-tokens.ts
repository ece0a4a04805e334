import { createHmac, randomUUID, timingSafeEqual } from "node:crypto";
import { z } from "zod";
import type { Db } from "../../db/connection.js";
import { PROVIDERS, type Provider } from "../providers.js";

/**
 * A person the provider vouched for who has no account yet. The token travels through the
 * browser and comes back with the registration form, so it is signed rather than stored: only
 * this server can have made it, and it names the address, the provider and an expiry.
 */
export interface Identity {
  email: string;
  provider: Provider;
  first_name: string;
  last_name: string;
}

const PREFIX = "rsi_";
const SHAPE = /^rsi_([A-Za-z0-9_-]{1,4000})\.([A-Za-z0-9_-]{43})$/;

const claims = z.object({
  v: z.literal(1),
  jti: z.string().min(1).max(64),
  email: z.string().min(3).max(254),
  provider: z.enum(PROVIDERS as [Provider, ...Provider[]]),
  first_name: z.string().max(100),
  last_name: z.string().max(100),
  exp: z.number().int(),
});

/** A key of its own, derived from the signing secret, so no other signed value can pass for one. */
function key(secret: string): Buffer {
  return createHmac("sha256", secret).update("rallyscope identity token v1").digest();
}

function sign(secret: string, body: string): Buffer {
  return createHmac("sha256", key(secret)).update(body).digest();
}

export function issueIdentityToken(secret: string, identity: Identity, ttlSeconds: number): string {
  const payload = { v: 1, jti: randomUUID(), ...identity, exp: Date.now() + ttlSeconds * 1000 };
  const body = Buffer.from(JSON.stringify(payload), "utf8").toString("base64url");
  return `${PREFIX}${body}.${sign(secret, body).toString("base64url")}`;
}

export type IdentityCheck =
  | { ok: true; identity: Identity; tokenId: string; expiresAt: number }
  | { ok: false; reason: "invalid" | "expired" };

export function verifyIdentityToken(secret: string, token: unknown): IdentityCheck {
  if (typeof token !== "string") return { ok: false, reason: "invalid" };
  const match = SHAPE.exec(token);
  if (!match) return { ok: false, reason: "invalid" };
  const [, body, signature] = match as unknown as [string, string, string];
  const expected = sign(secret, body);
  const given = Buffer.from(signature, "base64url");
  if (given.length !== expected.length || !timingSafeEqual(given, expected)) return { ok: false, reason: "invalid" };
  let parsed: z.infer<typeof claims>;
  try {
    parsed = claims.parse(JSON.parse(Buffer.from(body, "base64url").toString("utf8")));
  } catch {
    return { ok: false, reason: "invalid" };
  }
  if (parsed.exp <= Date.now()) return { ok: false, reason: "expired" };
  const { email, provider, first_name, last_name } = parsed;
  return { ok: true, identity: { email, provider, first_name, last_name }, tokenId: parsed.jti, expiresAt: parsed.exp };
}

export function identityTokenSpent(db: Db, tokenId: string): boolean {
  return db.prepare("SELECT 1 FROM spent_identity_tokens WHERE token_id = ?").get(tokenId) !== undefined;
}

/** Records the token as used; kept only until it would have expired anyway. */
export function spendIdentityToken(db: Db, tokenId: string, expiresAt: number): void {
  db.prepare("DELETE FROM spent_identity_tokens WHERE expires_at < ?").run(Date.now());
  db.prepare("INSERT INTO spent_identity_tokens (token_id, expires_at) VALUES (?, ?)").run(tokenId, expiresAt);
}

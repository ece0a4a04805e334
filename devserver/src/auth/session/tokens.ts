import { createHash, randomBytes } from "node:crypto";

export type TokenKind = "access" | "refresh";

/** What a client holds for one session: a short-lived bearer token and the token that renews it. */
export interface TokenPair {
  access_token: string;
  refresh_token: string;
}

const PREFIX: Record<TokenKind, string> = { access: "rsa_", refresh: "rsr_" };
// 32 random bytes in base64url: 43 characters.
const BODY = /^[A-Za-z0-9_-]{43}$/;

/** A fresh opaque token. The prefix tells the kinds apart in logs of the client, never here. */
export function newToken(kind: TokenKind): string {
  return PREFIX[kind] + randomBytes(32).toString("base64url");
}

/** Rejects anything that could not have been issued, before touching the database. */
export function looksLikeToken(kind: TokenKind, value: unknown): value is string {
  return typeof value === "string" && value.startsWith(PREFIX[kind]) && BODY.test(value.slice(PREFIX[kind].length));
}

/** What the database keeps instead of the token. */
export function tokenHash(token: string): string {
  return createHash("sha256").update(token, "utf8").digest("hex");
}

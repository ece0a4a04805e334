import { createCipheriv, createDecipheriv, hkdfSync, randomBytes } from "node:crypto";
import type { TokenPair } from "./tokens.js";

/**
 * A rotated refresh token keeps the pair it was exchanged for during a short grace period, so the
 * same token presented again gets the same answer. The database keeps only token digests, and the
 * pair must not be easier to steal than that: it is sealed with AES-256-GCM under a key derived
 * (HKDF-SHA256) from the presented refresh token with the signing secret as salt. The token itself
 * exists only on the client, so neither a copy of the database nor the secret opens a sealed pair;
 * only someone presenting that token to this server again does, and that person was given the pair
 * already. GCM refuses a sealed value that was altered or moved to another token's row.
 */

const INFO = "rallyscope refresh successor v1";
const IV_BYTES = 12;
const TAG_BYTES = 16;

function keyFor(secret: string, predecessor: string): Buffer {
  return Buffer.from(hkdfSync("sha256", predecessor, secret, INFO, 32));
}

/** The pair as stored: base64url of IV, tag and ciphertext. */
export function sealSuccessor(secret: string, predecessor: string, pair: TokenPair): string {
  const iv = randomBytes(IV_BYTES);
  const cipher = createCipheriv("aes-256-gcm", keyFor(secret, predecessor), iv);
  const plain = JSON.stringify({ access_token: pair.access_token, refresh_token: pair.refresh_token });
  const sealed = Buffer.concat([cipher.update(plain, "utf8"), cipher.final()]);
  return Buffer.concat([iv, cipher.getAuthTag(), sealed]).toString("base64url");
}

/** The pair, or null when the value was not sealed for this token with this secret. */
export function openSuccessor(secret: string, predecessor: string, stored: string): TokenPair | null {
  const bytes = Buffer.from(stored, "base64url");
  if (bytes.length <= IV_BYTES + TAG_BYTES) return null;
  try {
    const decipher = createDecipheriv("aes-256-gcm", keyFor(secret, predecessor), bytes.subarray(0, IV_BYTES));
    decipher.setAuthTag(bytes.subarray(IV_BYTES, IV_BYTES + TAG_BYTES));
    const plain = Buffer.concat([decipher.update(bytes.subarray(IV_BYTES + TAG_BYTES)), decipher.final()]).toString("utf8");
    const pair = JSON.parse(plain) as Partial<TokenPair>;
    if (typeof pair.access_token !== "string" || typeof pair.refresh_token !== "string") return null;
    return { access_token: pair.access_token, refresh_token: pair.refresh_token };
  } catch {
    return null;
  }
}

import type { Migration } from "./migration.js";

// Everything the simulated sign-in provider must remember between two requests. Codes, page
// nonces and identity tokens exist only on the client; the database keeps SHA-256 digests, so a
// copy of the file hands nobody a way in.
export const signIn: Migration = {
  version: 2,
  name: "sign-in pages, codes, spent identity tokens, shirt numbers",
  sql: `
-- One rendered provider page: its form may be posted once, and only back to the address the page
-- was opened for, whatever the posted form says.
CREATE TABLE signin_pages (
  nonce_hash   TEXT PRIMARY KEY,
  provider     TEXT NOT NULL CHECK (provider IN ('google', 'apple')),
  redirect_uri TEXT NOT NULL,
  platform     TEXT,
  -- 'code' or 'result': whether the page answers with a code or with the sign-in result itself.
  response     TEXT NOT NULL CHECK (response IN ('code', 'result')),
  expires_at   INTEGER NOT NULL,
  used_at      INTEGER
);

-- A code handed to the client through the redirect, exchanged once for the sign-in result.
CREATE TABLE signin_codes (
  code_hash    TEXT PRIMARY KEY,
  provider     TEXT NOT NULL CHECK (provider IN ('google', 'apple')),
  redirect_uri TEXT NOT NULL,
  state        TEXT NOT NULL,
  email        TEXT NOT NULL,
  first_name   TEXT NOT NULL DEFAULT '',
  last_name    TEXT NOT NULL DEFAULT '',
  expires_at   INTEGER NOT NULL,
  used_at      INTEGER
);

-- Identity tokens are signed, not stored; the ones already turned into an account are listed here
-- until they would have expired anyway, so none can create a second one.
CREATE TABLE spent_identity_tokens (
  token_id   TEXT PRIMARY KEY,
  expires_at INTEGER NOT NULL
);

-- The shirt number a player wears for the team in that edition; search links straight to it.
ALTER TABLE memberships ADD COLUMN player_number INTEGER CHECK (player_number BETWEEN 0 AND 99);
`,
};

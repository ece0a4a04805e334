import type { Migration } from "./migration.js";

// Identifiers are opaque text (UUIDs). Instants the API shows are ISO text; instants that are
// compared (token expiry) are Unix milliseconds so the comparison is numeric and exact even for
// very short lifetimes.
export const initial: Migration = {
  version: 1,
  name: "users, sessions, competitions, memberships, uploads",
  sql: `
CREATE TABLE users (
  id           TEXT PRIMARY KEY,
  email        TEXT NOT NULL UNIQUE COLLATE NOCASE,
  first_name   TEXT NOT NULL DEFAULT '',
  last_name    TEXT NOT NULL DEFAULT '',
  username     TEXT NOT NULL DEFAULT '',
  gender       TEXT CHECK (gender IN ('male', 'female')),
  avatar_url   TEXT,
  global_role  TEXT NOT NULL DEFAULT 'user' CHECK (global_role IN ('super_admin', 'admin', 'user')),
  is_active    INTEGER NOT NULL DEFAULT 1,
  created_at   TEXT NOT NULL,
  updated_at   TEXT NOT NULL
);

-- Permissions granted to a user on top of the global role's baseline.
CREATE TABLE user_permissions (
  user_id    TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  permission TEXT NOT NULL,
  PRIMARY KEY (user_id, permission)
);

-- Addresses allowed to create an account through a sign-in provider.
CREATE TABLE whitelist (
  email      TEXT PRIMARY KEY COLLATE NOCASE,
  added_by   TEXT REFERENCES users(id) ON DELETE SET NULL,
  created_at TEXT NOT NULL
);

-- Provider accounts (google, apple) linked to a user; filled in by provider sign-in.
CREATE TABLE user_identities (
  provider   TEXT NOT NULL,
  subject    TEXT NOT NULL,
  user_id    TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at TEXT NOT NULL,
  PRIMARY KEY (provider, subject)
);

-- One signed-in device. Tokens hang off it so that ending the session ends all of them.
CREATE TABLE sessions (
  id             TEXT PRIMARY KEY,
  user_id        TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  user_agent     TEXT,
  platform       TEXT,
  app_version    TEXT,
  created_at     TEXT NOT NULL,
  last_seen_at   TEXT NOT NULL,
  revoked_at     TEXT,
  revoked_reason TEXT
);
CREATE INDEX sessions_user ON sessions(user_id);

-- Only SHA-256 digests of tokens are kept; the tokens themselves exist only on the client.
CREATE TABLE access_tokens (
  token_hash TEXT PRIMARY KEY,
  session_id TEXT NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
  expires_at INTEGER NOT NULL
);
CREATE INDEX access_tokens_session ON access_tokens(session_id);

CREATE TABLE refresh_tokens (
  token_hash TEXT PRIMARY KEY,
  session_id TEXT NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
  expires_at INTEGER NOT NULL,
  -- Set when the token was exchanged; presenting it again means it leaked.
  rotated_at INTEGER
);
CREATE INDEX refresh_tokens_session ON refresh_tokens(session_id);

CREATE TABLE leagues (
  id           TEXT PRIMARY KEY,
  name         TEXT NOT NULL,
  logo_url     TEXT,
  country      TEXT NOT NULL,
  country_code TEXT,
  gender       TEXT NOT NULL CHECK (gender IN ('male', 'female')),
  league_type  TEXT NOT NULL DEFAULT 'league' CHECK (league_type IN ('league', 'cup', 'championship')),
  level        TEXT NOT NULL DEFAULT 'club',
  created_at   TEXT NOT NULL
);

CREATE TABLE editions (
  id           TEXT PRIMARY KEY,
  league_id    TEXT REFERENCES leagues(id) ON DELETE SET NULL,
  edition_year TEXT NOT NULL,
  start_date   TEXT,
  end_date     TEXT,
  logo_url     TEXT,
  is_public    INTEGER NOT NULL DEFAULT 0,
  created_at   TEXT NOT NULL
);
CREATE INDEX editions_league ON editions(league_id);

CREATE TABLE teams (
  id           TEXT PRIMARY KEY,
  name         TEXT NOT NULL,
  logo_url     TEXT,
  country      TEXT NOT NULL,
  country_code TEXT,
  gender       TEXT NOT NULL CHECK (gender IN ('male', 'female')),
  level        TEXT NOT NULL DEFAULT 'club',
  created_at   TEXT NOT NULL
);

CREATE TABLE team_participations (
  id         TEXT PRIMARY KEY,
  team_id    TEXT NOT NULL REFERENCES teams(id) ON DELETE CASCADE,
  edition_id TEXT NOT NULL REFERENCES editions(id) ON DELETE CASCADE,
  created_at TEXT NOT NULL,
  UNIQUE (team_id, edition_id)
);

CREATE TABLE memberships (
  id         TEXT PRIMARY KEY,
  user_id    TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  -- NULL: edition-wide access without a team (trusted member).
  team_id    TEXT REFERENCES teams(id) ON DELETE CASCADE,
  edition_id TEXT NOT NULL REFERENCES editions(id) ON DELETE CASCADE,
  role       TEXT NOT NULL CHECK (role IN ('president', 'manager', 'head_coach', 'assistant_coach',
                                           'scoutman', 'player', 'agent', 'guest', 'trusted_member')),
  -- Rows that the API answers in its older shape (edition only nested), so clients keep handling it.
  nested_edition_only INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL,
  CHECK ((team_id IS NULL) = (role = 'trusted_member'))
);
CREATE UNIQUE INDEX memberships_team_unique ON memberships(user_id, team_id, edition_id) WHERE team_id IS NOT NULL;
CREATE UNIQUE INDEX memberships_edition_unique ON memberships(user_id, edition_id) WHERE team_id IS NULL;
CREATE INDEX memberships_team ON memberships(team_id, edition_id);

CREATE TABLE membership_permissions (
  membership_id TEXT NOT NULL REFERENCES memberships(id) ON DELETE CASCADE,
  permission    TEXT NOT NULL,
  PRIMARY KEY (membership_id, permission)
);

-- Multipart uploads into the object store: parts arrive through pre-signed URLs.
CREATE TABLE uploads (
  id           TEXT PRIMARY KEY,
  object_key   TEXT NOT NULL,
  created_at   TEXT NOT NULL,
  completed_at TEXT,
  aborted_at   TEXT
);

CREATE TABLE upload_parts (
  upload_id   TEXT NOT NULL REFERENCES uploads(id) ON DELETE CASCADE,
  part_number INTEGER NOT NULL,
  size        INTEGER NOT NULL,
  md5         TEXT NOT NULL,
  uploaded_at TEXT NOT NULL,
  PRIMARY KEY (upload_id, part_number)
);
`,
};

import type { Migration } from "./migration.js";

// Matches with their videos and scout files, squads per edition, and the uploads other people
// have running. The parsed content of scout files lives in the scout tables of the next step.
export const matches: Migration = {
  version: 3,
  name: "matches, videos, scout files, rosters, team aliases, uploads in progress",
  sql: `
CREATE TABLE matches (
  id             TEXT PRIMARY KEY,
  -- NULL for private matches.
  edition_id     TEXT REFERENCES editions(id) ON DELETE CASCADE,
  home_team_id   TEXT REFERENCES teams(id) ON DELETE SET NULL,
  away_team_id   TEXT REFERENCES teams(id) ON DELETE SET NULL,
  home_team_name TEXT NOT NULL DEFAULT '',
  away_team_name TEXT NOT NULL DEFAULT '',
  round          TEXT,
  location       TEXT,
  -- ISO instant; midnight UTC means no start time was set.
  date           TEXT,
  is_private     INTEGER NOT NULL DEFAULT 0,
  opponent_name  TEXT,
  owner_user_id  TEXT REFERENCES users(id) ON DELETE CASCADE,
  -- Object key of the legacy single video, answered as video_url.
  legacy_video_key TEXT,
  created_at     TEXT NOT NULL,
  updated_at     TEXT NOT NULL,
  CHECK ((is_private = 1) = (owner_user_id IS NOT NULL)),
  CHECK (is_private = 1 OR edition_id IS NOT NULL)
);
CREATE INDEX matches_edition ON matches(edition_id, date);
CREATE INDEX matches_owner ON matches(owner_user_id) WHERE is_private = 1;

-- Videos in the order they are offered; the first is the default one.
CREATE TABLE match_videos (
  id                  TEXT PRIMARY KEY,
  match_id            TEXT NOT NULL REFERENCES matches(id) ON DELETE CASCADE,
  position            INTEGER NOT NULL,
  label               TEXT,
  object_key          TEXT NOT NULL,
  uploaded_by_user_id TEXT REFERENCES users(id) ON DELETE SET NULL,
  created_at          TEXT NOT NULL
);
CREATE INDEX match_videos_match ON match_videos(match_id, position);

CREATE TABLE scout_files (
  id                  TEXT PRIMARY KEY,
  match_id            TEXT NOT NULL REFERENCES matches(id) ON DELETE CASCADE,
  -- The uploaded bytes in the object store, kept for re-parsing.
  object_key          TEXT NOT NULL,
  file_name           TEXT NOT NULL,
  is_primary          INTEGER NOT NULL DEFAULT 0,
  status              TEXT NOT NULL CHECK (status IN ('processing', 'parsed', 'failed')),
  encoding            TEXT,
  -- Lines the parser could not use: JSON list of {line, message, text}.
  issues_json         TEXT NOT NULL DEFAULT '[]',
  -- The parsed header (JSON), source of the preview.
  header_json         TEXT,
  scout_home_name     TEXT,
  scout_away_name     TEXT,
  home_team_abbr      TEXT,
  away_team_abbr      TEXT,
  team_match_status   TEXT CHECK (team_match_status IN ('ok', 'swapped', 'partial', 'mismatch', 'unknown')),
  uploaded_by_team_id TEXT REFERENCES teams(id) ON DELETE SET NULL,
  uploaded_by_user_id TEXT REFERENCES users(id) ON DELETE SET NULL,
  scouted_by          TEXT,
  parsed_at           TEXT,
  -- Set when the file's rows went into edition analytics; NULL means never aggregated.
  aggregated_at       TEXT,
  agrees_with_primary INTEGER NOT NULL DEFAULT 1,
  disagreement_note   TEXT,
  created_at          TEXT NOT NULL
);
CREATE INDEX scout_files_match ON scout_files(match_id);
CREATE UNIQUE INDEX scout_files_one_primary ON scout_files(match_id) WHERE is_primary = 1;

-- Other names a team goes by in scout files ("Aurora Milano", "AUR"); matched without case.
CREATE TABLE team_aliases (
  alias   TEXT PRIMARY KEY COLLATE NOCASE,
  team_id TEXT NOT NULL REFERENCES teams(id) ON DELETE CASCADE
);

-- A team's squad for an edition. Players without an account have no user id.
CREATE TABLE rosters (
  id           TEXT PRIMARY KEY,
  team_id      TEXT NOT NULL REFERENCES teams(id) ON DELETE CASCADE,
  edition_id   TEXT NOT NULL REFERENCES editions(id) ON DELETE CASCADE,
  user_id      TEXT REFERENCES users(id) ON DELETE CASCADE,
  player_name  TEXT NOT NULL,
  shirt_number TEXT NOT NULL DEFAULT '',
  position     TEXT NOT NULL DEFAULT '',
  is_captain   INTEGER NOT NULL DEFAULT 0,
  created_at   TEXT NOT NULL
);
CREATE INDEX rosters_squad ON rosters(team_id, edition_id);
CREATE UNIQUE INDEX rosters_user_unique ON rosters(team_id, edition_id, user_id) WHERE user_id IS NOT NULL;

-- Video uploads still running, for everybody's progress rows.
CREATE TABLE match_video_uploads (
  id           TEXT PRIMARY KEY,
  match_id     TEXT NOT NULL REFERENCES matches(id) ON DELETE CASCADE,
  user_id      TEXT REFERENCES users(id) ON DELETE SET NULL,
  percentage   REAL NOT NULL DEFAULT 0,
  started_at   TEXT NOT NULL,
  completed_at TEXT
);
CREATE INDEX match_video_uploads_running ON match_video_uploads(match_id) WHERE completed_at IS NULL;
`,
};

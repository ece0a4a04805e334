import type { Migration } from "./migration.js";

// The parsed content of a scout file: sets, rallies and touches, plus the file's player list for
// names. Everything hangs off its scout_files row, so deleting or re-parsing a file takes its rows
// along. Lists that are only ever read whole with their row (lineups, timeouts…) stay JSON.
export const scoutData: Migration = {
  version: 4,
  name: "scout sets, points, actions and players",
  sql: `
CREATE TABLE scout_sets (
  id                TEXT PRIMARY KEY,
  scout_file_id     TEXT NOT NULL REFERENCES scout_files(id) ON DELETE CASCADE,
  set_number        INTEGER NOT NULL,
  -- Seconds added to the scout clock to land on the video; set by the people who sync.
  video_sync_offset REAL NOT NULL DEFAULT 0,
  home_score        INTEGER NOT NULL DEFAULT 0,
  away_score        INTEGER NOT NULL DEFAULT 0,
  -- Intermediate scores as a JSON list of [home, away].
  partials_json     TEXT NOT NULL DEFAULT '[]',
  duration_minutes  INTEGER,
  UNIQUE (scout_file_id, set_number)
);

CREATE TABLE scout_points (
  id                  TEXT PRIMARY KEY,
  set_id              TEXT NOT NULL REFERENCES scout_sets(id) ON DELETE CASCADE,
  point_index         INTEGER NOT NULL,
  -- Score after the rally, "HH:AA".
  point               TEXT NOT NULL,
  serving_team        TEXT NOT NULL CHECK (serving_team IN ('home', 'away')),
  rally_winner        TEXT NOT NULL CHECK (rally_winner IN ('home', 'away')),
  rotation_json       TEXT NOT NULL,
  timeouts_json       TEXT NOT NULL DEFAULT '[]',
  substitutions_json  TEXT NOT NULL DEFAULT '[]',
  lineup_updates_json TEXT NOT NULL DEFAULT '[]',
  home_lineup_json    TEXT NOT NULL DEFAULT '[]',
  away_lineup_json    TEXT NOT NULL DEFAULT '[]',
  local_timestamp     TEXT NOT NULL DEFAULT '',
  video_seconds       REAL
);
CREATE INDEX scout_points_set ON scout_points(set_id, point_index);

CREATE TABLE scout_actions (
  id              TEXT PRIMARY KEY,
  point_id        TEXT NOT NULL REFERENCES scout_points(id) ON DELETE CASCADE,
  -- Copies of the owning set and file, so a set's or a whole file's touches come from one index.
  set_id          TEXT NOT NULL REFERENCES scout_sets(id) ON DELETE CASCADE,
  scout_file_id   TEXT NOT NULL REFERENCES scout_files(id) ON DELETE CASCADE,
  action_index    INTEGER NOT NULL,
  parser_id       TEXT NOT NULL,
  code            TEXT NOT NULL,
  team            TEXT NOT NULL CHECK (team IN ('home', 'away')),
  player_number   INTEGER NOT NULL,
  skill           TEXT NOT NULL,
  skill_type      TEXT NOT NULL,
  result_action   TEXT NOT NULL,
  phase           TEXT NOT NULL CHECK (phase IN ('SO', 'BP')),
  details_json    TEXT NOT NULL,
  local_timestamp TEXT NOT NULL DEFAULT '',
  video_seconds   REAL
);
CREATE INDEX scout_actions_point ON scout_actions(point_id, action_index);
CREATE INDEX scout_actions_set ON scout_actions(set_id);
CREATE INDEX scout_actions_file ON scout_actions(scout_file_id);

CREATE TABLE scout_players (
  scout_file_id TEXT NOT NULL REFERENCES scout_files(id) ON DELETE CASCADE,
  team          TEXT NOT NULL CHECK (team IN ('home', 'away')),
  number        INTEGER NOT NULL,
  first_name    TEXT NOT NULL DEFAULT '',
  last_name     TEXT NOT NULL DEFAULT '',
  -- "L" for a libero.
  special_role  TEXT,
  PRIMARY KEY (scout_file_id, team, number)
);
`,
};

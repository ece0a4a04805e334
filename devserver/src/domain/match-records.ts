import type { ScorePair, ScoutSummary } from "../scout/records.js";

export type JsonStatus = "available" | "processing" | "missing";
export type TeamMatchStatus = "ok" | "swapped" | "partial" | "mismatch" | "unknown";

/** Statuses that keep a file out of edition analytics until someone looks at it. */
export const NEEDS_ATTENTION: readonly TeamMatchStatus[] = ["mismatch", "partial", "unknown"];

export interface ScoutFileRecord {
  id: string;
  is_primary: boolean;
  status: "processing" | "parsed" | "failed";
  file_name: string;
  team_match_status: TeamMatchStatus | null;
  scout_home_name: string | null;
  scout_away_name: string | null;
  team_name: string | null;
  scouted_by: string | null;
  parsed_at: string | null;
  created_at: string;
  uploaded_by_team_id: string | null;
  uploaded_by_user_id: string | null;
  home_team_abbr: string | null;
  away_team_abbr: string | null;
  agrees_with_primary: boolean;
  disagreement_note: string | null;
}

export interface MatchVideoRecord {
  id: string;
  label: string | null;
  video_url: string;
  uploaded_by_user_id: string | null;
}

/** A match as lists answer it: counts instead of the attached files. */
export interface MatchRecord {
  id: string;
  edition_id: string | null;
  home_team_id: string;
  away_team_id: string;
  home_team_name: string;
  away_team_name: string;
  home_team_logo: string | null;
  away_team_logo: string | null;
  home_team_country_code: string | null;
  away_team_country_code: string | null;
  round: string | null;
  location: string | null;
  date: string | null;
  created_at: string;
  edition_year: string | null;
  video_url: string | null;
  json_status: JsonStatus;
  aggregated: boolean;
  scout_count: number;
  video_count: number;
  scouts_needing_attention: number;
  scout_summary: ScoutSummary | null;
  is_private: boolean;
  opponent_name: string | null;
  owner_user_id: string | null;
}

/** A match as its detail answers it, with every scout file and video. */
export interface MatchDetail extends MatchRecord {
  scouts: ScoutFileRecord[];
  videos: MatchVideoRecord[];
}

/** One row of MATCH_SELECT. */
export interface MatchRow {
  id: string;
  edition_id: string | null;
  home_team_id: string | null;
  away_team_id: string | null;
  home_team_name: string;
  away_team_name: string;
  home_team_logo: string | null;
  away_team_logo: string | null;
  home_team_country_code: string | null;
  away_team_country_code: string | null;
  round: string | null;
  location: string | null;
  date: string | null;
  created_at: string;
  edition_year: string | null;
  video_key: string | null;
  is_private: number;
  opponent_name: string | null;
  owner_user_id: string | null;
  scout_count: number;
  video_count: number;
  scouts_needing_attention: number;
  processing_count: number;
  parsed_count: number;
  primary_id: string | null;
  primary_status: string | null;
  primary_aggregated_at: string | null;
  primary_team_match_status: TeamMatchStatus | null;
}

/**
 * The object behind a match `m`'s `video_url`: the legacy single video, else the first of the
 * video list. Anything that works on "the match's video" picks it with this one rule.
 */
export const VIDEO_KEY_SQL = `COALESCE(m.legacy_video_key,
  (SELECT v.object_key FROM match_videos v WHERE v.match_id = m.id ORDER BY v.position, v.created_at LIMIT 1))`;

const attention = NEEDS_ATTENTION.map((status) => `'${status}'`).join(", ");

/** Everything a match record needs in one row; callers add WHERE and ORDER BY with bound values. */
export const MATCH_SELECT = `
  SELECT m.id, m.edition_id, m.home_team_id, m.away_team_id, m.home_team_name, m.away_team_name,
         ht.logo_url AS home_team_logo, aw.logo_url AS away_team_logo,
         ht.country_code AS home_team_country_code, aw.country_code AS away_team_country_code,
         m.round, m.location, m.date, m.created_at, e.edition_year, ${VIDEO_KEY_SQL} AS video_key,
         m.is_private, m.opponent_name, m.owner_user_id,
         (SELECT COUNT(*) FROM scout_files s WHERE s.match_id = m.id) AS scout_count,
         (SELECT COUNT(*) FROM match_videos v WHERE v.match_id = m.id) AS video_count,
         (SELECT COUNT(*) FROM scout_files s WHERE s.match_id = m.id AND s.team_match_status IN (${attention})) AS scouts_needing_attention,
         (SELECT COUNT(*) FROM scout_files s WHERE s.match_id = m.id AND s.status = 'processing') AS processing_count,
         (SELECT COUNT(*) FROM scout_files s WHERE s.match_id = m.id AND s.status = 'parsed') AS parsed_count,
         p.id AS primary_id, p.status AS primary_status, p.aggregated_at AS primary_aggregated_at,
         p.team_match_status AS primary_team_match_status
    FROM matches m
    LEFT JOIN editions e ON e.id = m.edition_id
    LEFT JOIN teams ht ON ht.id = m.home_team_id
    LEFT JOIN teams aw ON aw.id = m.away_team_id
    LEFT JOIN scout_files p ON p.match_id = m.id AND p.is_primary = 1`;

/** Absolute address of a stored object, as players and the download manager fetch it. */
export function objectUrl(baseUrl: string, key: string): string {
  return `${baseUrl}/assets/${key.split("/").map(encodeURIComponent).join("/")}`;
}

function jsonStatus(row: MatchRow): JsonStatus {
  if (row.primary_status === "parsed" || row.parsed_count > 0) return "available";
  return row.processing_count > 0 ? "processing" : "missing";
}

const turn = ([home, away]: ScorePair): ScorePair => [away, home];

/**
 * A summary read the fixture's way round. Scouts record their own team as home, so the file of a
 * visiting scout has the sides crossed; a match card must still show each team its own points.
 */
export function fixtureSummary(summary: ScoutSummary, status: TeamMatchStatus | null): ScoutSummary {
  if (status !== "swapped") return summary;
  return {
    set_score: turn(summary.set_score),
    sets: summary.sets.map((set) => ({ ...set, score: turn(set.score), partials: set.partials.map(turn) })),
    home_team: summary.away_team,
    away_team: summary.home_team,
    home_team_name: summary.away_team_name,
    away_team_name: summary.home_team_name,
    home_team_abbr: summary.away_team_abbr,
    away_team_abbr: summary.home_team_abbr,
  };
}

export function toMatchRecord(row: MatchRow, baseUrl: string, summary: ScoutSummary | null): MatchRecord {
  return {
    id: row.id,
    edition_id: row.edition_id,
    home_team_id: row.home_team_id ?? "",
    away_team_id: row.away_team_id ?? "",
    home_team_name: row.home_team_name,
    away_team_name: row.away_team_name,
    home_team_logo: row.home_team_logo,
    away_team_logo: row.away_team_logo,
    home_team_country_code: row.home_team_country_code,
    away_team_country_code: row.away_team_country_code,
    round: row.round,
    location: row.location,
    date: row.date,
    created_at: row.created_at,
    edition_year: row.edition_year,
    video_url: row.video_key === null ? null : objectUrl(baseUrl, row.video_key),
    json_status: jsonStatus(row),
    // Only a parsed primary file can be waiting for aggregation; files still processing are not yet.
    aggregated: row.primary_status !== "parsed" || row.primary_aggregated_at !== null,
    scout_count: row.scout_count,
    video_count: row.video_count,
    scouts_needing_attention: row.scouts_needing_attention,
    scout_summary: summary && fixtureSummary(summary, row.primary_team_match_status),
    is_private: row.is_private === 1,
    opponent_name: row.opponent_name,
    owner_user_id: row.owner_user_id,
  };
}

/** One row of SCOUT_FILE_SELECT. */
export interface ScoutFileRow extends Omit<ScoutFileRecord, "is_primary" | "agrees_with_primary"> {
  is_primary: number;
  agrees_with_primary: number;
}

export const SCOUT_FILE_SELECT = `
  SELECT s.id, s.is_primary, s.status, s.file_name, s.team_match_status, s.scout_home_name, s.scout_away_name,
         t.name AS team_name, s.scouted_by, s.parsed_at, s.created_at, s.uploaded_by_team_id, s.uploaded_by_user_id,
         s.home_team_abbr, s.away_team_abbr, s.agrees_with_primary, s.disagreement_note
    FROM scout_files s LEFT JOIN teams t ON t.id = s.uploaded_by_team_id`;

export function toScoutFileRecord(row: ScoutFileRow): ScoutFileRecord {
  return { ...row, is_primary: row.is_primary === 1, agrees_with_primary: row.agrees_with_primary === 1 };
}

export interface VideoRow {
  id: string;
  label: string | null;
  object_key: string;
  uploaded_by_user_id: string | null;
}

export function toVideoRecord(row: VideoRow, baseUrl: string): MatchVideoRecord {
  return { id: row.id, label: row.label, video_url: objectUrl(baseUrl, row.object_key), uploaded_by_user_id: row.uploaded_by_user_id };
}

import type { Db } from "../db/connection.js";
import { fold, FOLD_SQL } from "../db/fold.js";
import { summarizeScout } from "./scout-store.js";
import type { Viewer } from "./competitions.js";
import { VISIBLE_FIXTURE_SQL, VISIBLE_MATCH_SQL, visibilityParams } from "./match-access.js";
import {
  MATCH_SELECT,
  type MatchDetail,
  type MatchRecord,
  type MatchRow,
  SCOUT_FILE_SELECT,
  type ScoutFileRow,
  toMatchRecord,
  toScoutFileRecord,
  toVideoRecord,
  type VideoRow,
} from "./match-records.js";

// Newest first, fixtures without a date on top: the order the match lists default to.
const NEWEST_FIRST = "ORDER BY m.date IS NOT NULL, m.date DESC, m.created_at DESC, m.id";

function record(db: Db, row: MatchRow, baseUrl: string): MatchRecord {
  const summary = row.primary_id !== null && row.primary_status === "parsed" ? summarizeScout(db, row.primary_id) : null;
  return toMatchRecord(row, baseUrl, summary);
}

export function listEditionMatches(db: Db, editionId: string, baseUrl: string): MatchRecord[] {
  const rows = db.prepare(`${MATCH_SELECT} WHERE m.edition_id = ? AND m.is_private = 0 ${NEWEST_FIRST}`).all(editionId) as MatchRow[];
  return rows.map((row) => record(db, row, baseUrl));
}

export interface MatchQuery {
  page: number;
  limit: number;
  edition_id?: string;
  team_id?: string;
  search?: string;
}

export interface MatchPage {
  items: MatchRecord[];
  total: number;
  page: number;
  limit: number;
}

export function pageMatches(db: Db, viewer: Viewer, query: MatchQuery, baseUrl: string): MatchPage {
  // Private matches have their own list.
  const conditions = [VISIBLE_FIXTURE_SQL];
  const params: Record<string, unknown> = { ...visibilityParams(viewer), take: query.limit, skip: (query.page - 1) * query.limit };
  if (query.edition_id !== undefined) {
    conditions.push("m.edition_id = @edition");
    params.edition = query.edition_id;
  }
  if (query.team_id !== undefined) {
    conditions.push("(m.home_team_id = @team OR m.away_team_id = @team)");
    params.team = query.team_id;
  }
  if (query.search !== undefined && query.search.trim() !== "") {
    // The same fields the match list filters on, joined by single spaces.
    const haystack = "m.home_team_name || ' ' || m.away_team_name || ' ' || COALESCE(m.location, '') || ' ' || COALESCE(m.round, '')";
    conditions.push(`instr(${FOLD_SQL}(${haystack}), @needle) > 0`);
    params.needle = fold(query.search.trim());
  }
  const where = `WHERE ${conditions.join(" AND ")}`;
  const total = (
    db.prepare(`SELECT COUNT(*) AS n FROM matches m LEFT JOIN editions e ON e.id = m.edition_id ${where}`).get(params) as { n: number }
  ).n;
  const rows = db.prepare(`${MATCH_SELECT} ${where} ${NEWEST_FIRST} LIMIT @take OFFSET @skip`).all(params) as MatchRow[];
  return { items: rows.map((row) => record(db, row, baseUrl)), total, page: query.page, limit: query.limit };
}

export function getMatchDetail(db: Db, matchId: string, baseUrl: string): MatchDetail | undefined {
  const row = db.prepare(`${MATCH_SELECT} WHERE m.id = ?`).get(matchId) as MatchRow | undefined;
  if (!row) return undefined;
  // The primary file first, then the others in the order they arrived.
  const scouts = (
    db.prepare(`${SCOUT_FILE_SELECT} WHERE s.match_id = ? ORDER BY s.is_primary DESC, s.created_at, s.rowid`).all(matchId) as ScoutFileRow[]
  ).map(toScoutFileRecord);
  const videos = (
    db
      .prepare("SELECT id, label, object_key, uploaded_by_user_id FROM match_videos WHERE match_id = ? ORDER BY position, created_at")
      .all(matchId) as VideoRow[]
  ).map((video) => toVideoRecord(video, baseUrl));
  return { ...record(db, row, baseUrl), scouts, videos };
}

export function listPrivateMatches(db: Db, ownerId: string, baseUrl: string): MatchRecord[] {
  const rows = db.prepare(`${MATCH_SELECT} WHERE m.is_private = 1 AND m.owner_user_id = ? ${NEWEST_FIRST}`).all(ownerId) as MatchRow[];
  return rows.map((row) => record(db, row, baseUrl));
}

export interface UploadInProgress {
  match_id: string;
  league_id: string | null;
  league_edition_id: string | null;
  percentage: number;
}

/** Everybody's running video uploads, limited to matches the viewer may see. */
export function listUploadsInProgress(db: Db, viewer: Viewer): UploadInProgress[] {
  return db
    .prepare(
      `SELECT u.match_id, e.league_id, m.edition_id AS league_edition_id, u.percentage
         FROM match_video_uploads u
         JOIN matches m ON m.id = u.match_id
         LEFT JOIN editions e ON e.id = m.edition_id
        WHERE u.completed_at IS NULL
          AND ${VISIBLE_MATCH_SQL}
        ORDER BY u.started_at, u.id`,
    )
    .all(visibilityParams(viewer)) as UploadInProgress[];
}

import type { Db } from "../db/connection.js";
import type { GlobalRole } from "./permissions.js";

export interface Viewer {
  userId: string;
  role: GlobalRole;
}

export interface Edition {
  id: string;
  league_id: string | null;
  league_name: string | null;
  edition_year: string;
  start_date: string | null;
  end_date: string | null;
  logo_url: string | null;
  is_public: boolean;
  /** Whether this viewer may see the edition's matches. */
  accessible: boolean;
  team_count: number;
  created_at: string;
}

export interface League {
  id: string;
  name: string;
  logo_url: string | null;
  country: string;
  country_code: string | null;
  gender: "male" | "female";
  league_type: "league" | "cup" | "championship";
  level: string;
  created_at: string;
  editions: Edition[];
}

export interface Team {
  id: string;
  name: string;
  logo_url: string | null;
  country: string;
  country_code: string | null;
  gender: "male" | "female";
  level: string;
  created_at: string;
}

/** A team in one edition's list, with how many people belong to it there. */
export interface EditionTeam extends Team {
  member_count: number;
}

interface EditionRow extends Omit<Edition, "is_public" | "accessible"> {
  is_public: number;
  member: number;
}

const EDITION_SELECT = `
  SELECT e.id, e.league_id, l.name AS league_name, e.edition_year, e.start_date, e.end_date, e.logo_url,
         e.is_public, e.created_at,
         (SELECT COUNT(*) FROM team_participations p WHERE p.edition_id = e.id) AS team_count,
         EXISTS (SELECT 1 FROM memberships m WHERE m.edition_id = e.id AND m.user_id = @viewer) AS member
    FROM editions e LEFT JOIN leagues l ON l.id = e.league_id`;

function toEdition(row: EditionRow, viewer: Viewer): Edition {
  const { member, is_public, ...rest } = row;
  const admin = viewer.role === "super_admin" || viewer.role === "admin";
  return { ...rest, is_public: is_public === 1, accessible: admin || is_public === 1 || member === 1 };
}

export function listEditions(db: Db, viewer: Viewer, leagueId?: string): Edition[] {
  const where = leagueId === undefined ? "" : "WHERE e.league_id = @league";
  const rows = db
    .prepare(`${EDITION_SELECT} ${where} ORDER BY e.start_date DESC, e.edition_year DESC`)
    .all({ viewer: viewer.userId, league: leagueId ?? null }) as EditionRow[];
  return rows.map((row) => toEdition(row, viewer));
}

export function getEdition(db: Db, viewer: Viewer, id: string): Edition | undefined {
  const row = db.prepare(`${EDITION_SELECT} WHERE e.id = @id`).get({ viewer: viewer.userId, id }) as EditionRow | undefined;
  return row && toEdition(row, viewer);
}

const LEAGUE_COLUMNS = "id, name, logo_url, country, country_code, gender, league_type, level, created_at";

export function listLeagues(db: Db, viewer: Viewer): League[] {
  const rows = db.prepare(`SELECT ${LEAGUE_COLUMNS} FROM leagues ORDER BY name`).all() as Omit<League, "editions">[];
  return rows.map((row) => ({ ...row, editions: listEditions(db, viewer, row.id) }));
}

export function getLeague(db: Db, viewer: Viewer, id: string): League | undefined {
  const row = db.prepare(`SELECT ${LEAGUE_COLUMNS} FROM leagues WHERE id = ?`).get(id) as Omit<League, "editions"> | undefined;
  return row && { ...row, editions: listEditions(db, viewer, row.id) };
}

const TEAM_COLUMNS = "t.id, t.name, t.logo_url, t.country, t.country_code, t.gender, t.level, t.created_at";

export function listTeams(db: Db): Team[] {
  return db.prepare(`SELECT ${TEAM_COLUMNS} FROM teams t ORDER BY t.name`).all() as Team[];
}

export function getTeam(db: Db, id: string): Team | undefined {
  return db.prepare(`SELECT ${TEAM_COLUMNS} FROM teams t WHERE t.id = ?`).get(id) as Team | undefined;
}

export function editionExists(db: Db, id: string): boolean {
  return db.prepare("SELECT 1 FROM editions WHERE id = ?").get(id) !== undefined;
}

export function listEditionTeams(db: Db, editionId: string): EditionTeam[] {
  return db
    .prepare(
      `SELECT ${TEAM_COLUMNS},
              (SELECT COUNT(*) FROM memberships m WHERE m.team_id = t.id AND m.edition_id = p.edition_id) AS member_count
         FROM team_participations p JOIN teams t ON t.id = p.team_id
        WHERE p.edition_id = ?
        ORDER BY t.name`,
    )
    .all(editionId) as EditionTeam[];
}

export function viewerOf(db: Db, userId: string): Viewer {
  const row = db.prepare("SELECT global_role FROM users WHERE id = ?").get(userId) as { global_role: GlobalRole } | undefined;
  return { userId, role: row?.global_role ?? "user" };
}

import type { Db } from "../db/connection.js";
import { fold, FOLD_SQL } from "../db/fold.js";
import type { Viewer } from "./competitions.js";
import { VISIBLE_EDITION_SQL, VISIBLE_MATCH_SQL, visibilityParams } from "./match-access.js";

/** Rows per kind; a palette shows a handful and asks for a sharper query beyond that. */
export const SEARCH_LIMIT = 8;

interface Hit {
  id: string;
  title: string;
  subtitle: string;
}

export interface TeamHit extends Hit {
  kind: "team";
  team_id: string;
  /** The latest edition the team takes part in; absent when it takes part in none. */
  edition_id?: string;
}

export interface EditionHit extends Hit {
  kind: "edition";
  edition_id: string;
  league_id: string | null;
}

export interface PlayerHit extends Hit {
  kind: "player";
  team_id: string;
  edition_id: string;
  /** Absent when the shirt number is not known. */
  player_number?: number;
}

export interface MatchHit extends Hit {
  kind: "match";
  match_id: string;
}

export interface SearchResult {
  query: string;
  matches: MatchHit[];
  teams: TeamHit[];
  editions: EditionHit[];
  players: PlayerHit[];
  truncated: boolean;
}

const GENDER_LABEL: Record<string, string> = { female: "Women", male: "Men" };

/** One more row than shown tells whether the list was cut. */
function cut<T>(rows: T[], limit: number): { rows: T[]; cut: boolean } {
  return { rows: rows.slice(0, limit), cut: rows.length > limit };
}

// Earlier matches rank first ("Aurora" before "Volley Aurora" for "au"), then alphabetical.
const where = (expression: string) => `instr(${FOLD_SQL}(${expression}), @needle)`;

/**
 * What the viewer may see, and nothing of a private edition they may not: its fixtures, the edition
 * itself (and so its league), its players, and teams that take part only there.
 */
export function search(db: Db, viewer: Viewer, text: string, limit = SEARCH_LIMIT): SearchResult {
  const params = { needle: fold(text), take: limit + 1, ...visibilityParams(viewer) };

  // Fixtures of editions the viewer may see, and the viewer's own private matches.
  const matchText = "m.home_team_name || ' ' || m.away_team_name || ' ' || COALESCE(m.opponent_name, '') || ' ' || COALESCE(m.round, '')";
  const matches = cut(
    db
      .prepare(
        `SELECT m.id, m.is_private, m.home_team_name, m.away_team_name, m.opponent_name, m.round,
                COALESCE(l.name || ' ', '') || COALESCE(e.edition_year, '') AS edition
           FROM matches m
           LEFT JOIN editions e ON e.id = m.edition_id
           LEFT JOIN leagues l ON l.id = e.league_id
          WHERE ${where(matchText)} > 0
            AND ${VISIBLE_MATCH_SQL}
          ORDER BY ${where(matchText)}, m.date IS NULL, m.date DESC, m.id
          LIMIT @take`,
      )
      .all(params) as {
      id: string;
      is_private: number;
      home_team_name: string;
      away_team_name: string;
      opponent_name: string | null;
      round: string | null;
      edition: string;
    }[],
    limit,
  );

  // A team links to the latest edition the viewer may see; one that takes part only in editions
  // hidden from the viewer is not found. A team in no edition has nothing to hide.
  const teams = cut(
    db
      .prepare(
        `SELECT id, name, country, gender, edition_id FROM (
           SELECT t.id, t.name, t.country, t.gender,
                  (SELECT p.edition_id FROM team_participations p JOIN editions e ON e.id = p.edition_id
                    WHERE p.team_id = t.id AND ${VISIBLE_EDITION_SQL}
                    ORDER BY e.start_date DESC, e.edition_year DESC LIMIT 1) AS edition_id,
                  EXISTS (SELECT 1 FROM team_participations ap WHERE ap.team_id = t.id) AS takes_part
             FROM teams t
            WHERE ${where("t.name")} > 0)
          WHERE edition_id IS NOT NULL OR takes_part = 0
          ORDER BY ${where("name")}, name
          LIMIT @take`,
      )
      .all(params) as { id: string; name: string; country: string; gender: string; edition_id: string | null }[],
    limit,
  );

  const editionTitle = "COALESCE(l.name || ' ', '') || e.edition_year";
  const editions = cut(
    db
      .prepare(
        `SELECT e.id, e.league_id, ${editionTitle} AS title, COALESCE(l.country, '') AS country
           FROM editions e LEFT JOIN leagues l ON l.id = e.league_id
          WHERE ${where(editionTitle)} > 0 AND ${VISIBLE_EDITION_SQL}
          ORDER BY ${where(editionTitle)}, e.start_date DESC, title
          LIMIT @take`,
      )
      .all(params) as { id: string; league_id: string | null; title: string; country: string }[],
    limit,
  );

  // A player appears once, in the team of the latest edition they play in that the viewer may see.
  const fullName = "u.first_name || ' ' || u.last_name";
  const players = cut(
    db
      .prepare(
        `SELECT id, name, team_id, edition_id, player_number, team_name FROM (
           SELECT u.id, ${fullName} AS name, m.team_id, m.edition_id, m.player_number, t.name AS team_name,
                  ${where(fullName)} AS position,
                  ROW_NUMBER() OVER (PARTITION BY u.id ORDER BY e.start_date DESC, e.edition_year DESC) AS latest
             FROM memberships m
             JOIN users u ON u.id = m.user_id
             JOIN teams t ON t.id = m.team_id
             JOIN editions e ON e.id = m.edition_id
            WHERE m.role = 'player' AND u.is_active = 1 AND ${where(fullName)} > 0 AND ${VISIBLE_EDITION_SQL})
          WHERE latest = 1
          ORDER BY position, name
          LIMIT @take`,
      )
      .all(params) as {
      id: string;
      name: string;
      team_id: string;
      edition_id: string;
      player_number: number | null;
      team_name: string;
    }[],
    limit,
  );

  return {
    query: text,
    matches: matches.rows.map((row) => ({
      kind: "match",
      id: row.id,
      title:
        row.is_private === 1
          ? row.opponent_name ? `Private Match vs ${row.opponent_name}` : "Private Match"
          : `${row.home_team_name} vs ${row.away_team_name}`,
      subtitle: row.is_private === 1 ? "Private environment" : [row.edition.trim(), row.round].filter(Boolean).join(" · "),
      match_id: row.id,
    })),
    teams: teams.rows.map((row) => ({
      kind: "team",
      id: row.id,
      title: row.name,
      subtitle: [row.country, GENDER_LABEL[row.gender] ?? row.gender].join(" · "),
      team_id: row.id,
      ...(row.edition_id === null ? {} : { edition_id: row.edition_id }),
    })),
    editions: editions.rows.map((row) => ({
      kind: "edition",
      id: row.id,
      title: row.title,
      subtitle: row.country,
      edition_id: row.id,
      league_id: row.league_id,
    })),
    players: players.rows.map((row) => ({
      kind: "player",
      id: row.id,
      title: row.name,
      subtitle: row.team_name,
      team_id: row.team_id,
      edition_id: row.edition_id,
      ...(row.player_number === null ? {} : { player_number: row.player_number }),
    })),
    truncated: matches.cut || teams.cut || editions.cut || players.cut,
  };
}

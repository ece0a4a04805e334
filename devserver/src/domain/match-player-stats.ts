import type { Db } from "../db/connection.js";
import { MATCH_NOT_FOUND, notFound } from "../http/errors.js";
import type { Side } from "../scout/model.js";
import { playerFigures } from "../scout/player-stats/player-stats.js";
import type { PlayerSkillRow } from "../scout/player-stats/skill-rows.js";
import type { Viewer } from "./competitions.js";
import { matchVisibleTo } from "./match-access.js";
import { loadScoutTree } from "./scout-queries.js";

/** A court role as analytics names it. */
export type CourtRole = "setter" | "libero" | "OH" | "MB" | "OPP";

export interface MatchPlayerEntry {
  player_number: number;
  /** The fixture team's id, else "home" or "away" (the fixture's side) when the side is no known team. */
  team_id: string;
  /** From the team's squad for the edition; null when the jersey is not in it or has no known position. */
  role: CourtRole | null;
  pca?: number;
  pps?: number;
  spi?: number;
  rows: PlayerSkillRow[];
}

export interface MatchPlayerStats {
  players: MatchPlayerEntry[];
}

interface Fixture {
  edition_id: string | null;
  home_team_id: string | null;
  away_team_id: string | null;
}

interface PrimaryFile {
  id: string;
  team_match_status: string | null;
}

const ROLE_BY_POSITION: Record<string, CourtRole> = {
  Setter: "setter",
  Libero: "libero",
  "Outside Hitter": "OH",
  "Middle Blocker": "MB",
  Opposite: "OPP",
};

/** Squad positions are stored however they were typed ("outside_hitter", "LIBERO"): read them word by word. */
function roleOf(position: string): CourtRole | null {
  const words = position.replaceAll("_", " ").split(" ").filter((word) => word !== "");
  const normalised = words.map((word) => word[0]!.toUpperCase() + word.slice(1).toLowerCase()).join(" ");
  return ROLE_BY_POSITION[normalised] ?? null;
}

/** Jersey → court role in a team's squad for an edition. */
function squadRoles(db: Db, teamId: string | null, editionId: string | null): Map<number, CourtRole | null> {
  const roles = new Map<number, CourtRole | null>();
  if (teamId === null || editionId === null) return roles;
  const rows = db
    .prepare("SELECT shirt_number, position FROM rosters WHERE team_id = ? AND edition_id = ?")
    .all(teamId, editionId) as { shirt_number: string; position: string }[];
  for (const row of rows) {
    const jersey = /^\s*\d+\s*$/.test(row.shirt_number) ? Number(row.shirt_number) : null;
    if (jersey !== null) roles.set(jersey, roleOf(row.position));
  }
  return roles;
}

/**
 * Per-player figures of a match from its primary scout file, once that file went into analytics;
 * before that (or without a file) the list is empty, and the client works them out from the touches.
 * A match the viewer may not see is not found, as for its scout data.
 */
export function matchPlayerStats(db: Db, viewer: Viewer, matchId: string): MatchPlayerStats {
  if (!matchVisibleTo(db, viewer, matchId)) throw notFound(MATCH_NOT_FOUND);
  const file = db
    .prepare(
      `SELECT id, team_match_status FROM scout_files
        WHERE match_id = ? AND is_primary = 1 AND status = 'parsed' AND aggregated_at IS NOT NULL`,
    )
    .get(matchId) as PrimaryFile | undefined;
  if (!file) return { players: [] };
  const fixture = db.prepare("SELECT edition_id, home_team_id, away_team_id FROM matches WHERE id = ?").get(matchId) as Fixture;

  // A scout who put their own team at home wrote the fixture's sides the other way round.
  const swapped = file.team_match_status === "swapped";
  const fixtureSide = (side: Side): Side => (swapped ? (side === "home" ? "away" : "home") : side);
  const teamIds: Record<Side, string | null> = { home: fixture.home_team_id, away: fixture.away_team_id };
  const roles: Record<Side, Map<number, CourtRole | null>> = {
    home: squadRoles(db, teamIds.home, fixture.edition_id),
    away: squadRoles(db, teamIds.away, fixture.edition_id),
  };
  return {
    players: playerFigures(matchId, loadScoutTree(db, file.id)).map(({ side, player_number, ...figures }) => {
      const team = fixtureSide(side);
      return { player_number, team_id: teamIds[team] ?? team, role: roles[team].get(player_number) ?? null, ...figures };
    }),
  };
}

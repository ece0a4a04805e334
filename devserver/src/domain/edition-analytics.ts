import type { Db } from "../db/connection.js";
import { EDITION_NOT_FOUND, forbidden, notFound } from "../http/errors.js";
import { leaderboard, type Leaderboard, type LeaderboardQuery } from "../scout/edition/leaderboard.js";
import { pcaBoard, type PcaEntry, ppsBoard, type PpsEntry, spiBoard, type SpiEntry } from "../scout/edition/ratings.js";
import { type ComparedSkill, teamComparison, type TeamSkillLine } from "../scout/edition/team-comparison.js";
import type { ScorePair } from "../scout/records.js";
import { editionData, type EditionData } from "./analytics-digests.js";
import { editionExists, type Viewer } from "./competitions.js";
import { editionVisibleTo } from "./match-access.js";
import { fixtureSummary, type TeamMatchStatus } from "./match-records.js";
import { summarizeScout } from "./scout-store.js";

/** What analytics answer for an edition the caller may not see. */
export const NOT_AN_EDITION_MEMBER = "You're not a member of this league edition.";

/** An unknown edition is 404, one the caller may not see 403. */
function requireVisibleEdition(db: Db, viewer: Viewer, editionId: string): void {
  if (!editionExists(db, editionId)) throw notFound(EDITION_NOT_FOUND);
  if (!editionVisibleTo(db, viewer, editionId)) throw forbidden(NOT_AN_EDITION_MEMBER);
}

/** The edition's analysed data, once the caller may see it. */
export function visibleEditionData(db: Db, viewer: Viewer, editionId: string): EditionData {
  requireVisibleEdition(db, viewer, editionId);
  return editionData(db, editionId);
}

export interface DataQuality {
  matches_attributed: number;
  matches_total: number;
}

export function dataQuality(db: Db, viewer: Viewer, editionId: string): DataQuality {
  const data = visibleEditionData(db, viewer, editionId);
  const { n } = db.prepare("SELECT COUNT(*) AS n FROM matches WHERE edition_id = ? AND is_private = 0").get(editionId) as { n: number };
  return { matches_attributed: data.matchCount, matches_total: n };
}

/** Teams that play in at least one analysed match, in the order they first appear. */
export function teamsWithData(db: Db, viewer: Viewer, editionId: string): string[] {
  return [...new Set(visibleEditionData(db, viewer, editionId).teamMatches.map((match) => match.team_id))];
}

export function editionLeaderboard(db: Db, viewer: Viewer, editionId: string, query: LeaderboardQuery): Leaderboard {
  const data = visibleEditionData(db, viewer, editionId);
  return leaderboard(data.teamMatches, query, data.who);
}

export function editionTeamComparison(
  db: Db,
  viewer: Viewer,
  editionId: string,
  query: { team_ids: string[]; skill: ComparedSkill; set_number: number },
): { teams: TeamSkillLine[] } {
  const data = visibleEditionData(db, viewer, editionId);
  return { teams: teamComparison(data.teamMatches, query.team_ids, query.skill, query.set_number) };
}

export type Rating = "pca" | "pps" | "spi";

export function editionRating(db: Db, viewer: Viewer, editionId: string, rating: Rating): { entries: (PcaEntry | PpsEntry | SpiEntry)[] } {
  const data = visibleEditionData(db, viewer, editionId);
  const board = { pca: pcaBoard, pps: ppsBoard, spi: spiBoard }[rating];
  return { entries: board(data.teamMatches, data.who) };
}

export interface EditionMatch {
  id: string;
  date: string | null;
  round: string | null;
  home_team_id: string | null;
  home_team_name: string;
  away_team_id: string | null;
  away_team_name: string;
  /** Sets won, home first, from the primary file; null without one. */
  set_score: ScorePair | null;
}

interface EditionMatchRow extends Omit<EditionMatch, "set_score"> {
  file_id: string | null;
  team_match_status: TeamMatchStatus | null;
}

/** Every fixture of the edition by date, with the sets each side won where a primary file tells. */
export function editionMatches(db: Db, viewer: Viewer, editionId: string): EditionMatch[] {
  requireVisibleEdition(db, viewer, editionId);
  const rows = db
    .prepare(
      `SELECT m.id, m.date, m.round, m.home_team_id, m.home_team_name, m.away_team_id, m.away_team_name,
              f.id AS file_id, f.team_match_status
         FROM matches m LEFT JOIN scout_files f ON f.match_id = m.id AND f.is_primary = 1 AND f.status = 'parsed'
        WHERE m.edition_id = ? AND m.is_private = 0
        ORDER BY m.date IS NULL, m.date, m.id`,
    )
    .all(editionId) as EditionMatchRow[];
  return rows.map(({ file_id, team_match_status, ...match }) => {
    const summary = file_id === null ? null : summarizeScout(db, file_id);
    return { ...match, set_score: summary && fixtureSummary(summary, team_match_status).set_score };
  });
}

import type { Db } from "../db/connection.js";
import type { ActionFilter } from "../scout/filters.js";
import type { Side } from "../scout/model.js";
import { matchStats, type MatchStats } from "../scout/stats.js";
import type { ScoutFileRef } from "./scout-access.js";
import { loadScoutTree, playerNames } from "./scout-queries.js";
import { previewOf } from "./scout-store.js";

/** The statistics of one stored file; teams are named as the file names them, else as scheduled. */
export function fileStats(db: Db, file: ScoutFileRef, filter: ActionFilter): MatchStats {
  const preview = previewOf(file.headerJson);
  const scheduled = db.prepare("SELECT home_team_name, away_team_name FROM matches WHERE id = ?").get(file.matchId) as
    | { home_team_name: string; away_team_name: string }
    | undefined;
  const teamNames: Record<Side, string | null> = {
    home: preview.home_team ?? (scheduled?.home_team_name || null),
    away: preview.away_team ?? (scheduled?.away_team_name || null),
  };
  return matchStats(loadScoutTree(db, file.id), filter, { team_names: teamNames, players: playerNames(db, file.id) });
}

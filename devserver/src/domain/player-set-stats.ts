import type { Db } from "../db/connection.js";
import { playerSetRows, type PlayerSetRow } from "../scout/edition/team-views.js";
import type { Viewer } from "./competitions.js";
import { teamMatchesOf, type TeamScope } from "./team-analytics.js";

export interface PlayerSetStats {
  player_name: string | null;
  role: string;
  rows: PlayerSetRow[];
}

/** A jersey's rows of a team over the edition's analysed matches, one per skill per match. */
export function playerSetStats(db: Db, viewer: Viewer, scope: TeamScope, jersey: number): PlayerSetStats {
  const { data, matches } = teamMatchesOf(db, viewer, scope);
  const { player_name, role } = data.who(scope.team_id, jersey);
  return { player_name, role, rows: playerSetRows(matches, jersey, scope.set_number) };
}

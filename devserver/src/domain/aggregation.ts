import type { Db } from "../db/connection.js";
import { NEEDS_ATTENTION, type TeamMatchStatus } from "./match-records.js";

export interface AggregationResult {
  skipped: boolean;
  rows_written: number;
}

/**
 * Feeds a scout file's touches into edition analytics. A file whose teams do not resolve to the
 * fixture's would credit the wrong teams' players, so it is left out until someone fixes it.
 */
export function aggregateScoutFile(db: Db, scoutFileId: string): AggregationResult {
  const file = db.prepare("SELECT team_match_status FROM scout_files WHERE id = ?").get(scoutFileId) as
    | { team_match_status: TeamMatchStatus | null }
    | undefined;
  if (!file || (file.team_match_status !== null && NEEDS_ATTENTION.includes(file.team_match_status))) {
    return { skipped: true, rows_written: 0 };
  }
  db.prepare("UPDATE scout_files SET aggregated_at = ? WHERE id = ?").run(new Date().toISOString(), scoutFileId);
  const { n } = db.prepare("SELECT COUNT(*) AS n FROM scout_actions WHERE scout_file_id = ?").get(scoutFileId) as { n: number };
  return { skipped: false, rows_written: n };
}

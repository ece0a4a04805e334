import type { Db } from "../db/connection.js";
import type { ScorePair } from "../scout/records.js";

interface FileSets {
  id: string;
  is_primary: number;
  status: string;
  team_match_status: string | null;
}

/** Set scores as the fixture sees them: a file that has home and away crossed is turned round. */
function fixtureScores(db: Db, file: FileSets): ScorePair[] {
  const rows = db
    .prepare("SELECT home_score, away_score FROM scout_sets WHERE scout_file_id = ? ORDER BY set_number")
    .all(file.id) as { home_score: number; away_score: number }[];
  return rows.map((row) => (file.team_match_status === "swapped" ? [row.away_score, row.home_score] : [row.home_score, row.away_score]));
}

const show = (pair: ScorePair) => `${pair[0]}-${pair[1]}`;

/** Null when the two agree, else what a person should look at first. */
export function disagreement(file: ScorePair[], primary: ScorePair[]): string | null {
  if (file.length !== primary.length) {
    return `${file.length} sets in this file, ${primary.length} in the primary file`;
  }
  const index = file.findIndex((pair, i) => pair[0] !== primary[i]![0] || pair[1] !== primary[i]![1]);
  if (index === -1) return null;
  return `Set ${index + 1} is ${show(file[index]!)} in this file, ${show(primary[index]!)} in the primary file`;
}

/** Marks every parsed file of a match that tells a different story from its primary file. */
export function refreshAgreement(db: Db, matchId: string): void {
  const files = db
    .prepare("SELECT id, is_primary, status, team_match_status FROM scout_files WHERE match_id = ?")
    .all(matchId) as FileSets[];
  const primary = files.find((file) => file.is_primary === 1 && file.status === "parsed");
  const primaryScores = primary ? fixtureScores(db, primary) : [];
  const update = db.prepare("UPDATE scout_files SET agrees_with_primary = ?, disagreement_note = ? WHERE id = ?");
  for (const file of files) {
    const note = primary && file !== primary && file.status === "parsed" ? disagreement(fixtureScores(db, file), primaryScores) : null;
    update.run(note === null ? 1 : 0, note, file.id);
  }
}

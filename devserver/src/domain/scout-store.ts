import { randomUUID } from "node:crypto";
import type { Db } from "../db/connection.js";
import type { ParsedScout } from "../scout/model.js";
import { abbreviationOf, readHeader } from "../scout/header.js";
import type { ScorePair, ScoutPreview, ScoutSummary } from "../scout/records.js";
import { setFigures } from "../scout/set-figures.js";

const pad = (score: number) => String(score).padStart(2, "0");

/**
 * Saves a parsed file's sets, rallies, touches and players under its scout_files row, replacing
 * what an earlier parse of the same file left. Alignment offsets people already set survive a
 * re-parse, set by set.
 */
export function storeParsedScout(db: Db, scoutFileId: string, parsed: ParsedScout): void {
  const insertSet = db.prepare(
    `INSERT INTO scout_sets (id, scout_file_id, set_number, video_sync_offset, home_score, away_score, partials_json, duration_minutes)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
  );
  const insertPoint = db.prepare(
    `INSERT INTO scout_points (id, set_id, point_index, point, serving_team, rally_winner, rotation_json, timeouts_json,
                               substitutions_json, lineup_updates_json, home_lineup_json, away_lineup_json, local_timestamp, video_seconds)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  );
  const insertAction = db.prepare(
    `INSERT INTO scout_actions (id, point_id, set_id, scout_file_id, action_index, parser_id, code, team, player_number, skill,
                                skill_type, result_action, phase, details_json, local_timestamp, video_seconds)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  );
  const insertPlayer = db.prepare(
    `INSERT OR IGNORE INTO scout_players (scout_file_id, team, number, first_name, last_name, special_role)
     VALUES (?, ?, ?, ?, ?, ?)`,
  );

  db.transaction(() => {
    const offsets = new Map(
      (
        db.prepare("SELECT set_number, video_sync_offset FROM scout_sets WHERE scout_file_id = ?").all(scoutFileId) as {
          set_number: number;
          video_sync_offset: number;
        }[]
      ).map((row) => [row.set_number, row.video_sync_offset]),
    );
    db.prepare("DELETE FROM scout_sets WHERE scout_file_id = ?").run(scoutFileId);
    db.prepare("DELETE FROM scout_players WHERE scout_file_id = ?").run(scoutFileId);

    for (const set of setFigures(parsed)) {
      const setId = randomUUID();
      insertSet.run(
        setId,
        scoutFileId,
        set.set_number,
        offsets.get(set.set_number) ?? 0,
        set.score[0],
        set.score[1],
        JSON.stringify(set.partials),
        set.duration_minutes,
      );
      for (const point of set.points) {
        const pointId = randomUUID();
        insertPoint.run(
          pointId,
          setId,
          point.point_index,
          `${pad(point.home_score)}:${pad(point.away_score)}`,
          point.serving_team,
          point.rally_winner,
          JSON.stringify(point.rotation),
          JSON.stringify(point.timeouts),
          JSON.stringify(point.substitutions),
          JSON.stringify(point.lineup_updates),
          JSON.stringify(point.home_lineup),
          JSON.stringify(point.away_lineup),
          point.local_timestamp,
          point.video_seconds,
        );
        for (const action of point.actions) {
          insertAction.run(
            randomUUID(),
            pointId,
            setId,
            scoutFileId,
            action.action_index,
            action.parser_id,
            action.code,
            action.team,
            action.player_number,
            action.skill,
            action.skill_type,
            action.result_action,
            action.phase,
            JSON.stringify(action.details),
            action.local_timestamp,
            action.video_seconds,
          );
        }
      }
    }
    for (const player of parsed.players) {
      insertPlayer.run(scoutFileId, player.team, player.number, player.first_name, player.last_name, player.special_role);
    }
  })();
}

interface SummaryFileRow {
  header_json: string | null;
  scout_home_name: string | null;
  scout_away_name: string | null;
  home_team_abbr: string | null;
  away_team_abbr: string | null;
}

interface SummarySetRow {
  set_number: number;
  home_score: number;
  away_score: number;
  partials_json: string;
  duration_minutes: number | null;
}

function readPartials(json: string): ScorePair[] {
  try {
    const value: unknown = JSON.parse(json);
    if (!Array.isArray(value)) return [];
    return value.filter(
      (pair): pair is ScorePair =>
        Array.isArray(pair) && pair.length === 2 && typeof pair[0] === "number" && typeof pair[1] === "number",
    );
  } catch {
    return [];
  }
}

/** Sets won and the per-set scores of a stored file, or null when the file holds no set. */
export function summarizeScout(db: Db, scoutFileId: string): ScoutSummary | null {
  const file = db
    .prepare("SELECT header_json, scout_home_name, scout_away_name, home_team_abbr, away_team_abbr FROM scout_files WHERE id = ?")
    .get(scoutFileId) as SummaryFileRow | undefined;
  if (!file) return null;
  const sets = db
    .prepare(
      `SELECT set_number, home_score, away_score, partials_json, duration_minutes
         FROM scout_sets WHERE scout_file_id = ? ORDER BY set_number`,
    )
    .all(scoutFileId) as SummarySetRow[];
  if (sets.length === 0) return null;

  const setScore: ScorePair = [0, 0];
  for (const set of sets) {
    if (set.home_score > set.away_score) setScore[0]++;
    else if (set.away_score > set.home_score) setScore[1]++;
  }
  const preview = previewOf(file.header_json);
  const home = preview.home_team ?? file.scout_home_name;
  const away = preview.away_team ?? file.scout_away_name;
  return {
    set_score: setScore,
    sets: sets.map((set) => ({
      set_number: set.set_number,
      score: [set.home_score, set.away_score],
      partials: readPartials(set.partials_json),
      duration_minutes: set.duration_minutes,
    })),
    home_team: home,
    away_team: away,
    home_team_name: home,
    away_team_name: away,
    home_team_abbr: file.home_team_abbr ?? preview.home_team_abbr ?? (home ? abbreviationOf("", home) : null),
    away_team_abbr: file.away_team_abbr ?? preview.away_team_abbr ?? (away ? abbreviationOf("", away) : null),
  };
}

/** The header facts of a stored file, from its saved header; missing or unreadable parts are null. */
export function previewOf(headerJson: string | null): ScoutPreview {
  const header = readHeader(headerJson);
  return {
    home_team: header.home.name,
    away_team: header.away.name,
    home_team_abbr: header.home.name ? abbreviationOf(header.home.code ?? "", header.home.name) : null,
    away_team_abbr: header.away.name ? abbreviationOf(header.away.code ?? "", header.away.name) : null,
    competition: header.competition,
    venue: header.venue,
    referees: header.referees,
    match_date: header.match_date,
  };
}

import type { Db } from "../db/connection.js";
import type { ActionDetails, Evaluation, Phase, Side, Skill, SkillType } from "../scout/model.js";
import type { PointRotation, ScoutActionRecord, ScoutPointRecord, ScoutSetRecord, ScoutSetTree } from "../scout/records.js";

interface SetRow {
  id: string;
  set_number: number;
  video_sync_offset: number;
  home_score: number;
  away_score: number;
  duration_minutes: number | null;
}

interface PointRow {
  id: string;
  set_id: string;
  set_number: number;
  point_index: number;
  point: string;
  serving_team: Side;
  rally_winner: Side;
  rotation_json: string;
  timeouts_json: string;
  substitutions_json: string;
  lineup_updates_json: string;
  home_lineup_json: string;
  away_lineup_json: string;
  local_timestamp: string;
  video_seconds: number | null;
}

interface ActionRow {
  id: string;
  point_id: string;
  set_id: string;
  set_number: number;
  point_index: number;
  action_index: number;
  parser_id: string;
  code: string;
  team: Side;
  player_number: number;
  skill: Skill;
  skill_type: SkillType;
  result_action: Evaluation;
  phase: Phase;
  details_json: string;
  local_timestamp: string;
  video_seconds: number | null;
}

const SET_COLUMNS = "id, set_number, video_sync_offset, home_score, away_score, duration_minutes";

const POINT_SELECT = `
  SELECT p.id, p.set_id, s.set_number, p.point_index, p.point, p.serving_team, p.rally_winner, p.rotation_json,
         p.timeouts_json, p.substitutions_json, p.lineup_updates_json, p.home_lineup_json, p.away_lineup_json,
         p.local_timestamp, p.video_seconds
    FROM scout_points p JOIN scout_sets s ON s.id = p.set_id`;

const ACTION_SELECT = `
  SELECT a.id, a.point_id, a.set_id, s.set_number, p.point_index, a.action_index, a.parser_id, a.code, a.team,
         a.player_number, a.skill, a.skill_type, a.result_action, a.phase, a.details_json, a.local_timestamp, a.video_seconds
    FROM scout_actions a
    JOIN scout_points p ON p.id = a.point_id
    JOIN scout_sets s ON s.id = a.set_id`;

const ACTION_ORDER = "ORDER BY s.set_number, p.point_index, a.action_index";

function toSet(row: SetRow): ScoutSetRecord {
  return { ...row };
}

function toPoint(row: PointRow): ScoutPointRecord {
  return {
    id: row.id,
    set_id: row.set_id,
    set_number: row.set_number,
    point: row.point,
    point_index: row.point_index,
    serving_team: row.serving_team,
    rally_winner: row.rally_winner,
    rotation: JSON.parse(row.rotation_json) as PointRotation,
    timeouts: JSON.parse(row.timeouts_json) as ScoutPointRecord["timeouts"],
    substitutions: JSON.parse(row.substitutions_json) as ScoutPointRecord["substitutions"],
    lineup_updates: JSON.parse(row.lineup_updates_json) as ScoutPointRecord["lineup_updates"],
    home_lineup: JSON.parse(row.home_lineup_json) as number[],
    away_lineup: JSON.parse(row.away_lineup_json) as number[],
    local_timestamp: row.local_timestamp,
    video_seconds: row.video_seconds,
  };
}

function toAction(row: ActionRow): ScoutActionRecord {
  return {
    id: row.id,
    point_id: row.point_id,
    point: { set_id: row.set_id, set_number: row.set_number, point_index: row.point_index },
    code: row.code,
    team: row.team,
    player_number: row.player_number,
    skill: row.skill,
    skill_type: row.skill_type,
    result_action: row.result_action,
    phase: row.phase,
    details: JSON.parse(row.details_json) as ActionDetails,
    local_timestamp: row.local_timestamp,
    video_seconds: row.video_seconds,
    parser_id: row.parser_id,
    action_index: row.action_index,
  };
}

export function listSets(db: Db, scoutFileId: string): ScoutSetRecord[] {
  const rows = db
    .prepare(`SELECT ${SET_COLUMNS} FROM scout_sets WHERE scout_file_id = ? ORDER BY set_number`)
    .all(scoutFileId) as SetRow[];
  return rows.map(toSet);
}

export function getSet(db: Db, setId: string): ScoutSetRecord | undefined {
  const row = db.prepare(`SELECT ${SET_COLUMNS} FROM scout_sets WHERE id = ?`).get(setId) as SetRow | undefined;
  return row && toSet(row);
}

export function listPoints(db: Db, setId: string): ScoutPointRecord[] {
  return (db.prepare(`${POINT_SELECT} WHERE p.set_id = ? ORDER BY p.point_index`).all(setId) as PointRow[]).map(toPoint);
}

export function listActionsOfPoint(db: Db, pointId: string): ScoutActionRecord[] {
  return (db.prepare(`${ACTION_SELECT} WHERE a.point_id = ? ${ACTION_ORDER}`).all(pointId) as ActionRow[]).map(toAction);
}

export function listActionsOfSet(db: Db, setId: string): ScoutActionRecord[] {
  return (db.prepare(`${ACTION_SELECT} WHERE a.set_id = ? ${ACTION_ORDER}`).all(setId) as ActionRow[]).map(toAction);
}

/** Every set of a file with its rallies and their touches, all in playing order. */
export function loadScoutTree(db: Db, scoutFileId: string): ScoutSetTree[] {
  const points = (
    db.prepare(`${POINT_SELECT} WHERE s.scout_file_id = ? ORDER BY s.set_number, p.point_index`).all(scoutFileId) as PointRow[]
  ).map((row) => ({ ...toPoint(row), actions: [] as ScoutActionRecord[] }));
  const byId = new Map(points.map((point) => [point.id, point]));
  for (const row of db.prepare(`${ACTION_SELECT} WHERE a.scout_file_id = ? ${ACTION_ORDER}`).all(scoutFileId) as ActionRow[]) {
    byId.get(row.point_id)?.actions.push(toAction(row));
  }
  return listSets(db, scoutFileId).map((set) => ({ ...set, points: points.filter((point) => point.set_id === set.id) }));
}

/** Jersey → "First Last" per side, from the file's player list. */
export function playerNames(db: Db, scoutFileId: string): Record<Side, Map<number, string>> {
  const names: Record<Side, Map<number, string>> = { home: new Map(), away: new Map() };
  const rows = db
    .prepare("SELECT team, number, first_name, last_name FROM scout_players WHERE scout_file_id = ?")
    .all(scoutFileId) as { team: Side; number: number; first_name: string; last_name: string }[];
  for (const row of rows) {
    const name = `${row.first_name} ${row.last_name}`.trim();
    if (name) names[row.team].set(row.number, name);
  }
  return names;
}

export function setVideoSyncOffset(db: Db, setId: string, seconds: number): void {
  db.prepare("UPDATE scout_sets SET video_sync_offset = ? WHERE id = ?").run(seconds, setId);
}

/** The scouted-data records as the scout endpoints answer them. */
import type { ActionDetails, Evaluation, Phase, Side, Skill, SkillType } from "./model.js";

/** Home first. */
export type ScorePair = [number, number];

export interface PointRotation {
  home_setter_number: number | null;
  home_setter_zone: number | null;
  away_setter_number: number | null;
  away_setter_zone: number | null;
}

export interface ScoutActionRecord {
  id: string;
  point_id: string;
  point: { set_id: string; set_number: number; point_index: number };
  code: string;
  team: Side;
  player_number: number;
  skill: Skill;
  skill_type: SkillType;
  result_action: Evaluation;
  phase: Phase;
  details: ActionDetails;
  local_timestamp: string;
  video_seconds: number | null;
  parser_id: string;
  action_index: number;
}

export interface ScoutPointRecord {
  id: string;
  set_id: string;
  set_number: number;
  /** Score after the rally, "HH:AA". */
  point: string;
  point_index: number;
  serving_team: Side;
  rally_winner: Side;
  rotation: PointRotation;
  timeouts: { team: Side; local_timestamp: string }[];
  substitutions: { team: Side; sub_out: number; sub_in: number; local_timestamp: string }[];
  lineup_updates: { local_timestamp: string; video_offset_seconds: number | null }[];
  /** Jerseys in zones 1–6. */
  home_lineup: number[];
  away_lineup: number[];
  local_timestamp: string;
  video_seconds: number | null;
  actions?: ScoutActionRecord[];
}

export interface ScoutSetRecord {
  id: string;
  set_number: number;
  video_sync_offset: number;
  home_score: number;
  away_score: number;
  duration_minutes: number | null;
  points?: ScoutPointRecord[];
}

/** A set with every rally and every touch, the input of all computed figures. */
export interface ScoutSetTree extends ScoutSetRecord {
  points: (ScoutPointRecord & { actions: ScoutActionRecord[] })[];
}

export interface ScoutSummary {
  set_score: ScorePair;
  sets: { set_number: number; score: ScorePair; partials: ScorePair[]; duration_minutes: number | null }[];
  home_team: string | null;
  away_team: string | null;
  home_team_name: string | null;
  away_team_name: string | null;
  home_team_abbr: string | null;
  away_team_abbr: string | null;
}

export interface ScoutPreview {
  home_team: string | null;
  away_team: string | null;
  home_team_abbr: string | null;
  away_team_abbr: string | null;
  competition: string | null;
  venue: string | null;
  referees: string | null;
  /** "YYYY-MM-DD". */
  match_date: string | null;
}

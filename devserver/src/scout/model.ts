/**
 * What a DataVolley scout file holds once parsed: the header, the sets with their rallies, and the
 * touches of each rally. The parser produces it, the generator's files round-trip through it, and
 * the scout store saves it into the database from which the scout endpoints answer.
 */

export type Side = "home" | "away";

export type Skill = "service" | "reception" | "set" | "attack" | "block" | "dig" | "freeball";
export type SkillType = "high" | "medium" | "quick" | "tense" | "super" | "fast" | "other";
export type Evaluation = "double-plus" | "plus" | "exclamation" | "minus" | "slash" | "double-minus";
/** H hard, M medium, S soft, T tip, O other. */
export type HitType = "H" | "M" | "S" | "T" | "O";
/** SO: the acting team received serve in this rally; BP: it served. */
export type Phase = "SO" | "BP";
/**
 * How a file marks where attacks end: in court zones, or in cones (the attack's direction, counted
 * from the attacker's start zone). Other touches always end in zones.
 */
export type AttackEndPoints = "zones" | "cones";

/** A line the parser could not use; the rest of the file is still read. Lines count from 1. */
export interface ParseIssue {
  line: number;
  message: string;
  /** The offending line as read, for the upload report. */
  text: string;
}

export interface ScoutTeam {
  /** The scouting program's team code (first field of the [3TEAMS] line). */
  code: string;
  name: string;
  coach: string | null;
  assistant: string | null;
}

export interface ScoutHeader {
  /** "YYYY-MM-DD", or null when the file's date does not read. */
  match_date: string | null;
  /** "HH:MM:SS", or null. */
  match_time: string | null;
  season: string | null;
  competition: string | null;
  phase: string | null;
  home: ScoutTeam;
  away: ScoutTeam;
  referees: string | null;
  city: string | null;
  venue: string | null;
  /** The scout's name, else the licence holder of the program that wrote the file. */
  scouted_by: string | null;
  attack_end_points: AttackEndPoints;
  generator: { name: string | null; day: string | null };
  last_change: { name: string | null; day: string | null };
}

export interface ScoutPlayer {
  team: Side;
  number: number;
  last_name: string;
  first_name: string;
  /** "L" for a libero, else null. */
  special_role: string | null;
  /** Starting zone (1–6) per set, "*" for a substitute who entered, null when not on court. */
  starting_zones: (string | null)[];
  external_id: string | null;
}

export interface AttackCombination {
  code: string;
  /** Zone the ball is attacked from. */
  zone: number | null;
  /** L, R or C: the attacker's side of the setter. */
  side: string | null;
  tempo: SkillType | null;
  description: string;
}

export interface SetterCall {
  code: string;
  description: string;
}

export interface ScoutSetSummary {
  set_number: number;
  /** Whether the set was played (false for a fifth set that was not needed). */
  played: boolean;
  /** Intermediate scores in file order (technical time-outs), home/away. */
  partials: [number, number][];
  /** Final score home/away, when the file states it. */
  score: [number, number] | null;
  duration_minutes: number | null;
}

export interface ActionDetails {
  /** Court zones 1–9, null when not scouted. */
  from_zone: number | null;
  /** Null for the attacks of a file that marks them with cones. */
  to_zone: number | null;
  /** Cone 1–8 where an attack ends, in files that mark attacks with cones; null otherwise. */
  to_cone: number | null;
  /** Subzone A–D of the end zone. */
  subzone: string | null;
  /** 0–3, null when not scouted or for a hole block. */
  num_blockers: number | null;
  /** The block had a hole in it: blockers were there, but how many is not told. */
  hole_block: boolean;
  /** Two-character attack combination code (attacks), e.g. "X5". */
  attack_combination: string | null;
  /** Setter call code (sets), e.g. "K1". */
  setter_call: string | null;
  /** Set type of a set touch: F front, B back, C centre, P pipe, S setter (DataVolley's target). */
  set_type: string | null;
  hit_type: HitType | null;
}

export interface ParsedAction {
  /** Line number in the file. */
  line: number;
  /** The scout code as written (first field of the line). */
  code: string;
  team: Side;
  player_number: number;
  skill: Skill;
  skill_type: SkillType;
  result_action: Evaluation;
  phase: Phase;
  details: ActionDetails;
  /** Scout clock "HH.MM.SS" as written, or "" when missing. */
  local_timestamp: string;
  /** Position in the video in seconds, when the file has it. */
  video_seconds: number | null;
  /** Position within its rally from 0 (the serve). */
  action_index: number;
  /** Running number of the touch across the whole file, as digits. */
  parser_id: string;
}

export interface ParsedPoint {
  set_number: number;
  /** Order within the set, from 0. */
  point_index: number;
  /** Score after the rally. */
  home_score: number;
  away_score: number;
  serving_team: Side;
  rally_winner: Side;
  rotation: {
    home_setter_number: number | null;
    home_setter_zone: number | null;
    away_setter_number: number | null;
    away_setter_zone: number | null;
  };
  /** Jerseys on court in zones 1–6 when the rally was played. */
  home_lineup: number[];
  away_lineup: number[];
  timeouts: { team: Side; local_timestamp: string }[];
  substitutions: { team: Side; sub_out: number; sub_in: number; local_timestamp: string }[];
  lineup_updates: { local_timestamp: string; video_offset_seconds: number | null }[];
  /** Scout clock time of the rally (its first touch, else the point line). */
  local_timestamp: string;
  video_seconds: number | null;
  actions: ParsedAction[];
}

export interface ParsedScout {
  /** The text encoding the file was read with, e.g. "windows-1252", "utf-8". */
  encoding: string;
  header: ScoutHeader;
  players: ScoutPlayer[];
  attack_combinations: AttackCombination[];
  setter_calls: SetterCall[];
  set_summaries: ScoutSetSummary[];
  /** Video file names from [3VIDEO]. */
  video_files: string[];
  /** Rallies in file order; each carries its set number. */
  points: ParsedPoint[];
  issues: ParseIssue[];
}

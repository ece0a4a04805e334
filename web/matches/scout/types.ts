/** Scouted sets, points and actions as the back end parses them from a scout file (wire keys). */

/** Whether a match's scout data can be analysed: none is "missing", a fresh upload "processing". */
export type JsonStatus = 'available' | 'processing' | 'missing';

export type ScorePair = [number, number];

/** A summary may arrive partial (a file still being parsed, an older back end): every part may be missing. */
export interface ScoutSummarySet {
  set_number?: number | null;
  score?: ScorePair | null;
  partials?: ScorePair[] | null;
  duration_minutes?: number | null;
}

export interface ScoutSummary {
  set_score?: ScorePair | null;
  sets?: ScoutSummarySet[] | null;
  home_team?: string;
  away_team?: string;
  home_team_name?: string;
  away_team_name?: string;
  home_team_abbr?: string;
  away_team_abbr?: string;
}

export interface ScoutPreview {
  home_team?: string | null;
  away_team?: string | null;
  home_team_abbr?: string | null;
  away_team_abbr?: string | null;
  competition?: string | null;
  venue?: string | null;
  referees?: string | null;
  match_date?: string | null;
}


export type Side = 'home' | 'away';

export interface PointRotation {
  home_setter_number?: number | null;
  /** Court zone 1–6. */
  home_setter_zone?: number | null;
  away_setter_number?: number | null;
  away_setter_zone?: number | null;
}

export interface Timeout {
  team: Side;
  local_timestamp: string;
}

export interface Substitution {
  team: Side;
  /** Jersey numbers. */
  sub_out: number;
  sub_in: number;
  local_timestamp: string;
}

/** An alignment anchor the scout recorded between scout clock and video. */
export interface LineupUpdate {
  local_timestamp: string;
  video_offset_seconds: number | null;
}

export type SkillName = 'service' | 'reception' | 'set' | 'attack' | 'block' | 'dig' | 'freeball';
export type SkillType = 'high' | 'medium' | 'quick' | 'tense' | 'super' | 'fast' | 'other';
export type ResultAction = 'double-plus' | 'plus' | 'exclamation' | 'minus' | 'slash' | 'double-minus';
/** Side-out: the acting team received serve in this rally; break-point: it served. */
export type Phase = 'SO' | 'BP';
export type HitType = 'H' | 'M' | 'S' | 'T' | 'O';

export interface ActionDetails {
  /** Court zones 1–9. */
  from_zone?: number | null;
  to_zone?: number | null;
  /** Cone files end an attack in a cone (1–8) instead of a zone; `to_zone` is then null. */
  to_cone?: number | null;
  /** 0–3; null for a hole in the block. */
  num_blockers?: number | null;
  /** The attack went through a hole in the block. */
  hole_block?: boolean | null;
  setter_call?: string | null;
  set_type?: string | null;
  hit_type?: HitType | string | null;
}

/** One touch. Free text fields are typed loosely: scout files spell them many ways. */
export interface ScoutAction {
  id: string;
  point_id: string;
  point: { set_id: string; [field: string]: unknown };
  team: Side;
  player_number: number;
  skill: SkillName | string;
  skill_type?: SkillType | string | null;
  result_action?: ResultAction | string | null;
  phase?: Phase | string | null;
  details?: ActionDetails | null;
  local_timestamp: string;
  /** Digits: the back-end parser's order number. */
  parser_id?: string | null;
  /** Position within the rally, 0 being the serve. */
  action_index: number;
}

/** An action with the short notation printed on action rows. */
export interface DecoratedAction extends ScoutAction {
  _result_action_abbr: string;
  _skill_abbr: string;
  _skill_type_abbr: string;
  _hit_type_label: string;
}

/** One rally. */
export interface ScoutPoint<A extends ScoutAction = ScoutAction> {
  id: string;
  /** Score after the rally: "home:away", possibly behind marker characters. */
  point: string;
  point_index: number;
  serving_team: Side;
  /** Won the rally, and serves next. */
  rally_winner: Side;
  rotation?: PointRotation | null;
  timeouts?: Timeout[];
  substitutions?: Substitution[];
  lineup_updates?: LineupUpdate[];
  local_timestamp: string;
  actions?: A[];
}

export interface ScoutSet<A extends ScoutAction = ScoutAction> {
  id: string;
  /** 1–5. */
  set_number: number;
  /** Seconds: the set's stored alignment between scout clock and video. */
  video_sync_offset: number;
  /** Sent, with their actions, when the sets of a specific scout file are asked for. */
  points?: ScoutPoint<A>[];
}

export type SequenceKind = 'serve-sequence' | 'reception-sequence' | 'attack-sequence' | 'setter-sequence';

export interface SequenceCumulative {
  total: number;
  /** Fractions, not percents. */
  efficiency: number;
  ace_pct: number;
  positive_pct: number;
  kill_pct: number;
}

/** Running statistics of the acting player through one action. */
export interface SequenceEntry {
  action_id: string;
  cumulative: SequenceCumulative;
  /** Result symbols of the player's latest touches of that skill, oldest first. */
  last_results: string[];
  trend_arrow: 'up' | 'down' | '';
  /** Serves only: 1 for the first serve of a service streak, 2 for the second, … */
  sequence_position?: number;
}

export interface AttackEfficiency {
  /** Reception attack. */
  ra: number;
  /** Transition attack. */
  t: number;
}

/** Both teams' running attack efficiencies through one point. */
export interface AttackChartEntry {
  point_id: string;
  home: AttackEfficiency;
  away: AttackEfficiency;
}

export interface SituationRecord {
  total: number;
  efficiency: number;
}

/** Percent values except the counts. */
export interface SkillRecord {
  total: number;
  points: number;
  errors: number;
  blocked: number;
  penalties: number;
  success_rate: number;
  efficiency: number;
  error_rate: number;
  blocked_rate: number;
  penalties_rate: number;
  /** Keyed by result symbol ("#", "+", "!", "-", "/", "=") and by RA, TSO, TBP, RA-double-plus. */
  situations?: Record<string, SituationRecord>;
  /** Keyed by zone 1–6. */
  zones?: Record<string, SkillRecord>;
}

export type StatisticsSkill = 'attack' | 'service' | 'reception' | 'block' | 'dig' | 'set' | 'free-ball';

export interface RotationRecord {
  sideout_rate: number;
  breakpoint_rate: number;
  point_diff: number;
}

export interface TeamStatistics {
  team_name: string;
  /** Percent. */
  sideout_rate: number;
  breakpoint_rate: number;
  /** Keyed by zone 1–6. */
  rotations?: Record<string, RotationRecord>;
  // The three team panels read these as they come.
  starting_lineup?: unknown;
  situations?: unknown;
  attack_zones?: unknown;
  /** A missing skill counts as all zeros. */
  skills?: Partial<Record<StatisticsSkill, SkillRecord>>;
}

export interface MatchStatistics {
  home: TeamStatistics;
  away: TeamStatistics;
  /** Keyed by set number. */
  sets?: Record<string, { home: TeamStatistics; away: TeamStatistics }>;
}

/** Fields of the action search; absent fields do not filter. */
export interface ActionSearchFilter {
  team?: Side;
  skills?: string[];
  phase?: Phase;
  num_blockers?: number;
  home_setter_zones?: number[];
  away_setter_zones?: number[];
  player_numbers?: number[];
  /** Attack combination code, e.g. "X1". */
  attack_type?: string;
}

export type RotationConditionType = 'setter_zone' | 'setter_player' | 'player_in_zone';

/** A court rotation state the rally must be in. */
export interface RotationCondition {
  team: Side;
  type: RotationConditionType;
  /** 0 = not chosen. */
  player_num: number;
  /** 0 = not chosen; otherwise 1–6. */
  zone: number;
}

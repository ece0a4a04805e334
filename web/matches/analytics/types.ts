/** Records of the analytics answers (wire keys, snake case). */

/** The skills a player's statistics rows are kept for; the attack kinds split attacks by phase. */
export type PlayerStatsSkill = 'serve' | 'reception' | 'attack' | 'attack_ra' | 'attack_ta' | 'block' | 'set';

/** One skill of one player, in one set or (set 0) the whole match. Rates are fractions. */
export interface PlayerStatsRow {
  match_id: string;
  /** 0 stands for the whole match. */
  set_number: number;
  skill: PlayerStatsSkill | string;
  total: number;
  positives: number;
  errors: number;
  error_pct: number;
  positive_pct: number;
  /** Serve rows. */
  aces?: number | null;
  /** Attack rows: kills; block rows: kill blocks. */
  kills?: number | null;
  /** Attack rows: attacks the opponent blocked. */
  blocks?: number | null;
}

/** A player's statistics in one match, with the three scores when the player has cleared their gates. */
export interface MatchPlayerStats {
  player_number: number;
  team_id: string;
  /** Court role: setter, libero, OH, MB, OPP or field. */
  role?: string | null;
  pca?: number | null;
  pps?: number | null;
  spi?: number | null;
  rows: PlayerStatsRow[];
}

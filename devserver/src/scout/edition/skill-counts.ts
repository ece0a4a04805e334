import type { PlayerSkill, PlayerSkillRow } from "../player-stats/skill-rows.js";
import { ratio, rounded } from "../skill-tally.js";

/** Sums of a player's (or a team's) skill rows. */
export interface SkillCounts {
  total: number;
  positives: number;
  errors: number;
  kills: number;
  aces: number;
  blocks: number;
}

export const emptyCounts = (): SkillCounts => ({ total: 0, positives: 0, errors: 0, kills: 0, aces: 0, blocks: 0 });

export function addRow(counts: SkillCounts, row: PlayerSkillRow): void {
  counts.total += row.total;
  counts.positives += row.positives;
  counts.errors += row.errors;
  counts.kills += row.kills ?? 0;
  counts.aces += row.aces ?? 0;
  counts.blocks += row.blocks ?? 0;
}

export const isAttackSkill = (skill: PlayerSkill) => skill === "attack" || skill === "attack_ra" || skill === "attack_ta";

/**
 * The net points behind a skill's efficiency, the same formulas the clients use on the same rows:
 * attacks lose for errors and blocked balls, serves count aces on top of good serves, blocks rate
 * their kills, everything else good touches less errors.
 */
export function netOf(skill: PlayerSkill, counts: SkillCounts): number {
  if (skill === "serve") return counts.aces + counts.positives - counts.errors;
  if (isAttackSkill(skill)) return counts.kills - counts.errors - counts.blocks;
  if (skill === "block") return counts.kills - counts.errors;
  return counts.positives - counts.errors;
}

export const efficiencyOf = (skill: PlayerSkill, counts: SkillCounts) => ratio(netOf(skill, counts), counts.total);

/** Shares on the wire: four decimals, enough for a percent with one decimal. */
export const share = (part: number, total: number) => rounded(ratio(part, total), 4);

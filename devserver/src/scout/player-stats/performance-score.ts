import type { PlayerSkill, PlayerSkillRow } from "./skill-rows.js";

/** How much each skill's efficiency weighs in the blend; sets are counted as touches but not rated. */
const WEIGHTS: Partial<Record<PlayerSkill, number>> = { attack: 0.5, serve: 0.2, reception: 0.15, block: 0.15 };
/** The touches a score rests on: the five main skills, so an attack is not counted again by its phase. */
const COUNTED: readonly PlayerSkill[] = ["serve", "reception", "attack", "block", "set"];
/** Fewer touches than this say too little about a player to rate. */
const SAMPLE_GATE = 8;

const ratio = (part: number, total: number) => (total === 0 ? 0 : part / total);

/** Net result per touch from −1 to 1, by the skill's own formula; blocks rate their kills. */
function efficiencyOf(row: PlayerSkillRow): number {
  switch (row.skill) {
    case "serve":
      return ratio((row.aces ?? 0) + row.positives - row.errors, row.total);
    case "attack":
    case "attack_ra":
    case "attack_ta":
      return ratio((row.kills ?? 0) - row.errors - (row.blocks ?? 0), row.total);
    case "block":
      return ratio((row.kills ?? 0) - row.errors, row.total);
    default:
      return ratio(row.positives - row.errors, row.total);
  }
}

/**
 * One 0–100 rating from a player's whole-match rows: the weighted mean of the rated skills the
 * player touched, moved from −1…1 onto 0–100, with one decimal; undefined below the sample gate or
 * without a rated skill.
 */
export function performanceScore(wholeMatchRows: PlayerSkillRow[]): number | undefined {
  const touches = wholeMatchRows.filter((row) => COUNTED.includes(row.skill)).reduce((sum, row) => sum + row.total, 0);
  if (touches < SAMPLE_GATE) return undefined;
  let weighted = 0;
  let weights = 0;
  for (const row of wholeMatchRows) {
    const weight = WEIGHTS[row.skill];
    if (weight === undefined || row.total === 0) continue;
    weighted += weight * efficiencyOf(row);
    weights += weight;
  }
  if (weights === 0) return undefined;
  const score = Math.min(100, Math.max(0, ((weighted / weights + 1) / 2) * 100));
  return Math.round(score * 10) / 10;
}

import type { Evaluation, Side } from "../model.js";
import type { ScoutActionRecord } from "../records.js";

/** The skills a player's rows are kept for; attacks are split again by the rally phase they came in. */
export type PlayerSkill = "serve" | "reception" | "attack" | "attack_ra" | "attack_ta" | "block" | "set";
export const PLAYER_SKILLS: readonly PlayerSkill[] = ["serve", "reception", "attack", "attack_ra", "attack_ta", "block", "set"];

/** One player's touches of one skill, over the whole match (set 0) or one set. */
export interface PlayerSkillRow {
  match_id: string;
  set_number: number;
  skill: PlayerSkill;
  total: number;
  positives: number;
  errors: number;
  /** Fractions of `total`. */
  error_pct: number;
  positive_pct: number;
  aces?: number;
  kills?: number;
  blocks?: number;
}

/**
 * Which results count for what, per skill; `counted` names the extra counts the row carries. An
 * attack's or a block's positives are its kills, so its positive share is its kill share.
 */
interface Grading {
  positives: readonly Evaluation[];
  errors: readonly Evaluation[];
  /** Aces, kills or times blocked, with the results that make them. */
  counted?: { key: "aces" | "kills" | "blocks"; on: readonly Evaluation[] }[];
}

const ATTACK: Grading = {
  positives: ["double-plus"],
  errors: ["double-minus"],
  counted: [
    { key: "kills", on: ["double-plus"] },
    { key: "blocks", on: ["slash"] },
  ],
};

// A serve that forces an overpass ("/") is a good serve; a reception graded "/" went straight over.
const GRADING: Record<PlayerSkill, Grading> = {
  serve: {
    positives: ["double-plus", "plus", "slash"],
    errors: ["double-minus"],
    counted: [{ key: "aces", on: ["double-plus"] }],
  },
  reception: { positives: ["double-plus", "plus"], errors: ["double-minus", "slash"] },
  attack: ATTACK,
  attack_ra: ATTACK,
  attack_ta: ATTACK,
  block: {
    positives: ["double-plus"],
    errors: ["double-minus", "slash"],
    counted: [{ key: "kills", on: ["double-plus"] }],
    },
  set: { positives: ["double-plus", "plus"], errors: ["double-minus"] },
};

/** The rows a touch feeds: an attack counts as an attack and as a reception or transition attack. */
export function rowSkillsOf(action: ScoutActionRecord): PlayerSkill[] {
  switch (action.skill) {
    case "service":
      return ["serve"];
    case "reception":
      return ["reception"];
    case "attack":
      return ["attack", action.phase === "SO" ? "attack_ra" : "attack_ta"];
    case "block":
      return ["block"];
    case "set":
      return ["set"];
    default:
      return [];
  }
}

/** Jersey and side together name a player; the same number plays on both sides. */
export const playerKey = (side: Side, jersey: number) => `${side}:${jersey}`;

/** One row from the results of a player's touches of one skill. */
export function skillRow(matchId: string, setNumber: number, skill: PlayerSkill, results: Evaluation[]): PlayerSkillRow {
  const grading = GRADING[skill];
  const total = results.length;
  const countOf = (on: readonly Evaluation[]) => results.filter((result) => on.includes(result)).length;
  const positives = countOf(grading.positives);
  const errors = countOf(grading.errors);
  const share = (part: number) => (total === 0 ? 0 : part / total);
  const row: PlayerSkillRow = {
    match_id: matchId,
    set_number: setNumber,
    skill,
    total,
    positives,
    errors,
    error_pct: share(errors),
    positive_pct: share(positives),
  };
  for (const { key, on } of grading.counted ?? []) row[key] = countOf(on);
  return row;
}

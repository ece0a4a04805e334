import type { Evaluation, Skill } from "./model.js";

export const EVALUATION_SYMBOL: Record<Evaluation, string> = {
  "double-plus": "#",
  plus: "+",
  exclamation: "!",
  minus: "-",
  slash: "/",
  "double-minus": "=",
};

export const EVALUATIONS = Object.keys(EVALUATION_SYMBOL) as Evaluation[];

/** How many touches of one kind ended with each evaluation. */
export interface Tally {
  total: number;
  counts: Record<Evaluation, number>;
}

export function emptyTally(): Tally {
  return {
    total: 0,
    counts: { "double-plus": 0, plus: 0, exclamation: 0, minus: 0, slash: 0, "double-minus": 0 },
  };
}

export function count(tally: Tally, evaluation: Evaluation): void {
  tally.total++;
  tally.counts[evaluation]++;
}

export function ratio(part: number, total: number): number {
  return total === 0 ? 0 : part / total;
}

/**
 * Net result per touch, as a fraction from −1 to 1. Attacks lose for errors and blocked balls;
 * serves gain for aces and for pressure serves (+ and the forced overpass /); every other skill
 * gains for good touches (blocks: only the kill block) and loses for errors and for "/", which
 * there is an overpass, an invasion or a ball given straight back.
 */
export function efficiency(skill: Skill, tally: Tally): number {
  const c = tally.counts;
  switch (skill) {
    case "attack":
      return ratio(c["double-plus"] - c["double-minus"] - c.slash, tally.total);
    case "service":
      return ratio(c["double-plus"] + c.plus + c.slash - c["double-minus"], tally.total);
    case "block":
      return ratio(c["double-plus"] - c["double-minus"] - c.slash, tally.total);
    default:
      return ratio(c["double-plus"] + c.plus - c["double-minus"] - c.slash, tally.total);
  }
}

/** Rounds for the wire: enough digits for a percent with one decimal after any further scaling. */
export function rounded(value: number, digits: number): number {
  const scale = 10 ** digits;
  return Math.round(value * scale) / scale;
}

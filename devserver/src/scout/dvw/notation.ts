// The letters and symbols of DataVolley's touch codes.
import type { Evaluation, HitType, Skill, SkillType } from "../model.js";

export const SKILL_BY_LETTER: Readonly<Partial<Record<string, Skill>>> = {
  S: "service",
  R: "reception",
  E: "set",
  A: "attack",
  B: "block",
  D: "dig",
  F: "freeball",
};

export const SKILL_TYPE_BY_LETTER: Readonly<Partial<Record<string, SkillType>>> = {
  H: "high",
  M: "medium",
  Q: "quick",
  T: "tense",
  U: "super",
  N: "fast",
  O: "other",
};

export const EVALUATION_BY_SYMBOL: Readonly<Partial<Record<string, Evaluation>>> = {
  "#": "double-plus",
  "+": "plus",
  "!": "exclamation",
  "-": "minus",
  "/": "slash",
  "=": "double-minus",
};

/** The attack's "skill type" letter: H hard spike, P soft or probing, T tip; anything else is other. */
export function hitTypeOf(letter: string): HitType {
  if (letter === "H") return "H";
  if (letter === "P") return "S";
  if (letter === "T") return "T";
  return "O";
}

/** Set targets: front, back, centre, pipe, setter. */
export const SET_TYPES = new Set(["F", "B", "C", "P", "S"]);

/** "Not given" in any position of a code. */
export const NOT_GIVEN = "~";

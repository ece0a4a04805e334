import type { ActionDetails, AttackEndPoints, Evaluation, Side, Skill, SkillType } from "../model.js";
import {
  EVALUATION_BY_SYMBOL,
  hitTypeOf,
  NOT_GIVEN,
  SET_TYPES,
  SKILL_BY_LETTER,
  SKILL_TYPE_BY_LETTER,
} from "./notation.js";

export interface TouchCode {
  kind: "touch";
  team: Side;
  player_number: number;
  skill: Skill;
  skill_type: SkillType;
  result_action: Evaluation;
  details: ActionDetails;
}

/** "*p25:23": the team that won the rally, and the score after it. */
export interface PointCode {
  kind: "point";
  team: Side;
  home: number;
  away: number;
}

/** What the first field of a [3SCOUT] line says. */
export type ScoutCode =
  | TouchCode
  | PointCode
  /** "z": the zone the team's setter stands in; a line ending ">LUp" is part of a line-up entry. */
  | { kind: "setter-zone"; team: Side; zone: number; lineup: boolean }
  /** "P": which jersey is the team's setter, at a line-up entry or after a change of setter. */
  | { kind: "setter"; team: Side; number: number; lineup: boolean }
  | { kind: "substitution"; team: Side; sub_out: number; sub_in: number }
  | { kind: "timeout"; team: Side }
  /** "**2set": the end of that set. */
  | { kind: "set-end"; set_number: number }
  /** Codes that carry nothing the model keeps: other "**" markers, a team's point or error without a player. */
  | { kind: "ignored" }
  | { kind: "invalid"; message: string };

const TEAM_BY_LETTER: Readonly<Partial<Record<string, Side>>> = { "*": "home", a: "away" };

const SET_END = /^\*\*(\d)set$/i;
const POINT = /^p(\d{1,3}):(\d{1,3})/;
const SETTER_ZONE = /^z([1-6])(>LUp)?$/;
const SETTER = /^P(\d{1,2})(>LUp)?$/;
const SUBSTITUTION = /^c(\d{1,2}):(\d{1,2})$/;
/** "$$&H#" / "$$&H=": the team won or lost the rally by something not scouted as a player's touch. */
const TEAM_POINT = /^\$\$&H[#=]$/i;

/** A character of the extended code, or null when it is absent or "~". */
function given(code: string, index: number): string | null {
  const ch = code[index];
  return ch === undefined || ch === NOT_GIVEN ? null : ch.toUpperCase();
}

/** The digit 1 to max at that place of the code, else null. */
function digitIn(code: string, index: number, max: number): number | null {
  const ch = given(code, index);
  return ch !== null && /^[1-9]$/.test(ch) && Number(ch) <= max ? Number(ch) : null;
}

/** What the blocker place says: 0–3 blockers, or 4 for a hole block, whose count is not told. */
function blockersOf(skill: Skill, mark: string | null): Pick<ActionDetails, "num_blockers" | "hole_block"> {
  if ((skill !== "attack" && skill !== "block") || mark === null) return { num_blockers: null, hole_block: false };
  if (mark === "4") return { num_blockers: null, hole_block: true };
  return { num_blockers: /^[0-3]$/.test(mark) ? Number(mark) : null, hole_block: false };
}

function readDetails(code: string, skill: Skill, attackEndPoints: AttackEndPoints): ActionDetails {
  const pair = given(code, 6) !== null && given(code, 7) !== null ? code.slice(6, 8).toUpperCase() : null;
  const target = given(code, 8);
  const subzone = given(code, 11);
  const extra = given(code, 12);
  // A cone is a direction, not a place on court: it has no zone and no subzone.
  const endsInCone = skill === "attack" && attackEndPoints === "cones";
  return {
    from_zone: digitIn(code, 9, 9),
    to_zone: endsInCone ? null : digitIn(code, 10, 9),
    to_cone: endsInCone ? digitIn(code, 10, 8) : null,
    subzone: !endsInCone && subzone !== null && /^[A-D]$/.test(subzone) ? subzone : null,
    ...blockersOf(skill, given(code, 13)),
    attack_combination: skill === "attack" ? pair : null,
    setter_call: skill === "set" ? pair : null,
    set_type: skill === "set" && target !== null && SET_TYPES.has(target) ? target : null,
    hit_type: skill === "attack" && extra !== null ? hitTypeOf(extra) : null,
  };
}

/**
 * A touch: team, two-digit jersey, skill, type, evaluation, then the optional extended code
 * (combination or setter call, set target, start zone, end zone or cone, subzone, skill-type
 * extra, number of players, special code, free text). Lower-case letters are read as upper-case.
 */
function readTouch(team: Side, code: string, attackEndPoints: AttackEndPoints): ScoutCode {
  const jersey = code.slice(1, 3);
  if (!/^\d\d$/.test(jersey)) return { kind: "invalid", message: "A touch needs a two-digit jersey number" };
  if (code.length < 6) return { kind: "invalid", message: "A touch needs a skill, a type and an evaluation" };
  const [skillLetter, typeLetter, symbol] = [code[3]!.toUpperCase(), code[4]!.toUpperCase(), code[5]!];
  const skill = SKILL_BY_LETTER[skillLetter];
  if (!skill) return { kind: "invalid", message: `Unknown skill letter "${code[3]}"` };
  const skillType = SKILL_TYPE_BY_LETTER[typeLetter];
  if (!skillType) return { kind: "invalid", message: `Unknown skill type "${code[4]}"` };
  const evaluation = EVALUATION_BY_SYMBOL[symbol];
  if (!evaluation) return { kind: "invalid", message: `Unknown evaluation "${symbol}"` };
  return {
    kind: "touch",
    team,
    player_number: Number(jersey),
    skill,
    skill_type: skillType,
    result_action: evaluation,
    details: readDetails(code, skill, attackEndPoints),
  };
}

/** Reads one code; `attackEndPoints` is how the file marks where attacks end (its [3MATCH] line). */
export function decodeScoutCode(raw: string, attackEndPoints: AttackEndPoints): ScoutCode {
  const code = raw.trim();
  const setEnd = SET_END.exec(code);
  if (setEnd) return { kind: "set-end", set_number: Number(setEnd[1]) };
  if (code.startsWith("**")) return { kind: "ignored" };
  const team = TEAM_BY_LETTER[code[0] ?? ""];
  if (!team) return { kind: "invalid", message: 'A scout code starts with "*" (home) or "a" (away)' };
  const rest = code.slice(1);
  if (TEAM_POINT.test(rest)) return { kind: "ignored" };
  if (rest.startsWith("$$")) {
    return { kind: "invalid", message: 'Unknown team code: only "$$&H#" (point) and "$$&H=" (error) are read' };
  }
  if (rest === "T") return { kind: "timeout", team };
  const point = POINT.exec(rest);
  if (point) return { kind: "point", team, home: Number(point[1]), away: Number(point[2]) };
  if (rest.startsWith("p")) return { kind: "invalid", message: "A point code needs the score as home:away" };
  const zone = SETTER_ZONE.exec(rest);
  if (zone) return { kind: "setter-zone", team, zone: Number(zone[1]), lineup: zone[2] !== undefined };
  if (rest.startsWith("z")) return { kind: "invalid", message: "A setter zone must be 1 to 6" };
  const setter = SETTER.exec(rest);
  if (setter) return { kind: "setter", team, number: Number(setter[1]), lineup: setter[2] !== undefined };
  const substitution = SUBSTITUTION.exec(rest);
  if (substitution) {
    return { kind: "substitution", team, sub_out: Number(substitution[1]), sub_in: Number(substitution[2]) };
  }
  if (rest.startsWith("c")) return { kind: "invalid", message: "A substitution needs the jerseys as out:in" };
  // A skill letter right after the team is a touch whose jersey is missing.
  if (/^(\d|[SREABDF][A-Z])/i.test(rest)) return readTouch(team, code, attackEndPoints);
  return { kind: "invalid", message: "Unknown scout code" };
}

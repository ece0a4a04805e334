import { z } from "zod";
import { badRequest } from "../http/errors.js";
import { parse } from "../http/validate.js";
import type { Side, Skill } from "./model.js";
import type { ScoutActionRecord, ScoutPointRecord, ScoutSetTree } from "./records.js";

export const SKILLS = ["service", "reception", "set", "attack", "block", "dig", "freeball"] as const satisfies readonly Skill[];

/** Other spellings clients use for a free ball. */
const FREEBALL_SPELLINGS = new Set(["free ball", "free-ball", "fb"]);

export interface RotationCondition {
  team: Side;
  type: "setter_zone" | "setter_player" | "player_in_zone";
  /** 0 when not chosen: that part of the condition does not apply. */
  player_num: number;
  zone: number;
}

export interface ActionFilter {
  team?: Side;
  skills?: Skill[];
  phase?: "SO" | "BP";
  num_blockers?: number;
  home_setter_zones?: number[];
  away_setter_zones?: number[];
  player_numbers?: number[];
  attack_type?: string;
  set_number?: number;
  rotation_conditions: RotationCondition[];
}

const trimmed = (value: unknown) => (typeof value === "string" ? value.trim() : value);
const lower = (value: unknown) => (typeof value === "string" ? value.trim().toLowerCase() : value);
const upper = (value: unknown) => (typeof value === "string" ? value.trim().toUpperCase() : value);
/** Query values arrive as text; whole numbers written as text count as numbers in bodies too. */
const numeric = (value: unknown) => (typeof value === "string" && /^\s*-?\d+\s*$/.test(value) ? Number(value) : value);
const skillName = (value: unknown) => {
  const name = lower(value);
  return typeof name === "string" && FREEBALL_SPELLINGS.has(name) ? "freeball" : name;
};

const whole = (min: number, max: number) =>
  z.preprocess(numeric, z.number().int(`must be a whole number`).min(min, `must be ${min} or more`).max(max, `must be ${max} or less`));
const zones = z.array(whole(1, 6));

const side = z.preprocess(lower, z.enum(["home", "away"]));

const filterFields = {
  team: side.nullish(),
  skills: z.array(z.preprocess(skillName, z.enum(SKILLS))).nullish(),
  phase: z.preprocess(upper, z.enum(["SO", "BP"])).nullish(),
  num_blockers: whole(0, 3).nullish(),
  home_setter_zones: zones.nullish(),
  away_setter_zones: zones.nullish(),
  player_numbers: z.array(whole(0, 999)).nullish(),
  attack_type: z.preprocess(trimmed, z.string().max(10, "must be at most 10 characters")).nullish(),
  set_number: whole(1, 5).nullish(),
};

const rotationCondition = z.object({
  team: side,
  type: z.enum(["setter_zone", "setter_player", "player_in_zone"]),
  player_num: whole(0, 999).default(0),
  zone: whole(0, 6).default(0),
});

const queryFilter = z.strictObject(filterFields);
const bodyFilter = z.strictObject({ ...filterFields, rotation_conditions: z.array(rotationCondition).nullish() });

const LIST_FIELDS = new Set(["skills", "home_setter_zones", "away_setter_zones", "player_numbers"]);

type Parsed = z.infer<typeof bodyFilter>;

/** Drops what a client sends for "not chosen" (null, empty text, empty list). */
function normalise(parsed: Parsed): ActionFilter {
  const filter: ActionFilter = { rotation_conditions: parsed.rotation_conditions ?? [] };
  if (parsed.team) filter.team = parsed.team;
  if (parsed.skills?.length) filter.skills = [...new Set(parsed.skills)];
  if (parsed.phase) filter.phase = parsed.phase;
  if (parsed.num_blockers !== null && parsed.num_blockers !== undefined) filter.num_blockers = parsed.num_blockers;
  if (parsed.home_setter_zones?.length) filter.home_setter_zones = parsed.home_setter_zones;
  if (parsed.away_setter_zones?.length) filter.away_setter_zones = parsed.away_setter_zones;
  if (parsed.player_numbers?.length) filter.player_numbers = parsed.player_numbers;
  if (parsed.attack_type) filter.attack_type = parsed.attack_type.toUpperCase();
  if (parsed.set_number !== null && parsed.set_number !== undefined) filter.set_number = parsed.set_number;
  return filter;
}

/**
 * The filter of a GET request: list fields repeat their key once per value
 * ("skills=attack&skills=service"), other fields appear once. `scout_id` chooses the file and is
 * not part of the filter.
 */
export function filterFromQuery(query: unknown): ActionFilter {
  const fields: Record<string, unknown> = {};
  for (const [key, value] of Object.entries((query ?? {}) as Record<string, unknown>)) {
    if (key === "scout_id") continue;
    const values = (Array.isArray(value) ? value : [value]).filter((v) => v !== "");
    if (LIST_FIELDS.has(key)) {
      fields[key] = values;
    } else if (values.length > 1) {
      throw badRequest(`${key} may be given only once`);
    } else if (values.length === 1) {
      fields[key] = values[0];
    }
  }
  return normalise(parse(queryFilter, fields, "query"));
}

/**
 * The filter of a POST body: the same fields as JSON, plus `rotation_conditions`. An empty text
 * means "not chosen" here as in a query ("All Phases", "Both Teams").
 */
export function filterFromBody(body: unknown): ActionFilter {
  const fields =
    body !== null && typeof body === "object" && !Array.isArray(body)
      ? Object.fromEntries(Object.entries(body).filter(([, value]) => value !== ""))
      : body;
  return normalise(parse(bodyFilter, fields ?? {}, "request body"));
}

function conditionHolds(condition: RotationCondition, point: ScoutPointRecord): boolean {
  const { team, player_num: player, zone } = condition;
  switch (condition.type) {
    case "setter_zone":
      return zone === 0 || point.rotation[`${team}_setter_zone`] === zone;
    case "setter_player":
      return player === 0 || point.rotation[`${team}_setter_number`] === player;
    case "player_in_zone": {
      if (player === 0) return true;
      const lineup = team === "home" ? point.home_lineup : point.away_lineup;
      return zone === 0 ? lineup.includes(player) : lineup[zone - 1] === player;
    }
  }
}

/** The rally-wide part of a filter: set, setter zones and rotation conditions. */
export function pointMatches(filter: ActionFilter, point: ScoutPointRecord): boolean {
  if (filter.set_number !== undefined && point.set_number !== filter.set_number) return false;
  const homeZone = point.rotation.home_setter_zone;
  const awayZone = point.rotation.away_setter_zone;
  if (filter.home_setter_zones && (homeZone === null || !filter.home_setter_zones.includes(homeZone))) return false;
  if (filter.away_setter_zones && (awayZone === null || !filter.away_setter_zones.includes(awayZone))) return false;
  return filter.rotation_conditions.every((condition) => conditionHolds(condition, point));
}

/** Whether the filter says anything about single touches (as opposed to whole rallies). */
export function hasTouchCriteria(filter: ActionFilter): boolean {
  return (
    filter.team !== undefined ||
    filter.skills !== undefined ||
    filter.phase !== undefined ||
    filter.num_blockers !== undefined ||
    filter.player_numbers !== undefined ||
    filter.attack_type !== undefined
  );
}

/** The touch part of a filter; the rally part is `pointMatches`. */
export function actionMatches(filter: ActionFilter, action: ScoutActionRecord): boolean {
  if (filter.team !== undefined && action.team !== filter.team) return false;
  if (filter.skills !== undefined && !filter.skills.includes(action.skill)) return false;
  if (filter.phase !== undefined && action.phase !== filter.phase) return false;
  if (filter.num_blockers !== undefined && action.details.num_blockers !== filter.num_blockers) return false;
  if (filter.player_numbers !== undefined && !filter.player_numbers.includes(action.player_number)) return false;
  if (filter.attack_type !== undefined && (action.details.attack_combination ?? "").trim().toUpperCase() !== filter.attack_type) {
    return false;
  }
  return true;
}

/** The touches a filter keeps, in playing order. */
export function selectActions(sets: ScoutSetTree[], filter: ActionFilter): ScoutActionRecord[] {
  return sets.flatMap((set) =>
    set.points.flatMap((point) => (pointMatches(filter, point) ? point.actions.filter((action) => actionMatches(filter, action)) : [])),
  );
}

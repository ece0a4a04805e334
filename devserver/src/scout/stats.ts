import { attackZones, type AttackZones } from "./attack-zones.js";
import { actionMatches, hasTouchCriteria, pointMatches, type ActionFilter } from "./filters.js";
import type { Side, Skill } from "./model.js";
import { rallyContext, type TouchContext } from "./rally-context.js";
import type { ScoutActionRecord, ScoutPointRecord, ScoutSetTree } from "./records.js";
import { rallyMoments, situations, type RallyMoments, type Situations } from "./situation-splits.js";
import { count, efficiency, emptyTally, EVALUATION_SYMBOL, EVALUATIONS, ratio, rounded } from "./skill-tally.js";
import { startingLineup, type StartingLineup } from "./starting-lineup.js";

/** Counts, and rates in percent, of one skill's touches. */
export interface SkillRecord {
  total: number;
  /** Touches graded # (kills, aces, perfect passes, kill blocks…). */
  points: number;
  /** Touches graded =. */
  errors: number;
  /** Attacks graded / (blocked); 0 for other skills. */
  blocked: number;
  /** Touches graded / for skills other than attack (overpass, invasion…). */
  penalties: number;
  success_rate: number;
  efficiency: number;
  error_rate: number;
  blocked_rate: number;
  penalties_rate: number;
  /** By result symbol and by rally situation (RA, TSO, TBP, RA-double-plus). */
  situations: Record<string, { total: number; efficiency: number }>;
}

export interface SkillStats extends SkillRecord {
  /** By the zone the touch started from, 1–6. */
  zones: Record<string, SkillRecord>;
}

export interface RotationRecord {
  sideout_rate: number;
  breakpoint_rate: number;
  point_diff: number;
}

export interface SideStats {
  team_name: string | null;
  sideout_rate: number;
  breakpoint_rate: number;
  /** By the side's setter zone during the rally, 1–6. */
  rotations: Record<string, RotationRecord>;
  starting_lineup: StartingLineup;
  situations: Situations;
  attack_zones: AttackZones;
  skills: Record<StatsSkill, SkillStats>;
}

export interface MatchStats {
  home: SideStats;
  away: SideStats;
  /** The same figures set by set, keyed by set number. */
  sets: Record<string, { home: SideStats; away: SideStats }>;
}

export type StatsSkill = "attack" | "service" | "reception" | "block" | "dig" | "set" | "free-ball";

const STATS_SKILL: Record<Skill, StatsSkill> = {
  attack: "attack",
  service: "service",
  reception: "reception",
  block: "block",
  dig: "dig",
  set: "set",
  freeball: "free-ball",
};

const ZONES = [1, 2, 3, 4, 5, 6];

export interface StatsContext {
  team_names: Record<Side, string | null>;
  /** Jersey → player name per side. */
  players: Record<Side, Map<number, string>>;
}

interface Touch {
  action: ScoutActionRecord;
  context: TouchContext;
}

/** The rallies and touches a filter keeps, with what they need from the whole match. */
interface Scope {
  sets: ScoutSetTree[];
  points: ScoutPointRecord[];
  touches: Touch[];
}

const percent = (part: number, total: number) => rounded(ratio(part, total) * 100, 2);

/** Touches grouped for a skill record's situations: by result symbol, then by rally situation. */
const SITUATION_KEYS = [...EVALUATIONS.map((evaluation) => EVALUATION_SYMBOL[evaluation]), "RA", "TSO", "TBP", "RA-double-plus"];

function skillRecord(skill: Skill, touches: Touch[]): SkillRecord {
  const all = emptyTally();
  const groups = new Map(SITUATION_KEYS.map((key) => [key, emptyTally()]));
  for (const { action, context } of touches) {
    const evaluation = action.result_action;
    count(all, evaluation);
    count(groups.get(EVALUATION_SYMBOL[evaluation])!, evaluation);
    count(groups.get(context.situation)!, evaluation);
    if (context.afterPerfectPass) count(groups.get("RA-double-plus")!, evaluation);
  }
  const c = all.counts;
  const slashIsBlock = skill === "attack";
  const blocked = slashIsBlock ? c.slash : 0;
  const penalties = slashIsBlock ? 0 : c.slash;
  return {
    total: all.total,
    points: c["double-plus"],
    errors: c["double-minus"],
    blocked,
    penalties,
    success_rate: percent(c["double-plus"], all.total),
    efficiency: rounded(efficiency(skill, all) * 100, 2),
    error_rate: percent(c["double-minus"], all.total),
    blocked_rate: percent(blocked, all.total),
    penalties_rate: percent(penalties, all.total),
    situations: Object.fromEntries(
      [...groups].map(([key, tally]) => [key, { total: tally.total, efficiency: rounded(efficiency(skill, tally) * 100, 2) }]),
    ),
  };
}

function skillStats(skill: Skill, touches: Touch[]): SkillStats {
  const zones = Object.fromEntries(
    ZONES.map((zone) => [String(zone), skillRecord(skill, touches.filter((touch) => touch.action.details.from_zone === zone))]),
  );
  return { ...skillRecord(skill, touches), zones };
}

function rallyRates(points: ScoutPointRecord[], side: Side): Omit<RotationRecord, "point_diff"> {
  const received = points.filter((point) => point.serving_team !== side);
  const served = points.filter((point) => point.serving_team === side);
  const won = (list: ScoutPointRecord[]) => list.filter((point) => point.rally_winner === side).length;
  return { sideout_rate: percent(won(received), received.length), breakpoint_rate: percent(won(served), served.length) };
}

function rotations(points: ScoutPointRecord[], side: Side): Record<string, RotationRecord> {
  return Object.fromEntries(
    ZONES.map((zone) => {
      const here = points.filter((point) => point.rotation[`${side}_setter_zone`] === zone);
      const won = here.filter((point) => point.rally_winner === side).length;
      return [String(zone), { ...rallyRates(here, side), point_diff: won - (here.length - won) }];
    }),
  );
}

function sideStats(side: Side, scope: Scope, moments: RallyMoments, context: StatsContext): SideStats {
  const own = scope.touches.filter((touch) => touch.action.team === side);
  const ofSkill = (skill: Skill) => own.filter((touch) => touch.action.skill === skill);
  const skills = Object.fromEntries(
    (Object.keys(STATS_SKILL) as Skill[]).map((skill) => [STATS_SKILL[skill], skillStats(skill, ofSkill(skill))]),
  ) as Record<StatsSkill, SkillStats>;
  const starts = scope.sets.flatMap((set) => {
    const first = set.points[0];
    return first ? [{ zone: first.rotation[`${side}_setter_zone`], setter: first.rotation[`${side}_setter_number`] }] : [];
  });
  return {
    team_name: context.team_names[side],
    ...rallyRates(scope.points, side),
    rotations: rotations(scope.points, side),
    starting_lineup: startingLineup(starts, context.players[side]),
    situations: situations(scope.points, side, moments),
    attack_zones: attackZones(ofSkill("attack").map((touch) => touch.action)),
    skills,
  };
}

/**
 * The rallies a filter keeps (its rally part holds and, when it names touch criteria, at least
 * one touch matches) and the matching touches in them. A set counts for the starting lineup when
 * any of its rallies is kept.
 */
function scopeOf(sets: ScoutSetTree[], filter: ActionFilter, contexts: Map<string, TouchContext>): Scope {
  const byTouch = hasTouchCriteria(filter);
  const scope: Scope = { sets: [], points: [], touches: [] };
  for (const set of sets) {
    let kept = false;
    for (const point of set.points) {
      if (!pointMatches(filter, point)) continue;
      const touches = point.actions.filter((action) => actionMatches(filter, action));
      if (byTouch && touches.length === 0) continue;
      kept = true;
      scope.points.push(point);
      for (const action of touches) scope.touches.push({ action, context: contexts.get(action.id)! });
    }
    if (kept) scope.sets.push(set);
  }
  return scope;
}

export function matchStats(sets: ScoutSetTree[], filter: ActionFilter, context: StatsContext): MatchStats {
  const contexts = new Map<string, TouchContext>();
  for (const set of sets) for (const point of set.points) for (const [id, touch] of rallyContext(point.actions)) contexts.set(id, touch);
  const moments = rallyMoments(sets);
  const both = (scope: Scope) => ({
    home: sideStats("home", scope, moments, context),
    away: sideStats("away", scope, moments, context),
  });
  return {
    ...both(scopeOf(sets, filter, contexts)),
    sets: Object.fromEntries(sets.map((set) => [String(set.set_number), both(scopeOf([set], filter, contexts))])),
  };
}

import type { Side } from "./model.js";
import type { ScoutPointRecord, ScoutSetTree } from "./records.js";
import { ratio, rounded } from "./skill-tally.js";

export interface SituationSplit {
  key: string;
  label: string;
  rallies: number;
  /** Fractions 0–1; delta is win_pct minus the baseline. */
  win_pct: number;
  delta: number;
}

/** How a side fares in particular moments of a match against its overall rally win rate. */
export interface Situations {
  total_rallies: number;
  baseline_win_pct: number;
  splits: SituationSplit[];
}

const SPLITS = [
  { key: "after_timeout", label: "After a timeout" },
  { key: "after_substitution", label: "After a substitution" },
  { key: "after_lost_set", label: "After losing a set" },
  { key: "after_attack_errors", label: "After back-to-back attack errors" },
  { key: "fifth_set", label: "Fifth set" },
  { key: "clutch", label: "High-leverage points (clutch)" },
] as const;
type SplitKey = (typeof SPLITS)[number]["key"];

/** Which moments each rally belongs to, per side, by point id. */
export type RallyMoments = Map<string, Record<Side, Set<SplitKey>>>;

function scoreOf(point: ScoutPointRecord): [number, number] {
  const match = /(\d+):(\d+)/.exec(point.point);
  return match ? [Number(match[1]), Number(match[2])] : [0, 0];
}

/** A close score late in a set: 20 or more for the leader (12 in a fifth set) and at most 2 apart. */
function isClutch(setNumber: number, before: [number, number]): boolean {
  const late = setNumber === 5 ? 12 : 20;
  return Math.max(...before) >= late && Math.abs(before[0] - before[1]) <= 2;
}

/** Works out the moments through the whole match, since some depend on earlier sets and rallies. */
export function rallyMoments(sets: ScoutSetTree[]): RallyMoments {
  const moments: RallyMoments = new Map();
  const lastAttacks: Record<Side, string[]> = { home: [], away: [] };
  let previousSet: ScoutSetTree | undefined;
  for (const set of sets) {
    let before: [number, number] = [0, 0];
    for (const point of set.points) {
      const bySide: Record<Side, Set<SplitKey>> = { home: new Set(), away: new Set() };
      for (const side of ["home", "away"] as const) {
        const own = bySide[side];
        if (point.timeouts.length > 0) own.add("after_timeout");
        if (point.substitutions.length > 0) own.add("after_substitution");
        if (previousSet) {
          const [home, away] = [previousSet.home_score, previousSet.away_score];
          if (side === "home" ? home < away : away < home) own.add("after_lost_set");
        }
        if (lastAttacks[side].length === 2 && lastAttacks[side].every((result) => result === "double-minus")) {
          own.add("after_attack_errors");
        }
        if (set.set_number === 5) own.add("fifth_set");
        if (isClutch(set.set_number, before)) own.add("clutch");
      }
      moments.set(point.id, bySide);
      for (const action of point.actions) {
        if (action.skill === "attack") lastAttacks[action.team] = [...lastAttacks[action.team], action.result_action].slice(-2);
      }
      before = scoreOf(point);
    }
    previousSet = set;
  }
  return moments;
}

export function situations(points: ScoutPointRecord[], side: Side, moments: RallyMoments): Situations {
  const won = (list: ScoutPointRecord[]) => list.filter((point) => point.rally_winner === side).length;
  const baseline = ratio(won(points), points.length);
  const splits: SituationSplit[] = [];
  for (const split of SPLITS) {
    const here = points.filter((point) => moments.get(point.id)?.[side].has(split.key));
    if (here.length === 0) continue;
    const winPct = ratio(won(here), here.length);
    splits.push({ ...split, rallies: here.length, win_pct: rounded(winPct, 4), delta: rounded(winPct - baseline, 4) });
  }
  return { total_rallies: points.length, baseline_win_pct: rounded(baseline, 4), splits };
}

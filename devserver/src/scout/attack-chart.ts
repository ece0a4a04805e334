import type { Side } from "./model.js";
import { rallyContext } from "./rally-context.js";
import type { ScoutSetTree } from "./records.js";
import { efficiency, emptyTally, count, rounded, type Tally } from "./skill-tally.js";

/** Running attack efficiency in percent through one rally: reception attacks and all other attacks. */
export interface AttackChartSide {
  ra: number;
  t: number;
}

export interface AttackChartEntry {
  point_id: string;
  home: AttackChartSide;
  away: AttackChartSide;
}

const percent = (tally: Tally) => rounded(efficiency("attack", tally) * 100, 2);

/** One entry per rally of the match in order; the tallies run on across sets. */
export function attackChart(sets: ScoutSetTree[]): AttackChartEntry[] {
  const buckets: Record<Side, { ra: Tally; t: Tally }> = {
    home: { ra: emptyTally(), t: emptyTally() },
    away: { ra: emptyTally(), t: emptyTally() },
  };
  const entries: AttackChartEntry[] = [];
  for (const set of sets) {
    for (const point of set.points) {
      const contexts = rallyContext(point.actions);
      for (const action of point.actions) {
        if (action.skill !== "attack") continue;
        const bucket = contexts.get(action.id)!.situation === "RA" ? "ra" : "t";
        count(buckets[action.team][bucket], action.result_action);
      }
      entries.push({
        point_id: point.id,
        home: { ra: percent(buckets.home.ra), t: percent(buckets.home.t) },
        away: { ra: percent(buckets.away.ra), t: percent(buckets.away.t) },
      });
    }
  }
  return entries;
}

import type { ScoutActionRecord } from "./records.js";
import { ratio, rounded } from "./skill-tally.js";

export interface ZoneCell {
  zone: number;
  attempts: number;
  /** 0–1. */
  kill_pct: number;
}

/** Attacks in one direction: a cone counts from the zone the attack started in. */
export interface ConeCell {
  /** Null when the start zone was not scouted. */
  from_zone: number | null;
  cone: number;
  attempts: number;
  /** 0–1. */
  kill_pct: number;
}

/** Where a side's attacks start (own court) and land (opponent's court), zones 1–9. */
export interface AttackZones {
  total_attacks: number;
  /** How evenly attacks spread over the starting zones, 0 (one zone) to 1 (all nine alike). */
  sde?: number;
  by_origin: ZoneCell[];
  /** Attacks that end in a zone; those of files that mark cones instead are only in `by_cone`. */
  by_target: ZoneCell[];
  /** Attacks that end in a cone, by start zone (unscouted last), then cone. */
  by_cone: ConeCell[];
}

const COURT_ZONES = [1, 2, 3, 4, 5, 6, 7, 8, 9];

function killPct(attacks: ScoutActionRecord[]): number {
  const kills = attacks.filter((attack) => attack.result_action === "double-plus").length;
  return rounded(ratio(kills, attacks.length), 4);
}

function cells(attacks: ScoutActionRecord[], zoneOf: (attack: ScoutActionRecord) => number | null): ZoneCell[] {
  return COURT_ZONES.map((zone) => {
    const here = attacks.filter((attack) => zoneOf(attack) === zone);
    return { zone, attempts: here.length, kill_pct: killPct(here) };
  }).filter((cell) => cell.attempts > 0);
}

function coneCells(attacks: ScoutActionRecord[]): ConeCell[] {
  const groups = new Map<string, { from_zone: number | null; cone: number; attacks: ScoutActionRecord[] }>();
  for (const attack of attacks) {
    const { from_zone: from, to_cone: cone } = attack.details;
    // Touches stored before cones were kept have no such field.
    if (typeof cone !== "number") continue;
    const key = `${from}:${cone}`;
    const group = groups.get(key) ?? { from_zone: from, cone, attacks: [] };
    group.attacks.push(attack);
    groups.set(key, group);
  }
  const startOrder = (zone: number | null) => zone ?? COURT_ZONES.length + 1;
  return [...groups.values()]
    .sort((a, b) => startOrder(a.from_zone) - startOrder(b.from_zone) || a.cone - b.cone)
    .map(({ from_zone, cone, attacks: here }) => ({ from_zone, cone, attempts: here.length, kill_pct: killPct(here) }));
}

/** Shannon entropy of the shares, scaled so that an even spread over all nine zones is 1. */
function spread(origin: ZoneCell[]): number {
  const total = origin.reduce((sum, cell) => sum + cell.attempts, 0);
  const entropy = origin.reduce((sum, cell) => {
    const share = cell.attempts / total;
    return sum - share * Math.log(share);
  }, 0);
  return rounded(entropy / Math.log(COURT_ZONES.length), 4);
}

export function attackZones(attacks: ScoutActionRecord[]): AttackZones {
  const byOrigin = cells(attacks, (attack) => attack.details.from_zone);
  const record: AttackZones = {
    total_attacks: attacks.length,
    by_origin: byOrigin,
    by_target: cells(attacks, (attack) => attack.details.to_zone),
    by_cone: coneCells(attacks),
  };
  if (byOrigin.length > 0) record.sde = spread(byOrigin);
  return record;
}

import type { ScoutActionRecord } from "./records.js";
import { ratio, rounded } from "./skill-tally.js";

export interface ZoneCell {
  zone: number;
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
  by_target: ZoneCell[];
}

const COURT_ZONES = [1, 2, 3, 4, 5, 6, 7, 8, 9];

function cells(attacks: ScoutActionRecord[], zoneOf: (attack: ScoutActionRecord) => number | null): ZoneCell[] {
  return COURT_ZONES.map((zone) => {
    const here = attacks.filter((attack) => zoneOf(attack) === zone);
    const kills = here.filter((attack) => attack.result_action === "double-plus").length;
    return { zone, attempts: here.length, kill_pct: rounded(ratio(kills, here.length), 4) };
  }).filter((cell) => cell.attempts > 0);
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
  };
  if (byOrigin.length > 0) record.sde = spread(byOrigin);
  return record;
}

import { ratio, rounded } from "./skill-tally.js";

export interface Bucket {
  key: string;
  count: number;
  /** Share of the sets counted, 0–1. */
  pct: number;
}

export interface SetterBucket extends Bucket {
  player_name: string | null;
  role: "setter";
  by_zone: Bucket[];
  by_row: Bucket[];
}

/** Where a side's setter stood when each set began. */
export interface StartingLineup {
  total_sets: number;
  by_zone: Bucket[];
  by_row: Bucket[];
  by_setter: SetterBucket[];
}

/** The side's setter at the first rally of one set. */
export interface SetStart {
  zone: number | null;
  setter: number | null;
}

const FRONT_ROW = new Set([2, 3, 4]);

function buckets(keys: string[], order: string[]): Bucket[] {
  return order
    .map((key) => ({ key, count: keys.filter((k) => k === key).length }))
    .filter((bucket) => bucket.count > 0)
    .map((bucket) => ({ ...bucket, pct: rounded(ratio(bucket.count, keys.length), 4) }));
}

const ZONE_KEYS = ["Z1", "Z2", "Z3", "Z4", "Z5", "Z6"];
const ROW_KEYS = ["front", "back"];

function distribution(zones: number[]): { by_zone: Bucket[]; by_row: Bucket[] } {
  return {
    by_zone: buckets(zones.map((zone) => `Z${zone}`), ZONE_KEYS),
    by_row: buckets(zones.map((zone) => (FRONT_ROW.has(zone) ? "front" : "back")), ROW_KEYS),
  };
}

export function startingLineup(starts: SetStart[], names: Map<number, string>): StartingLineup {
  const known = starts.filter((start): start is { zone: number; setter: number | null } => start.zone !== null);
  const setters = [...new Set(known.flatMap((start) => (start.setter === null ? [] : [start.setter])))];
  const bySetter = setters
    .map((setter): SetterBucket => {
      const zones = known.filter((start) => start.setter === setter).map((start) => start.zone);
      return {
        key: `#${setter}`,
        count: zones.length,
        pct: rounded(ratio(zones.length, known.length), 4),
        player_name: names.get(setter) ?? null,
        role: "setter",
        ...distribution(zones),
      };
    })
    .sort((a, b) => b.count - a.count || a.key.localeCompare(b.key, "en", { numeric: true }));
  return { total_sets: known.length, ...distribution(known.map((start) => start.zone)), by_setter: bySetter };
}

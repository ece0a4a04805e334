// What the starting-rotation panel shows for a chosen setter: one setter's own
// start zones, or every set's when "all" are chosen or the team used only one.
import type { Bucket, StartingLineupRecord } from '../teamRecords';

export const ALL_SETTERS = 'all';

export const EMPTY_ROTATION_TEXT = "No starting-rotation data yet for this team. Re-aggregate the edition's matches to populate it.";
/** What "Who sets" says when its lines pick a setter. */
export const TAP_A_SETTER_HINT = 'Tap a jersey to see only their start zones';
/** What "Who sets" tells about the lineup: one setter's jersey for a 5-1, two for a 6-2. */
export const LINEUP_SETTER_HINT = 'Starting setter in the lineup — 5-1 one jersey, 6-2 two';

export interface LineupView {
  byZone: Bucket[];
  byRow: Bucket[];
  sets: number;
  /** One setter of several is chosen. */
  oneSetter: boolean;
}

/** A choice of setter matters only when the team used more than one. */
export function hasSeveralSetters(record: StartingLineupRecord): boolean {
  return record.by_setter.length > 1;
}

export function lineupView(record: StartingLineupRecord, selected: string): LineupView {
  if (selected === ALL_SETTERS || !hasSeveralSetters(record)) {
    return { byZone: record.by_zone, byRow: record.by_row, sets: record.total_sets, oneSetter: false };
  }
  const setter = record.by_setter.find((bucket) => bucket.key === selected);
  return { byZone: setter?.by_zone ?? [], byRow: setter?.by_row ?? [], sets: setter?.count ?? 0, oneSetter: true };
}

/** The jersey number of a setter key such as "#7"; null for any other key. */
export function jerseyOfKey(key: string): number | null {
  const match = /^#(\d+)$/.exec(key);
  return match ? Number(match[1]) : null;
}

/** A setter's name on the switch: the jersey number, else the key as it came. */
export function setterSwitchLabel(key: string): string {
  const jersey = jerseyOfKey(key);
  return jersey === null ? key : String(jersey);
}

/** Tapping the chosen setter again goes back to all of them. */
export function toggleSetter(selected: string, key: string): string {
  return selected === key ? ALL_SETTERS : key;
}

export function rowLabel(key: string): string {
  return key === 'front' ? 'Front row' : 'Back row';
}

export function setsAnalyzed(sets: number, oneSetter: boolean): string {
  return `${sets} ${sets === 1 ? 'set' : 'sets'} analyzed${oneSetter ? ' · this setter' : ''}`;
}

/** The court seen from behind the own baseline: front row 4 3 2 at the net, back row 5 6 1. */
export const COURT_ZONES = [
  [4, 3, 2],
  [5, 6, 1],
] as const;

export function zoneBucket(byZone: readonly Bucket[], zone: number): Bucket | null {
  return byZone.find((bucket) => bucket.key === `Z${zone}`) ?? null;
}

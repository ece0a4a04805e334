// Three team records (starting lineup, situations, attack zones) come both in a
// match's statistics answer and from the edition analytics. They arrive untyped
// (older back ends leave them out or send them half-filled), so each is read
// field by field and counts as absent when it holds nothing to show.
import { isRecord } from '../../core/api/unwrap';

export interface Bucket {
  key: string;
  count: number;
  /** 0–1. */
  pct: number;
  player_name?: string | null;
}

/** A starting setter ("#7"), with where that setter alone began the sets. */
export interface SetterBucket extends Bucket {
  role?: string | null;
  by_zone: Bucket[];
  by_row: Bucket[];
}

export interface StartingLineupRecord {
  total_sets: number;
  by_zone: Bucket[];
  by_row: Bucket[];
  by_setter: SetterBucket[];
}

export interface SituationSplit {
  key: string;
  label: string;
  rallies: number;
  /** Fractions 0–1. */
  win_pct: number;
  delta: number;
}

export interface SituationsRecord {
  total_rallies: number;
  baseline_win_pct: number;
  splits: SituationSplit[];
}

export interface ZoneCell {
  zone: number;
  attempts: number;
  /** 0–1. */
  kill_pct: number;
}

export interface AttackZonesRecord {
  total_attacks: number;
  /** 0–1. */
  sde?: number;
  by_origin: ZoneCell[];
  by_target: ZoneCell[];
}

const numberOf = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? value : 0);
const textOf = (value: unknown): string => (typeof value === 'string' ? value : '');
const listOf = <T>(value: unknown, read: (item: Record<string, unknown>) => T): T[] =>
  Array.isArray(value) ? value.filter(isRecord).map(read) : [];

const bucket = (item: Record<string, unknown>): Bucket => ({
  key: textOf(item.key),
  count: numberOf(item.count),
  pct: numberOf(item.pct),
  player_name: typeof item.player_name === 'string' ? item.player_name : null,
});

const setterBucket = (item: Record<string, unknown>): SetterBucket => ({
  ...bucket(item),
  role: typeof item.role === 'string' ? item.role : null,
  by_zone: listOf(item.by_zone, bucket),
  by_row: listOf(item.by_row, bucket),
});

const cell = (item: Record<string, unknown>): ZoneCell => ({
  zone: numberOf(item.zone),
  attempts: numberOf(item.attempts),
  kill_pct: numberOf(item.kill_pct),
});

/** Where the setter stood when the sets began; absent without a set. */
export function startingLineupOf(value: unknown): StartingLineupRecord | null {
  if (!isRecord(value) || numberOf(value.total_sets) === 0) return null;
  return {
    total_sets: numberOf(value.total_sets),
    by_zone: listOf(value.by_zone, bucket),
    by_row: listOf(value.by_row, bucket),
    by_setter: listOf(value.by_setter, setterBucket),
  };
}

/** Win rates in particular moments; absent without a rally. */
export function situationsOf(value: unknown): SituationsRecord | null {
  if (!isRecord(value) || numberOf(value.total_rallies) === 0) return null;
  return {
    total_rallies: numberOf(value.total_rallies),
    baseline_win_pct: numberOf(value.baseline_win_pct),
    splits: listOf(value.splits, (item) => ({
      key: textOf(item.key),
      label: textOf(item.label),
      rallies: numberOf(item.rallies),
      win_pct: numberOf(item.win_pct),
      delta: numberOf(item.delta),
    })),
  };
}

/** Where attacks started and landed; absent when neither list has a cell. */
export function attackZonesOf(value: unknown): AttackZonesRecord | null {
  if (!isRecord(value)) return null;
  const byOrigin = listOf(value.by_origin, cell);
  const byTarget = listOf(value.by_target, cell);
  if (byOrigin.length === 0 && byTarget.length === 0) return null;
  return {
    total_attacks: numberOf(value.total_attacks),
    ...(typeof value.sde === 'number' ? { sde: value.sde } : {}),
    by_origin: byOrigin,
    by_target: byTarget,
  };
}

// The per-rotation side-out and break-point answer of one team. Like the other
// team records it is read field by field, since older back ends send it
// half-filled, and counts as absent when it holds no rally.
import { isRecord } from '../../core/api/unwrap';

/** One setter rotation; rates are fractions 0–1. */
export interface RotationFigures {
  /** 1–6: the court zone the setter stands in. */
  setter_zone: number;
  /** "Z1" … "Z6". */
  zone: string;
  so_pct: number;
  fbso_pct: number;
  bp_pct: number;
  /** Points won minus points lost in this rotation. */
  point_diff: number;
  rallies: number;
}

export interface TacticalRecord {
  total_rallies: number;
  so_pct: number;
  fbso_pct: number;
  bp_pct: number;
  by_rotation: RotationFigures[];
}

const numberOf = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

function rotationOf(item: Record<string, unknown>): RotationFigures {
  const setterZone = numberOf(item.setter_zone);
  return {
    setter_zone: setterZone,
    zone: typeof item.zone === 'string' && item.zone !== '' ? item.zone : `Z${setterZone}`,
    so_pct: numberOf(item.so_pct),
    fbso_pct: numberOf(item.fbso_pct),
    bp_pct: numberOf(item.bp_pct),
    point_diff: numberOf(item.point_diff),
    rallies: numberOf(item.rallies),
  };
}

/** Side-out and break-point rates per setter rotation; absent without a rally. */
export function tacticalOf(value: unknown): TacticalRecord | null {
  if (!isRecord(value) || numberOf(value.total_rallies) === 0) return null;
  return {
    total_rallies: numberOf(value.total_rallies),
    so_pct: numberOf(value.so_pct),
    fbso_pct: numberOf(value.fbso_pct),
    bp_pct: numberOf(value.bp_pct),
    by_rotation: Array.isArray(value.by_rotation) ? value.by_rotation.filter(isRecord).map(rotationOf) : [],
  };
}

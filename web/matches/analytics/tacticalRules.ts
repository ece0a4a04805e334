// Rules of the tactical view: the rotation table's rows (small samples, the
// best and worst rotation) and the court of the six setter zones.
import { isSmallSample, signTone, type SignTone } from '../metrics/colourRules';
import { formatFraction, formatSignedInteger } from '../metrics/formats';
import type { RotationFigures, TacticalRecord } from './tacticalRecord';

export type RotationTint = 'best' | 'worst' | null;

export interface RotationRow {
  rotation: RotationFigures;
  /** The point difference, "+" above zero. */
  rei: string;
  reiTone: SignTone;
  rallies: string;
  smallSample: boolean;
  tint: RotationTint;
}

export const ralliesText = (rallies: number) => `${rallies} ${rallies === 1 ? 'rally' : 'rallies'}`;

/**
 * Which rotation wins and which loses the team the most points. One rotation
 * has nothing to be compared with, and when every rotation ends level none
 * stands out, so neither gets a tint.
 */
export function rotationTint(pointDiff: number, all: readonly RotationFigures[]): RotationTint {
  if (all.length < 2) return null;
  const diffs = all.map((rotation) => rotation.point_diff);
  const [best, worst] = [Math.max(...diffs), Math.min(...diffs)];
  if (best === worst) return null;
  if (pointDiff === best) return 'best';
  return pointDiff === worst ? 'worst' : null;
}

/** One table row per rotation, in setter-zone order. */
export function rotationRows(record: TacticalRecord): RotationRow[] {
  const rotations = [...record.by_rotation].sort((a, b) => a.setter_zone - b.setter_zone);
  return rotations.map((rotation) => ({
    rotation,
    rei: formatSignedInteger(rotation.point_diff),
    reiTone: signTone(rotation.point_diff),
    rallies: ralliesText(rotation.rallies),
    smallSample: isSmallSample(rotation.rallies),
    tint: rotationTint(rotation.point_diff, rotations),
  }));
}

/** The court as seen from behind the back line: front row 4 3 2 at the net, back row 5 6 1. */
export const COURT_ZONES: readonly (readonly number[])[] = [
  [4, 3, 2],
  [5, 6, 1],
];

export interface CourtZone {
  zone: number;
  /** Null when the team never had its setter in this zone. */
  row: RotationRow | null;
  /** "{so %} SO". */
  sideOut: string | null;
}

/** The six setter zones in court order, each with its rotation's REI and side-out rate. */
export function courtZones(rows: readonly RotationRow[]): CourtZone[][] {
  return COURT_ZONES.map((line) =>
    line.map((zone) => {
      const row = rows.find((entry) => entry.rotation.setter_zone === zone) ?? null;
      return { zone, row, sideOut: row ? `${formatFraction(row.rotation.so_pct)} SO` : null };
    }),
  );
}

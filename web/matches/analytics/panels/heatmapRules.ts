// The attack-zone heat map: two 3 × 3 grids of court zones 1–9, the own court
// (where attacks start) and the opponent's (where they land), drawn either
// side by side across a vertical net or one above the other.
import type { ZoneCell } from '../teamRecords';

export type CourtOrientation = 'horizontal' | 'vertical';
export type ZoneGrid = readonly (readonly number[])[];

export const EMPTY_HEATMAP_TEXT = 'No attack-zone data for this team. (Some scout files omit zone codes.)';
export const HEATMAP_FOOTER = 'Shade = attack volume; number = attempts; % = kill rate. Court zones 1–9.';

/** Rows top to bottom, as each court is seen in the drawing with the net between them. */
export const ZONE_LAYOUTS: Readonly<Record<CourtOrientation, { origin: ZoneGrid; target: ZoneGrid }>> = {
  vertical: {
    origin: [
      [1, 6, 5],
      [9, 8, 7],
      [2, 3, 4],
    ],
    target: [
      [4, 3, 2],
      [7, 8, 9],
      [5, 6, 1],
    ],
  },
  horizontal: {
    origin: [
      [5, 7, 4],
      [6, 8, 3],
      [1, 9, 2],
    ],
    target: [
      [2, 9, 1],
      [3, 8, 6],
      [4, 7, 5],
    ],
  },
};

export interface HeatCell {
  zone: number;
  attempts: number;
  killPct: number;
  /** Attempts over the grid's largest, 0–1. */
  intensity: number;
  hasData: boolean;
}

/** The grid's cells in drawing order, each shaded against the busiest zone of the same grid. */
export function heatGrid(cells: readonly ZoneCell[], layout: ZoneGrid): HeatCell[][] {
  const largest = Math.max(0, ...cells.map((cell) => cell.attempts));
  return layout.map((row) =>
    row.map((zone) => {
      const cell = cells.find((entry) => entry.zone === zone);
      const attempts = cell?.attempts ?? 0;
      return {
        zone,
        attempts,
        killPct: cell?.kill_pct ?? 0,
        intensity: largest === 0 ? 0 : attempts / largest,
        hasData: attempts > 0,
      };
    }),
  );
}

export function shadeOpacity(intensity: number): number {
  return 0.18 + 0.72 * intensity;
}

/** Dark shades need light text. */
export function usesLightText(intensity: number): boolean {
  return intensity > 0.5;
}

/** How readable the spread of attack directions makes the team. */
export function sdeWords(sde: number): string {
  if (sde >= 0.7) return 'diverse — hard to scout';
  return sde >= 0.45 ? 'balanced' : 'predictable';
}

import clsx from 'clsx';
import { formatFraction } from '../../metrics/formats';
import { shadeOpacity, usesLightText, type HeatCell } from './heatmapRules';

export interface HeatGridProps {
  label: string;
  cells: HeatCell[][];
  x: number;
  y: number;
  cellWidth: number;
  cellHeight: number;
}

/** One court half as a 3 × 3 grid of zones, each shaded by its share of the grid's busiest zone. */
export function HeatGrid({ label, cells, x, y, cellWidth, cellHeight }: HeatGridProps) {
  return (
    <g aria-label={label} role="group">
      {cells.map((row, rowIndex) =>
        row.map((cell, column) => {
          const left = x + column * cellWidth;
          const top = y + rowIndex * cellHeight;
          const middle = left + cellWidth / 2;
          const light = usesLightText(cell.intensity);
          const summary = cell.hasData ? `Z${cell.zone}: ${cell.attempts} attempts, ${formatFraction(cell.killPct)} kill` : `Z${cell.zone}: no attacks`;
          return (
            <g key={cell.zone} data-zone={cell.zone} className={clsx('an-heat__cell', light && 'an-heat__cell--light')} role="img" aria-label={summary}>
              <rect className="an-heat__background" x={left} y={top} width={cellWidth} height={cellHeight} />
              <rect className="an-heat__shade" x={left} y={top} width={cellWidth} height={cellHeight} fillOpacity={shadeOpacity(cell.intensity)} />
              <text className="an-heat__zone" x={left + 5} y={top + 11}>
                Z{cell.zone}
              </text>
              {cell.hasData ? (
                <>
                  <text className="an-heat__attempts" x={middle} y={top + cellHeight * 0.56} textAnchor="middle">
                    {cell.attempts}
                  </text>
                  <text className="an-heat__kill" x={middle} y={top + cellHeight - 7} textAnchor="middle">
                    {formatFraction(cell.killPct)} kill
                  </text>
                </>
              ) : (
                <text className="an-heat__none" x={middle} y={top + cellHeight * 0.6} textAnchor="middle">
                  —
                </text>
              )}
            </g>
          );
        }),
      )}
      <rect className="an-heat__outline" x={x} y={y} width={cellWidth * 3} height={cellHeight * 3} />
    </g>
  );
}

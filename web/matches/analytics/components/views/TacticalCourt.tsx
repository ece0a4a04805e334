import clsx from 'clsx';
import { SIGN_TONE_COLOURS } from '../../../metrics/colourRules';
import { courtZones, type RotationRow } from '../../tacticalRules';
import './TacticalCourt.css';

const CELL_W = 110;
const CELL_H = 78;
const NET_H = 8;
const GAP = 4;
const WIDTH = CELL_W * 3 + GAP * 2;
const HEIGHT = NET_H + GAP + CELL_H * 2 + GAP;

/** The six setter zones as the court is seen from the back line, net on top, each with its rotation's REI and side-out rate. */
export function TacticalCourt({ rows }: { rows: readonly RotationRow[] }) {
  const court = courtZones(rows);
  return (
    // A pixel of margin all round keeps the outer zones' strokes, drawn half outside their boxes, in view.
    <svg className="analytics-tactical-court" viewBox={`-1 -1 ${WIDTH + 2} ${HEIGHT + 2}`} role="img" aria-label="Setter rotations on court">
      <rect className="analytics-tactical-court__net" x={0} y={0} width={WIDTH} height={NET_H} rx={2} />
      {court.map((line, lineIndex) =>
        line.map((cell, columnIndex) => {
          const x = columnIndex * (CELL_W + GAP);
          const y = NET_H + GAP + lineIndex * (CELL_H + GAP);
          const centre = x + CELL_W / 2;
          return (
            <g key={cell.zone} data-zone={cell.zone}>
              <rect
                className={clsx('analytics-tactical-court__zone', cell.row?.tint && `analytics-tactical-court__zone--${cell.row.tint}`)}
                x={x}
                y={y}
                width={CELL_W}
                height={CELL_H}
                rx={6}
              />
              <text className="analytics-tactical-court__label" x={x + 8} y={y + 16}>
                Z{cell.zone}
              </text>
              {cell.row ? (
                <>
                  <text className="analytics-tactical-court__rei" x={centre} y={y + 44} textAnchor="middle" fill={SIGN_TONE_COLOURS[cell.row.reiTone]}>
                    {cell.row.rei}
                  </text>
                  <text className="analytics-tactical-court__so" x={centre} y={y + 64} textAnchor="middle">
                    {cell.sideOut}
                  </text>
                </>
              ) : (
                <text className="analytics-tactical-court__none" x={centre} y={y + 46} textAnchor="middle">
                  —
                </text>
              )}
            </g>
          );
        }),
      )}
    </svg>
  );
}

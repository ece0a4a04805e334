import { useState } from 'react';
import { TogglePills } from '../../../core/ui/TogglePills';
import { formatFraction } from '../../metrics/formats';
import type { AttackZonesRecord } from '../teamRecords';
import { HeatGrid } from './HeatGrid';
import { EMPTY_HEATMAP_TEXT, HEATMAP_FOOTER, heatGrid, sdeWords, ZONE_LAYOUTS, type CourtOrientation } from './heatmapRules';
import { TeamCard } from './TeamCard';
import './AttackZoneHeatmap.css';

export interface AttackZoneHeatmapProps {
  teamName: string;
  /** None reads as a team without zone data. */
  record: AttackZonesRecord | null;
  /** Where the switch starts. */
  orientation?: CourtOrientation;
}

const ORIENTATIONS: readonly { value: CourtOrientation; label: string }[] = [
  { value: 'horizontal', label: 'Horizontal' },
  { value: 'vertical', label: 'Vertical' },
];

const ORIGIN_CAPTION = 'Attack origin — own court';
const TARGET_CAPTION = "Attack target — opponent's court";
/** The net's thickness between the two courts, in drawing units. */
const NET = 14;
const CELLS: Record<CourtOrientation, { width: number; height: number }> = {
  vertical: { width: 84, height: 54 },
  horizontal: { width: 64, height: 58 },
};

function Courts({ record, orientation }: { record: AttackZonesRecord; orientation: CourtOrientation }) {
  const layout = ZONE_LAYOUTS[orientation];
  const origin = heatGrid(record.by_origin, layout.origin);
  const target = heatGrid(record.by_target, layout.target);
  const { width, height } = CELLS[orientation];
  const side = { width: width * 3, height: height * 3 };
  if (orientation === 'vertical') {
    const total = { width: side.width, height: side.height * 2 + NET };
    return (
      <svg className="an-heat__svg an-heat__svg--vertical" viewBox={`-2 -2 ${total.width + 4} ${total.height + 4}`} role="group" aria-label="Attack zones court">
        <HeatGrid label="Attack origin" cells={origin} x={0} y={0} cellWidth={width} cellHeight={height} />
        <rect className="an-heat__net" x={-2} y={side.height} width={total.width + 4} height={NET} />
        <HeatGrid label="Attack target" cells={target} x={0} y={side.height + NET} cellWidth={width} cellHeight={height} />
      </svg>
    );
  }
  const total = { width: side.width * 2 + NET, height: side.height };
  return (
    <svg className="an-heat__svg an-heat__svg--horizontal" viewBox={`-2 -2 ${total.width + 4} ${total.height + 4}`} role="group" aria-label="Attack zones court">
      <HeatGrid label="Attack origin" cells={origin} x={0} y={0} cellWidth={width} cellHeight={height} />
      <rect className="an-heat__net" x={side.width} y={-2} width={NET} height={total.height + 4} />
      <HeatGrid label="Attack target" cells={target} x={side.width + NET} y={0} cellWidth={width} cellHeight={height} />
    </svg>
  );
}

/** Where a team attacks from and where it sends the ball, zone by zone, with the kill rate of each. */
export function AttackZoneHeatmap({ teamName, record, orientation: initial = 'horizontal' }: AttackZoneHeatmapProps) {
  const [orientation, setOrientation] = useState<CourtOrientation>(initial);
  if (!record || (record.by_origin.length === 0 && record.by_target.length === 0)) {
    return (
      <section className="an-heat" aria-label={`Attack zones · ${teamName}`}>
        <p className="an-heat__empty">{EMPTY_HEATMAP_TEXT}</p>
      </section>
    );
  }
  return (
    <section className="an-heat" aria-label={`Attack zones · ${teamName}`}>
      <TeamCard teamName={teamName}>
        <span>{record.total_attacks} attacks</span>
        {record.sde !== undefined && (
          <span className="an-heat__sde">
            · Spread (SDE) <strong>{formatFraction(record.sde)}</strong> <em>{sdeWords(record.sde)}</em>
          </span>
        )}
      </TeamCard>
      <div className="an-heat__switch">
        <span className="an-heat__switch-label">Court orientation</span>
        <TogglePills<CourtOrientation> label="Court orientation" value={orientation} onValueChange={setOrientation} options={ORIENTATIONS} />
      </div>
      {orientation === 'vertical' ? (
        <figure className="an-heat__figure an-heat__figure--vertical">
          <figcaption className="an-heat__caption">{ORIGIN_CAPTION}</figcaption>
          <Courts record={record} orientation="vertical" />
          <figcaption className="an-heat__caption">{TARGET_CAPTION}</figcaption>
        </figure>
      ) : (
        <figure className="an-heat__figure an-heat__figure--horizontal">
          <div className="an-heat__captions">
            <span className="an-heat__caption">{ORIGIN_CAPTION}</span>
            <span className="an-heat__caption">{TARGET_CAPTION}</span>
          </div>
          <Courts record={record} orientation="horizontal" />
        </figure>
      )}
      <p className="an-heat__footer">{HEATMAP_FOOTER}</p>
    </section>
  );
}

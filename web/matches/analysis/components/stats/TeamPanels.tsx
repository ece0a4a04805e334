import type { ReactNode } from 'react';
import { AttackZoneHeatmap } from '../../../analytics/panels/AttackZoneHeatmap';
import { SituationsPanel } from '../../../analytics/panels/SituationsPanel';
import { StartingRotationPanel } from '../../../analytics/panels/StartingRotationPanel';
import { attackZonesOf, situationsOf, startingLineupOf } from '../../../analytics/teamRecords';
import type { TeamStatistics } from '../../../scout/types';
import './TeamPanels.css';

type Names = { home: string; away: string };
const SIDES = ['home', 'away'] as const;

function Section<Record>({
  title,
  records,
  names,
  render,
}: {
  title: string;
  records: { home: Record | null; away: Record | null };
  names: Names;
  render: (record: Record | null, teamName: string) => ReactNode;
}) {
  if (!records.home && !records.away) return null;
  return (
    <section className="as-panel" aria-label={title}>
      <h3 className="as-view__heading">{title}</h3>
      {SIDES.map((side) => (
        <div key={side} className="as-panel__side">
          {render(records[side], names[side])}
        </div>
      ))}
    </section>
  );
}

/** The three team panels, each side stacked under the other, for each record either side has. */
export function TeamPanels({ home, away, names }: { home: TeamStatistics; away: TeamStatistics; names: Names }) {
  const both = <R,>(read: (value: unknown) => R | null, field: 'starting_lineup' | 'situations' | 'attack_zones') => ({
    home: read(home[field]),
    away: read(away[field]),
  });
  return (
    <>
      <Section
        title="Starting Lineup"
        records={both(startingLineupOf, 'starting_lineup')}
        names={names}
        render={(record, teamName) => <StartingRotationPanel teamName={teamName} record={record} />}
      />
      <Section
        title="Situations"
        records={both(situationsOf, 'situations')}
        names={names}
        render={(record, teamName) => <SituationsPanel teamName={teamName} record={record} />}
      />
      <Section
        title="Attack Zones"
        records={both(attackZonesOf, 'attack_zones')}
        names={names}
        render={(record, teamName) => <AttackZoneHeatmap teamName={teamName} record={record} orientation="vertical" />}
      />
    </>
  );
}

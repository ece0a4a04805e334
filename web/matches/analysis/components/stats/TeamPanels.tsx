import type { ReactNode } from 'react';
import { SIGN_TONE_COLOURS, signTone } from '../../../metrics/colourRules';
import { formatFraction, formatSignedPercent } from '../../../metrics/formats';
import type { TeamStatistics } from '../../../scout/types';
import {
  attackZonesOf,
  situationsOf,
  startingLineupOf,
  type AttackZonesRecord,
  type Bucket,
  type SituationsRecord,
  type StartingLineupRecord,
} from '../../../analytics/teamRecords';
import './TeamPanels.css';

type Names = { home: string; away: string };
const SIDES = ['home', 'away'] as const;
/** A win rate this close to the baseline is no real difference. */
const DELTA_TOLERANCE = 0.01;

function PlainTable({ label, head, rows }: { label: string; head: readonly string[]; rows: readonly (readonly ReactNode[])[] }) {
  if (rows.length === 0) return null;
  return (
    <table className="as-panel__table" aria-label={label}>
      <thead>
        <tr>
          {head.map((cell) => (
            <th key={cell} scope="col">
              {cell}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {rows.map((row, index) => (
          // Rows are fixed for one record and never reorder.
          <tr key={index}>
            {row.map((cell, column) => (
              <td key={column}>{cell}</td>
            ))}
          </tr>
        ))}
      </tbody>
    </table>
  );
}

const bucketRows = (buckets: Bucket[], label: (bucket: Bucket) => string = (bucket) => bucket.key) =>
  buckets.map((bucket) => [label(bucket), formatFraction(bucket.pct), String(bucket.count)]);

const setterLabel = (bucket: Bucket) => (bucket.player_name ? `${bucket.key} ${bucket.player_name}` : bucket.key);
const rowLabel = (bucket: Bucket) => (bucket.key === 'front' ? 'Front row' : 'Back row');

function StartingLineup({ record }: { record: StartingLineupRecord }) {
  return (
    <>
      <p className="as-panel__line">
        {record.total_sets} {record.total_sets === 1 ? 'set' : 'sets'} analyzed
      </p>
      <PlainTable label="Setter start zone" head={['Setter start zone', 'Share', 'Sets']} rows={bucketRows(record.by_zone)} />
      <PlainTable label="Front / back row" head={['Front / back row', 'Share', 'Sets']} rows={bucketRows(record.by_row, rowLabel)} />
      <PlainTable label="Who sets" head={['Who sets', 'Share', 'Sets']} rows={bucketRows(record.by_setter, setterLabel)} />
    </>
  );
}

function Situations({ record }: { record: SituationsRecord }) {
  const rows = record.splits.map((split) => [
    split.label,
    `${split.rallies} ${split.rallies === 1 ? 'rally' : 'rallies'}`,
    formatFraction(split.win_pct),
    <span key="delta" style={{ color: SIGN_TONE_COLOURS[signTone(split.delta, DELTA_TOLERANCE)] }}>
      {formatSignedPercent(split.delta)}
    </span>,
  ]);
  return (
    <>
      <p className="as-panel__line">
        Baseline rally win rate {formatFraction(record.baseline_win_pct)} · {record.total_rallies} rallies
      </p>
      <PlainTable label="Situations" head={['Situation', 'Rallies', 'Win%', 'vs baseline']} rows={rows} />
      {rows.length === 0 && <p className="as-panel__line">None of these situations occurred in the selected matches.</p>}
    </>
  );
}

function AttackZones({ record }: { record: AttackZonesRecord }) {
  const zones = [...new Set([...record.by_origin, ...record.by_target].map((cell) => cell.zone))].sort((a, b) => a - b);
  const figures = (cells: AttackZonesRecord['by_origin'], zone: number) => {
    const cell = cells.find((entry) => entry.zone === zone);
    return cell ? [String(cell.attempts), formatFraction(cell.kill_pct)] : ['—', '—'];
  };
  return (
    <>
      <p className="as-panel__line">
        {record.total_attacks} attacks
        {record.sde !== undefined && ` · Spread (SDE) ${formatFraction(record.sde)}`}
      </p>
      <PlainTable
        label="Attack zones"
        head={['Zone', 'From', 'Kill%', 'To', 'Kill%']}
        rows={zones.map((zone) => [`Z${zone}`, ...figures(record.by_origin, zone), ...figures(record.by_target, zone)])}
      />
    </>
  );
}

function Panel<Record>({
  title,
  records,
  names,
  render,
}: {
  title: string;
  records: { home: Record | null; away: Record | null };
  names: Names;
  render: (record: Record) => ReactNode;
}) {
  if (!records.home && !records.away) return null;
  return (
    <section className="as-panel" aria-label={title}>
      <h3 className="as-view__heading">{title}</h3>
      <div className="as-panel__sides">
        {SIDES.map((side) => {
          const record = records[side];
          return (
            <div key={side} className="as-panel__side">
              <p className="as-panel__team">{names[side]}</p>
              {record ? render(record) : <p className="as-panel__line">No data.</p>}
            </div>
          );
        })}
      </div>
    </section>
  );
}

/** The numbers of the three team records, side by side, for each one either side has. */
export function TeamPanels({ home, away, names }: { home: TeamStatistics; away: TeamStatistics; names: Names }) {
  const both = <R,>(read: (value: unknown) => R | null, field: 'starting_lineup' | 'situations' | 'attack_zones') => ({
    home: read(home[field]),
    away: read(away[field]),
  });
  return (
    <>
      <Panel title="Starting Lineup" records={both(startingLineupOf, 'starting_lineup')} names={names} render={(record) => <StartingLineup record={record} />} />
      <Panel title="Situations" records={both(situationsOf, 'situations')} names={names} render={(record) => <Situations record={record} />} />
      <Panel title="Attack Zones" records={both(attackZonesOf, 'attack_zones')} names={names} render={(record) => <AttackZones record={record} />} />
    </>
  );
}

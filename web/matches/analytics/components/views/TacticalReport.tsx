import clsx from 'clsx';
import { SIGN_TONE_COLOURS } from '../../../metrics/colourRules';
import { formatFraction } from '../../../metrics/formats';
import { glossaryEntry } from '../../../metrics/glossary';
import { colour } from '../../../metrics/judge';
import type { MetricId } from '../../../metrics/metricCatalogue';
import type { TacticalRecord } from '../../tacticalRecord';
import { rotationRows } from '../../tacticalRules';
import { SmallSampleTag } from '../../panels/SmallSampleTag';
import { TacticalCourt } from './TacticalCourt';
import './TacticalReport.css';

export const NO_ROTATION_DATA = "No rotation data yet for this team. Re-aggregate the edition's matches to populate it.";

const REI_NOTE = "REI = points won − lost in that setter rotation. Rotations labelled by the setter's zone (Z1 = back-right).";

/** Rates arrive as fractions, the team metrics are judged in percent. */
const rateColour = (metric: MetricId, value: number) => colour(metric, value, 'fraction');

const COLUMNS = ['Rot', 'SO%', 'FBSO%', 'BP%', 'REI'] as const;

function headerTitle(abbreviation: string): string | undefined {
  const entry = glossaryEntry(abbreviation);
  return entry ? `${entry.name}: ${entry.what}` : undefined;
}

function Rate({ label, value, metric }: { label: string; value: number; metric: MetricId }) {
  return (
    <div className="analytics-tactical__rate">
      <span className="analytics-tactical__rate-label">{label}</span>
      <span className="analytics-tactical__rate-value" style={{ color: rateColour(metric, value) }}>
        {formatFraction(value)}
      </span>
    </div>
  );
}

/** One team's side-out and break-point rates, overall and per setter rotation, as a card, a table and a court. */
export function TacticalReport({ record }: { record: TacticalRecord | null }) {
  if (!record || record.total_rallies === 0) return <p className="analytics-tactical__empty">{NO_ROTATION_DATA}</p>;
  const rows = rotationRows(record);
  return (
    <div className="analytics-tactical">
      <div className="analytics-tactical__card">
        <span className="analytics-tactical__rallies">{`${record.total_rallies} rallies`}</span>
        <div className="analytics-tactical__rates">
          <Rate label="Side-Out %" value={record.so_pct} metric="team.sideout" />
          <Rate label="First-Ball SO %" value={record.fbso_pct} metric="team.sideout" />
          <Rate label="Break-Point %" value={record.bp_pct} metric="team.breakpoint" />
        </div>
      </div>
      <div className="analytics-tactical__body">
        <table className="analytics-tactical__table" aria-label="Rotations">
          <thead>
            <tr>
              {COLUMNS.map((column) => (
                <th key={column} scope="col" title={headerTitle(column === 'Rot' ? 'Z1–Z6' : column)}>
                  {column}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {rows.map((row) => (
              <tr key={row.rotation.setter_zone} className={clsx(row.tint && `analytics-tactical__row--${row.tint}`)} data-tint={row.tint ?? undefined}>
                <th scope="row">
                  <span className="analytics-tactical__zone">{row.rotation.zone}</span>
                  <span className="analytics-tactical__row-rallies">
                    {row.rallies}
                    {row.smallSample && <SmallSampleTag />}
                  </span>
                </th>
                <td style={{ color: rateColour('team.sideout', row.rotation.so_pct) }}>{formatFraction(row.rotation.so_pct)}</td>
                <td style={{ color: rateColour('team.sideout', row.rotation.fbso_pct) }}>{formatFraction(row.rotation.fbso_pct)}</td>
                <td style={{ color: rateColour('team.breakpoint', row.rotation.bp_pct) }}>{formatFraction(row.rotation.bp_pct)}</td>
                <td className="analytics-tactical__rei" style={{ color: SIGN_TONE_COLOURS[row.reiTone] }}>
                  {row.rei}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
        <TacticalCourt rows={rows} />
      </div>
      <p className="analytics-tactical__note">{REI_NOTE}</p>
    </div>
  );
}

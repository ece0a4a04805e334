import { formatPercentValue, formatSignedPercent } from '../../../metrics/formats';
import { colour } from '../../../metrics/judge';
import type { EfficiencyRow, RateRow } from '../../overviewRows';
import type { SideRow } from './SideRows';

/** Rates with one decimal, judged on the percent scale. */
export function rateFigures(rows: readonly RateRow[]): SideRow[] {
  return rows.map((row) => ({
    label: row.label,
    home: { text: formatPercentValue(row.home), colour: colour(row.metric, row.home, 'percent') },
    away: { text: formatPercentValue(row.away), colour: colour(row.metric, row.away, 'percent') },
  }));
}

/** Efficiencies as signed percents, judged by the skill's efficiency cut-offs. */
export function efficiencyFigures(rows: readonly EfficiencyRow[]): SideRow[] {
  return rows.map((row) => ({
    label: row.label,
    home: { text: formatSignedPercent(row.home), colour: colour(row.metric, row.home, 'fraction') },
    away: { text: formatSignedPercent(row.away), colour: colour(row.metric, row.away, 'fraction') },
  }));
}

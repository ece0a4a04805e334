/** Printed for a value that is absent. */
export const ABSENT = '—';

function isAbsent(value: number | null | undefined): value is null | undefined {
  return value === null || value === undefined || Number.isNaN(value);
}

/** One decimal, with a rounded-away negative zero printed as zero. */
function oneDecimal(value: number): string {
  const text = value.toFixed(1);
  return Number(text) === 0 ? '0.0' : text;
}

/** A 0–1 rate as a percent: 0.4567 → "45.7%". */
export function formatFraction(value: number | null | undefined): string {
  return isAbsent(value) ? ABSENT : `${oneDecimal(value * 100)}%`;
}

/** A value already on the percent scale: 45.67 → "45.7%". */
export function formatPercentValue(value: number | null | undefined): string {
  return isAbsent(value) ? ABSENT : `${oneDecimal(value)}%`;
}

/** A 0–1 rate or difference as a signed percent; zero and above carry "+". */
export function formatSignedPercent(value: number | null | undefined): string {
  if (isAbsent(value)) return ABSENT;
  const text = oneDecimal(value * 100);
  return text.startsWith('-') ? `${text}%` : `+${text}%`;
}

/** A whole number with "+" above zero: 3 → "+3", 0 → "0", −2 → "-2". */
export function formatSignedInteger(value: number): string {
  const whole = Math.round(value) || 0;
  return whole > 0 ? `+${whole}` : String(whole);
}

/** "17/20 (85.0%)"; only the part when there is no total. */
export function formatCountWithShare(part: number, total: number): string {
  if (total === 0) return String(part);
  return `${part}/${total} (${oneDecimal((part / total) * 100)}%)`;
}

export interface TableValueRow {
  efficiency?: number | null;
  metric_value?: number | null;
}

/** The number a table's value column shows: the efficiency for the efficiency metric, else the metric's value. */
export function tableValue(row: TableValueRow, metric: string): number | null {
  if (metric === 'efficiency') return row.efficiency ?? row.metric_value ?? null;
  return row.metric_value ?? null;
}

// The two-team comparison: which rows show, and which side's value is the
// better one.

import { bestOfTwo } from '../metrics/colourRules';
import type { MetricDirection } from '../metrics/metricCatalogue';
import type { ComparisonSide } from './api/editionAnalyticsApi';

type ComparedMember = 'error_pct' | 'positive_pct' | 'ace_pct' | 'kill_pct' | 'efficiency';

const ROWS: readonly { label: string; member: ComparedMember; direction: MetricDirection; always?: boolean }[] = [
  { label: 'Error %', member: 'error_pct', direction: 'lower-better' },
  { label: 'Positive %', member: 'positive_pct', direction: 'higher-better' },
  { label: 'Ace %', member: 'ace_pct', direction: 'higher-better' },
  { label: 'Kill %', member: 'kill_pct', direction: 'higher-better' },
  { label: 'Efficiency', member: 'efficiency', direction: 'higher-better', always: true },
];

export interface ComparisonRow {
  label: string;
  /** The column the table-cell colour rule knows. */
  member: ComparedMember;
  values: [number | null, number | null];
  better: 'first' | 'second' | null;
}

/** Both sides of the chosen pair, in the order chosen; a side the answer lacks is null. */
export function sidesInOrder(sides: readonly ComparisonSide[], teamIds: readonly string[]): [ComparisonSide | null, ComparisonSide | null] {
  const side = (id: string | undefined) => sides.find((candidate) => candidate.team_id === id) ?? null;
  return [side(teamIds[0]), side(teamIds[1])];
}

/** The rates either side has, with the better value marked (none on a tie or with one side missing). */
export function comparisonRows(first: ComparisonSide | null, second: ComparisonSide | null): ComparisonRow[] {
  return ROWS.flatMap(({ label, member, direction, always }) => {
    const values: [number | null, number | null] = [first?.[member] ?? null, second?.[member] ?? null];
    if (!always && values[0] === null && values[1] === null) return [];
    const better = values[0] !== null && values[1] !== null ? bestOfTwo(values[0], values[1], direction) : null;
    return [{ label, member, values, better }];
  });
}

/** "1 match · 30 actions", "12 matches · 410 actions". */
export function sideSummary(side: ComparisonSide): string {
  return `${side.matches} ${side.matches === 1 ? 'match' : 'matches'} · ${side.total} actions`;
}

// Rules of the rotations view: which hint an empty distribution gets, how the
// filters react to a change of teams, and how two teams' starting lineups line
// up in the comparison.
import type { LastNMatches } from './analyticsFilters';
import type { OutcomeFilter } from './panels/outcomeFilter';
import type { Bucket, StartingLineupRecord } from './teamRecords';

export interface RotationsFilters {
  setNumber: number;
  lastNMatches: LastNMatches;
  outcome: OutcomeFilter | null;
}

export const SET_ONE_HINT = 'Set 1 has no previous set — pick Set 2–5 or All.';
export const NO_MATCHING_SETS = 'No sets match these filters.';

/**
 * What an empty distribution says. The set before set 1 does not exist, so
 * that combination gets its own hint; any other filter may simply match
 * nothing. Without filters the panel keeps its own text.
 */
export function rotationsEmptyText(filters: RotationsFilters): string | undefined {
  if (filters.outcome?.key === 'prev_set_won' && filters.setNumber === 1) return SET_ONE_HINT;
  if (filters.setNumber || filters.lastNMatches || filters.outcome) return NO_MATCHING_SETS;
  return undefined;
}

export interface RotationsChoice {
  teamIds: string[];
  /** "all" or a setter bucket key. */
  setter: string;
  outcome: RotationsFilters['outcome'];
}

/**
 * The choice after the teams change: another first team drops the selected
 * setter (its jerseys mean nothing there), and a second team drops the outcome
 * filter, which only the single-team panel offers.
 */
export function afterTeamsChange(choice: RotationsChoice, teamIds: string[]): RotationsChoice {
  return {
    teamIds,
    setter: teamIds[0] === choice.teamIds[0] ? choice.setter : 'all',
    outcome: teamIds.length >= 2 ? null : choice.outcome,
  };
}

export function setsAnalyzedText(totalSets: number): string {
  return `${totalSets} ${totalSets === 1 ? 'set' : 'sets'} analyzed`;
}

export type ComparedSection = 'zone' | 'row' | 'setter';

export interface ComparedRow {
  key: string;
  /** The bucket the row is labelled by (a setter's carries the jersey, name and role). */
  bucket: Bucket & { role?: string | null };
  /** The row's label when it is not a setter. */
  label: string;
  /** Each team's bucket, or null when that team has none. */
  sides: [Bucket | null, Bucket | null];
}

const ZONE_ORDER = ['Z1', 'Z2', 'Z3', 'Z4', 'Z5', 'Z6'];
const ROW_ORDER = ['front', 'back'];

const rowLabel = (key: string) => (key === 'front' ? 'Front row' : 'Back row');

function rank(order: readonly string[], key: string): number {
  const index = order.indexOf(key);
  return index === -1 ? order.length : index;
}

function sectionBuckets(record: StartingLineupRecord | null, section: ComparedSection): Bucket[] {
  if (!record) return [];
  if (section === 'zone') return record.by_zone;
  return section === 'row' ? record.by_row : record.by_setter;
}

/**
 * The rows of one compared section. Zones and rows mean the same on both
 * sides, so they share a row (court order); setters are each team's own
 * players, so every setter gets a row of its own under its team's column.
 */
export function comparedRows(section: ComparedSection, first: StartingLineupRecord | null, second: StartingLineupRecord | null): ComparedRow[] {
  const [ours, theirs] = [sectionBuckets(first, section), sectionBuckets(second, section)];
  if (section === 'setter') {
    return [
      ...ours.map((bucket): ComparedRow => ({ key: `first:${bucket.key}`, bucket, label: bucket.key, sides: [bucket, null] })),
      ...theirs.map((bucket): ComparedRow => ({ key: `second:${bucket.key}`, bucket, label: bucket.key, sides: [null, bucket] })),
    ];
  }
  const order = section === 'zone' ? ZONE_ORDER : ROW_ORDER;
  const keys = [...new Set([...ours, ...theirs].map((bucket) => bucket.key))].sort((a, b) => rank(order, a) - rank(order, b));
  return keys.map((key) => {
    const sides: [Bucket | null, Bucket | null] = [ours.find((b) => b.key === key) ?? null, theirs.find((b) => b.key === key) ?? null];
    return { key, bucket: (sides[0] ?? sides[1])!, label: section === 'row' ? rowLabel(key) : key, sides };
  });
}

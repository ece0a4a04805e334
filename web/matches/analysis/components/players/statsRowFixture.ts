// Test support: a whole-match statistics row of ten touches with nothing
// counted, for tests to fill in the counts they are about.
import type { PlayerStatsRow } from '../../../analytics/types';

export function statsRow(skill: string, counts: Partial<PlayerStatsRow> = {}): PlayerStatsRow {
  return { match_id: 'm1', set_number: 0, skill, total: 10, positives: 0, errors: 0, error_pct: 0, positive_pct: 0, ...counts };
}

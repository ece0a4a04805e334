import { describe, expect, it } from 'vitest';
import { sequenceEntries, sequenceMap } from './sequences';
import type { SequenceEntry } from './types';

const entry = (action_id: string, position?: number): SequenceEntry => ({
  action_id,
  cumulative: { total: 3, efficiency: 0.33, ace_pct: 0.33, positive_pct: 0, kill_pct: 0 },
  last_results: ['#', '-', '+'],
  trend_arrow: 'up',
  ...(position === undefined ? {} : { sequence_position: position }),
});

describe('sequence statistics', () => {
  it('are looked up by action id', () => {
    const map = sequenceMap([entry('a1', 1), entry('a2', 2)]);
    expect(map.get('a2')?.sequence_position).toBe(2);
    expect(map.get('a3')).toBeUndefined();
  });

  it.each([
    ['a bare list', [entry('a1'), { cumulative: {} }]],
    ['a wrapped list', { entries: [entry('a1')] }],
  ])('read from %s, leaving out entries without an action', (_case, payload) => {
    expect(sequenceEntries(payload).map((e) => e.action_id)).toEqual(['a1']);
  });

  it('read nothing from an empty answer', () => {
    expect(sequenceEntries(null)).toEqual([]);
  });
});

import { describe, expect, it } from 'vitest';
import { createQueryClient } from '../../../core/api/queryClient';
import { refreshAfterScoutChange } from './scoutRefresh';

const touched = [
  ['matches', 'e1'],
  ['matches', 'private'],
  ['match', 'm1'],
  ['match', 'm1', 'serve-sequence', null],
  ['match-sets', 'm1', null],
  ['match-actions', 'm1', 's2'],
  ['scout-summary', 'm1', null],
  ['scout-preview', 'm1', null],
  ['scout-stats', 'm1', {}, [], null],
  ['unaggregated-counts'],
  ['team-tactical', 't1', { edition_id: 'e2' }],
  ['team-contextual', 't1', {}],
  ['team-attack-zones', 't1', {}],
  ['player-set-stats', 't1', 4, {}],
  ['setter-start-distribution', 't1', {}],
  ['match-player-stats', 'm1'],
  ['attribution-failures', 'e2'],
  ['attribution-failure-counts'],
];
const editionAnalytics = [
  'leaderboard',
  'pca',
  'pps',
  'spi',
  'edition-data-quality',
  'edition-matches',
  'teams-with-data',
  'team-comparison',
];
const untouched = [
  ['match', 'm2'],
  ['match-sets', 'm2', null],
  ['scout-summary', 'm2', null],
  ['match-player-stats', 'm2'],
  ['set-actions', 's1', null],
  ['leagues'],
];

async function refreshed(editionId: string | null) {
  const queryClient = createQueryClient();
  const inE1 = editionAnalytics.map((name) => [name, 'e1', {}]);
  const inE2 = editionAnalytics.map((name) => [name, 'e2', {}]);
  const coverage = [['team-coverage', 'e1'], ['team-coverage', 'e2']];
  for (const key of [...touched, ...untouched, ...inE1, ...inE2, ...coverage]) queryClient.setQueryData(key, {});
  await refreshAfterScoutChange(queryClient, 'm1', editionId);
  const stale = (keys: unknown[][]) => keys.map((key) => queryClient.getQueryState(key)?.isInvalidated);
  return { stale, inE1, inE2, coverage };
}

describe('the scout refresh', () => {
  it("marks the match's entries and the edition's analytics stale, nothing else", async () => {
    const { stale, inE1, inE2, coverage } = await refreshed('e1');
    expect(stale(touched).every(Boolean)).toBe(true);
    expect(stale(inE1).every(Boolean)).toBe(true);
    expect(stale(inE2).some(Boolean)).toBe(false);
    expect(stale(coverage)).toEqual([true, false]);
    expect(stale(untouched).some(Boolean)).toBe(false);
  });

  it('marks every edition stale when the edition is unknown, but no team coverage', async () => {
    const { stale, inE1, inE2, coverage } = await refreshed(null);
    expect(stale(touched).every(Boolean)).toBe(true);
    expect(stale([...inE1, ...inE2]).every(Boolean)).toBe(true);
    expect(stale(coverage)).toEqual([false, false]);
    expect(stale(untouched).some(Boolean)).toBe(false);
  });
});

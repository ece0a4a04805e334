import type { QueryKey } from '@tanstack/react-query';
import { describe, expect, it } from 'vitest';
import { adminKeys } from '../../../admin/console/api/adminKeys';
import { createQueryClient } from '../../../core/api/queryClient';
import { competitionKeys } from '../../../teams/competitions/api/competitionQueries';
import { analyticsKeys, type EditionAnalyticsView } from '../../analytics/api/analyticsKeys';
import { scoutKeys } from '../../scout/api/scoutQueries';
import { matchKeys } from './matchQueries';
import { refreshAfterScoutChange } from './scoutRefresh';

const touched: QueryKey[] = [
  matchKeys.edition('e1'),
  matchKeys.private(),
  matchKeys.detail('m1'),
  scoutKeys.sequence('m1', 'serve-sequence', null),
  scoutKeys.sets('m1', null),
  scoutKeys.matchActions('m1', 's2'),
  scoutKeys.summary('m1', null),
  scoutKeys.preview('m1', null),
  scoutKeys.stats('m1', {}, [], null),
  matchKeys.unaggregatedCounts(),
  analyticsKeys.teamView('team-tactical', 't1', { edition_id: 'e2' }),
  analyticsKeys.teamView('team-contextual', 't1'),
  analyticsKeys.teamView('team-attack-zones', 't1'),
  analyticsKeys.playerSetStats('t1', 4),
  analyticsKeys.teamView('setter-start-distribution', 't1'),
  analyticsKeys.matchPlayerStats('m1'),
  adminKeys.attributionFailures('e2'),
  adminKeys.attributionFailureCounts(),
];
const editionAnalytics: EditionAnalyticsView[] = [
  'leaderboard',
  'pca',
  'pps',
  'spi',
  'edition-data-quality',
  'edition-matches',
  'teams-with-data',
  'team-comparison',
];
const untouched: QueryKey[] = [
  matchKeys.detail('m2'),
  scoutKeys.sets('m2', null),
  scoutKeys.summary('m2', null),
  analyticsKeys.matchPlayerStats('m2'),
  scoutKeys.setActions('s1', null),
  competitionKeys.leagues(),
];

async function refreshed(editionId: string | null) {
  const queryClient = createQueryClient();
  const inE1 = editionAnalytics.map((view) => analyticsKeys.editionView('e1', view));
  const inE2 = editionAnalytics.map((view) => analyticsKeys.editionView('e2', view));
  const coverage = [adminKeys.teamCoverage('e1'), adminKeys.teamCoverage('e2')];
  for (const key of [...touched, ...untouched, ...inE1, ...inE2, ...coverage]) queryClient.setQueryData(key, {});
  await refreshAfterScoutChange(queryClient, 'm1', editionId);
  const stale = (keys: QueryKey[]) => keys.map((key) => queryClient.getQueryState(key)?.isInvalidated);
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

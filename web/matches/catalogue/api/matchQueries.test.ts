import { describe, expect, it } from 'vitest';
import { createQueryClient } from '../../../core/api/queryClient';
import type { DecoratedMatch } from '../types';
import {
  editionMatchesQuery,
  matchDetailQuery,
  matchKeys,
  privateMatchesQuery,
  seedMatchDetail,
  unaggregatedCountsQuery,
  uploadsInProgressQuery,
} from './matchQueries';

describe('match cache entries', () => {
  it('are keyed under the catalogue\'s one root', () => {
    expect(matchKeys.edition('e1')).toEqual(['matches', 'list', 'edition', 'e1']);
    expect(matchKeys.detail('m1')).toEqual(['matches', 'detail', 'm1']);
    expect(matchKeys.private()).toEqual(['matches', 'list', 'private']);
    expect(matchKeys.uploadsInProgress()).toEqual(['matches', 'list', 'uploads-in-progress']);
    expect(matchKeys.unaggregatedCounts()).toEqual(['matches', 'unaggregated-counts']);
  });

  it.each([
    ['edition matches', editionMatchesQuery('e1'), { queryKey: matchKeys.edition('e1'), staleTime: 30_000, refetchOnWindowFocus: true, enabled: true }],
    ['match detail', matchDetailQuery('m1'), { queryKey: matchKeys.detail('m1'), staleTime: 30_000, refetchOnWindowFocus: true, retry: 1 }],
    ['private matches', privateMatchesQuery(), { queryKey: matchKeys.private(), staleTime: 0, refetchInterval: 60_000, refetchOnWindowFocus: true }],
    [
      'uploads in progress',
      uploadsInProgressQuery(),
      { queryKey: matchKeys.uploadsInProgress(), staleTime: 0, refetchInterval: 10_000, refetchIntervalInBackground: true, refetchOnWindowFocus: true },
    ],
    ['unaggregated counts', unaggregatedCountsQuery({ enabled: false }), { queryKey: matchKeys.unaggregatedCounts(), staleTime: 0, refetchInterval: 60_000, enabled: false }],
  ])('%s follow their freshness rules', (_case, options, expected) => {
    expect(options).toMatchObject(expected);
  });

  it('of an edition wait until an edition is chosen', () => {
    expect(editionMatchesQuery(null).enabled).toBe(false);
    expect(editionMatchesQuery('').enabled).toBe(false);
  });

  it('of private matches are not polled in the background', () => {
    expect(privateMatchesQuery()).not.toHaveProperty('refetchIntervalInBackground', true);
  });
});

describe('opening a match from a list', () => {
  const listItem = { id: 'm1', home_team_name: 'Perugia', scout_count: 1 } as unknown as DecoratedMatch;

  it('shows the list item at once, marked stale', () => {
    const queryClient = createQueryClient();
    seedMatchDetail(queryClient, listItem);
    expect(queryClient.getQueryData(matchKeys.detail('m1'))).toBe(listItem);
    expect(queryClient.getQueryState(matchKeys.detail('m1'))?.isInvalidated).toBe(true);
  });

  it.each([
    ['scouts', { id: 'm1', scouts: [] }],
    ['videos', { id: 'm1', videos: [] }],
  ])('keeps a cached detail that has its %s', (_case, detail) => {
    const queryClient = createQueryClient();
    queryClient.setQueryData(matchKeys.detail('m1'), detail);
    seedMatchDetail(queryClient, listItem);
    expect(queryClient.getQueryData(matchKeys.detail('m1'))).toBe(detail);
    expect(queryClient.getQueryState(matchKeys.detail('m1'))?.isInvalidated).toBe(false);
  });

  it('replaces a cached entry that holds only list fields', () => {
    const queryClient = createQueryClient();
    queryClient.setQueryData(matchKeys.detail('m1'), { id: 'm1' });
    seedMatchDetail(queryClient, listItem);
    expect(queryClient.getQueryData(matchKeys.detail('m1'))).toEqual(listItem);
  });
});

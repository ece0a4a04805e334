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
  it('are keyed as the rest of the program expects', () => {
    expect(matchKeys.edition('e1')).toEqual(['matches', 'e1']);
    expect(matchKeys.detail('m1')).toEqual(['match', 'm1']);
    expect(matchKeys.private()).toEqual(['matches', 'private']);
    expect(matchKeys.uploadsInProgress()).toEqual(['matches', 'uploads-in-progress']);
    expect(matchKeys.unaggregatedCounts()).toEqual(['unaggregated-counts']);
  });

  it.each([
    ['edition matches', editionMatchesQuery('e1'), { queryKey: ['matches', 'e1'], staleTime: 30_000, refetchOnWindowFocus: true, enabled: true }],
    ['match detail', matchDetailQuery('m1'), { queryKey: ['match', 'm1'], staleTime: 30_000, refetchOnWindowFocus: true, retry: 1 }],
    ['private matches', privateMatchesQuery(), { queryKey: ['matches', 'private'], staleTime: 0, refetchInterval: 60_000, refetchOnWindowFocus: true }],
    [
      'uploads in progress',
      uploadsInProgressQuery(),
      { queryKey: ['matches', 'uploads-in-progress'], staleTime: 0, refetchInterval: 10_000, refetchIntervalInBackground: true, refetchOnWindowFocus: true },
    ],
    ['unaggregated counts', unaggregatedCountsQuery({ enabled: false }), { queryKey: ['unaggregated-counts'], staleTime: 0, refetchInterval: 60_000, enabled: false }],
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
    expect(queryClient.getQueryData(['match', 'm1'])).toBe(listItem);
    expect(queryClient.getQueryState(['match', 'm1'])?.isInvalidated).toBe(true);
  });

  it.each([
    ['scouts', { id: 'm1', scouts: [] }],
    ['videos', { id: 'm1', videos: [] }],
  ])('keeps a cached detail that has its %s', (_case, detail) => {
    const queryClient = createQueryClient();
    queryClient.setQueryData(['match', 'm1'], detail);
    seedMatchDetail(queryClient, listItem);
    expect(queryClient.getQueryData(['match', 'm1'])).toBe(detail);
    expect(queryClient.getQueryState(['match', 'm1'])?.isInvalidated).toBe(false);
  });

  it('replaces a cached entry that holds only list fields', () => {
    const queryClient = createQueryClient();
    queryClient.setQueryData(['match', 'm1'], { id: 'm1' });
    seedMatchDetail(queryClient, listItem);
    expect(queryClient.getQueryData(['match', 'm1'])).toEqual(listItem);
  });
});

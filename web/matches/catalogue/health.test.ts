import { describe, expect, it } from 'vitest';
import {
  countHealth,
  hasNoCoverage,
  healthFlags,
  matchesHealthFilter,
  scoutCount,
  videoCount,
  type HealthFilter,
} from './health';
import type { Match, ScoutFile } from './types';

type HealthMatch = Partial<Match>;
const scout = (id: string) => ({ id, is_primary: false }) as ScoutFile;

describe('coverage', () => {
  it.each([
    [{ scout_count: 2, scouts: [scout('a')] }, 2],
    [{ scouts: [scout('a'), scout('b'), scout('c')] }, 3],
    [{}, 0],
  ])('scout count of %j is %j', (match, count) => {
    expect(scoutCount(match)).toBe(count);
  });

  it.each([
    [{ video_count: 1 }, 1],
    [{ videos: [{ id: 'v1', video_url: 'x' }] }, 1],
    [{}, 0],
  ])('video count of %j is %j', (match, count) => {
    expect(videoCount(match)).toBe(count);
  });

  it('is empty only without scouts and videos', () => {
    expect(hasNoCoverage({})).toBe(true);
    expect(hasNoCoverage({ video_count: 1 })).toBe(false);
    expect(hasNoCoverage({ scout_count: 1 })).toBe(false);
  });
});

describe('health flags', () => {
  it.each<[string, HealthMatch, string[]]>([
    ['no scout, even when never aggregated', { scout_count: 0, aggregated: false, scouts_needing_attention: 2 }, ['no-scout']],
    ['no scout from missing counts', {}, ['no-scout']],
    ['healthy', { scout_count: 1, aggregated: true, scouts_needing_attention: 0 }, []],
    ['aggregation unknown counts as done', { scout_count: 1 }, []],
    ['not aggregated', { scout_count: 1, aggregated: false }, ['not-aggregated']],
    ['needs attention', { scout_count: 1, scouts_needing_attention: 1 }, ['needs-attention']],
    ['several files', { scouts: [scout('a'), scout('b')] }, ['multi-scout']],
    [
      'all three, in order',
      { scout_count: 3, aggregated: false, scouts_needing_attention: 1 },
      ['not-aggregated', 'needs-attention', 'multi-scout'],
    ],
  ])('%s', (_case, match, flags) => {
    expect(healthFlags(match)).toEqual(flags);
  });

  const list: HealthMatch[] = [
    { id: 'none', scout_count: 0, aggregated: false },
    { id: 'ok', scout_count: 1 },
    { id: 'stale', scout_count: 1, aggregated: false },
    { id: 'messy', scout_count: 2, aggregated: false, scouts_needing_attention: 1 },
    { id: 'double', scout_count: 2 },
  ];

  it('are counted over a list', () => {
    expect(countHealth(list)).toEqual({
      total: 5,
      notAggregated: 2,
      needsAttention: 1,
      noScout: 1,
      multiScout: 2,
      healthy: 1,
    });
    expect(countHealth([])).toEqual({
      total: 0,
      notAggregated: 0,
      needsAttention: 0,
      noScout: 0,
      multiScout: 0,
      healthy: 0,
    });
  });

  it.each<[HealthFilter | null, string[]]>([
    ['healthy', ['ok']],
    ['no-scout', ['none']],
    ['not-aggregated', ['stale', 'messy']],
    ['needs-attention', ['messy']],
    ['multi-scout', ['messy', 'double']],
    [null, ['none', 'ok', 'stale', 'messy', 'double']],
  ])('filter %j keeps %j', (filter, ids) => {
    expect(list.filter((match) => matchesHealthFilter(match, filter)).map((match) => match.id)).toEqual(ids);
  });
});

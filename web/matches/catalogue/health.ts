import type { Match } from './types';

export type HealthFlag = 'no-scout' | 'not-aggregated' | 'needs-attention' | 'multi-scout';
export type HealthFilter = HealthFlag | 'healthy';

type CoverageFields = Pick<Match, 'scout_count' | 'scouts' | 'video_count' | 'videos'>;
type HealthFields = CoverageFields & Pick<Match, 'aggregated' | 'scouts_needing_attention'>;

// List answers send counts, detail answers the lists themselves.
export function scoutCount(match: CoverageFields): number {
  return match.scout_count ?? match.scouts?.length ?? 0;
}

export function videoCount(match: CoverageFields): number {
  return match.video_count ?? match.videos?.length ?? 0;
}

/** Neither a scout file nor a video is attached. */
export function hasNoCoverage(match: CoverageFields): boolean {
  return scoutCount(match) === 0 && videoCount(match) === 0;
}

/** The match's problems in display order; an empty list means healthy. */
export function healthFlags(match: HealthFields): HealthFlag[] {
  const scouts = scoutCount(match);
  // Without a scout file nothing can be unaggregated or mismatched.
  if (scouts === 0) return ['no-scout'];
  const flags: HealthFlag[] = [];
  if (match.aggregated === false) flags.push('not-aggregated');
  if ((match.scouts_needing_attention ?? 0) > 0) flags.push('needs-attention');
  if (scouts > 1) flags.push('multi-scout');
  return flags;
}

export interface HealthCounts {
  total: number;
  notAggregated: number;
  needsAttention: number;
  noScout: number;
  multiScout: number;
  healthy: number;
}

export function countHealth(matches: readonly HealthFields[]): HealthCounts {
  const counts: HealthCounts = { total: 0, notAggregated: 0, needsAttention: 0, noScout: 0, multiScout: 0, healthy: 0 };
  for (const match of matches) {
    const flags = healthFlags(match);
    counts.total += 1;
    if (flags.length === 0) counts.healthy += 1;
    if (flags.includes('not-aggregated')) counts.notAggregated += 1;
    if (flags.includes('needs-attention')) counts.needsAttention += 1;
    if (flags.includes('no-scout')) counts.noScout += 1;
    if (flags.includes('multi-scout')) counts.multiScout += 1;
  }
  return counts;
}

/** Without a filter every match passes. */
export function matchesHealthFilter(match: HealthFields, filter: HealthFilter | null | undefined): boolean {
  if (!filter) return true;
  const flags = healthFlags(match);
  return filter === 'healthy' ? flags.length === 0 : flags.includes(filter);
}

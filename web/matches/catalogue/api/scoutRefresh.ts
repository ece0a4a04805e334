import type { QueryClient, QueryKey } from '@tanstack/react-query';
import { adminKeys } from '../../../admin/console/api/adminKeys';
import { analyticsKeys } from '../../analytics/api/analyticsKeys';
import { scoutKeys } from '../../scout/api/scoutQueries';
import { matchKeys } from './matchQueries';

/** Every cache entry a scout change of one match can alter, as key prefixes. */
export function scoutRefreshKeys(matchId: string, editionId: string | null | undefined): QueryKey[] {
  return [
    matchKeys.lists(),
    matchKeys.detail(matchId),
    matchKeys.unaggregatedCounts(),
    scoutKeys.match(matchId),
    // Without the edition any edition's analytics may have read this match.
    editionId ? analyticsKeys.edition(editionId) : analyticsKeys.editions(),
    analyticsKeys.teams(),
    analyticsKeys.matchPlayerStats(matchId),
    ...(editionId ? [adminKeys.teamCoverage(editionId)] : []),
    adminKeys.attributionFailureLists(),
    adminKeys.attributionFailureCounts(),
  ];
}

/** Marks stale, and refetches what is on screen, everything a new, removed or re-read scout file changes. */
export async function refreshAfterScoutChange(
  queryClient: QueryClient,
  matchId: string,
  editionId: string | null | undefined,
): Promise<void> {
  await Promise.all(scoutRefreshKeys(matchId, editionId).map((queryKey) => queryClient.invalidateQueries({ queryKey })));
}

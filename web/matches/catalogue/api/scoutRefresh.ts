import type { QueryClient, QueryKey } from '@tanstack/react-query';

// Key names owned by the scout data and analytics features; a scout change
// anywhere makes all of them stale.
const MATCH_SCOPED = ['match', 'match-sets', 'match-actions', 'scout-summary', 'scout-preview', 'scout-stats'];
const EDITION_ANALYTICS = [
  'leaderboard',
  'pca',
  'pps',
  'spi',
  'edition-data-quality',
  'edition-matches',
  'teams-with-data',
  'team-comparison',
];
const TEAM_ANALYTICS = [
  'team-tactical',
  'team-contextual',
  'team-attack-zones',
  'player-set-stats',
  'setter-start-distribution',
];

/** Every cache entry a scout change of one match can alter, as key prefixes. */
export function scoutRefreshKeys(matchId: string, editionId: string | null | undefined): QueryKey[] {
  const keys: QueryKey[] = [['matches']];
  for (const name of MATCH_SCOPED) keys.push([name, matchId]);
  keys.push(['unaggregated-counts']);
  // Without the edition any edition's analytics may have read this match.
  for (const name of EDITION_ANALYTICS) keys.push(editionId ? [name, editionId] : [name]);
  for (const name of TEAM_ANALYTICS) keys.push([name]);
  keys.push(['match-player-stats', matchId]);
  if (editionId) keys.push(['team-coverage', editionId]);
  keys.push(['attribution-failures'], ['attribution-failure-counts']);
  return keys;
}

/** Marks stale, and refetches what is on screen, everything a new, removed or re-read scout file changes. */
export async function refreshAfterScoutChange(
  queryClient: QueryClient,
  matchId: string,
  editionId: string | null | undefined,
): Promise<void> {
  await Promise.all(scoutRefreshKeys(matchId, editionId).map((queryKey) => queryClient.invalidateQueries({ queryKey })));
}

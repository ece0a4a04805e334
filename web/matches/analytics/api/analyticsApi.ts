import { apiClient, type ApiClient } from '../../../core/api/client';
import { payloadOf, unwrapList } from '../../../core/api/unwrap';
import { endpoints } from '../../../core/endpoints/endpoints';
import type { MatchPlayerStats } from '../types';

export interface AnalyticsCallOptions {
  signal?: AbortSignal;
}

/** Every player of both teams in one match; an answer without a list reads as none. */
export async function fetchMatchPlayerStats(
  matchId: string,
  client: ApiClient = apiClient,
  options: AnalyticsCallOptions = {},
): Promise<MatchPlayerStats[]> {
  const response = await client.get(endpoints.analytics.matchPlayerStats(matchId), { signal: options.signal });
  return unwrapList<MatchPlayerStats>(payloadOf(response.data), 'players').map((player) => ({
    ...player,
    rows: Array.isArray(player.rows) ? player.rows : [],
  }));
}

import { queryOptions } from '@tanstack/react-query';
import { apiClient, type ApiClient } from '../../../core/api/client';
import { analyticsKeys, type EditionAnalyticsView } from './analyticsKeys';
import { ANALYTICS_STALE_MS } from './analyticsQueries';
import {
  fetchDataQuality,
  fetchEditionTeams,
  fetchLeaderboard,
  fetchPca,
  fetchPps,
  fetchSpi,
  fetchTeamComparison,
  fetchTeamsWithData,
  type LeaderboardParams,
  type TeamComparisonParams,
} from './editionAnalyticsApi';

// One shape for every edition-wide view: keyed by edition, view and the
// request's parameters, fresh until a re-aggregation marks it stale.
function editionViewQuery<T>(
  editionId: string,
  view: EditionAnalyticsView,
  params: Readonly<Record<string, unknown>>,
  fetch: (signal: AbortSignal) => Promise<T>,
) {
  return queryOptions({
    queryKey: analyticsKeys.editionView(editionId, view, params),
    queryFn: ({ signal }) => fetch(signal),
    staleTime: ANALYTICS_STALE_MS,
  });
}

export function editionDataQualityQuery(editionId: string, client: ApiClient = apiClient) {
  return editionViewQuery(editionId, 'edition-data-quality', {}, (signal) => fetchDataQuality(editionId, client, { signal }));
}

export function teamsWithDataQuery(editionId: string, client: ApiClient = apiClient) {
  return editionViewQuery(editionId, 'teams-with-data', {}, (signal) => fetchTeamsWithData(editionId, client, { signal }));
}

/** The edition's teams, for the team pickers. */
export function editionTeamsQuery(editionId: string, client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: analyticsKeys.editionTeams(editionId),
    queryFn: ({ signal }) => fetchEditionTeams(editionId, client, { signal }),
    staleTime: ANALYTICS_STALE_MS,
  });
}

export function leaderboardQuery(editionId: string, params: LeaderboardParams, client: ApiClient = apiClient) {
  return editionViewQuery(editionId, 'leaderboard', params, (signal) => fetchLeaderboard(editionId, params, client, { signal }));
}

/** Idle until two teams are chosen. */
export function teamComparisonQuery(editionId: string, params: TeamComparisonParams, client: ApiClient = apiClient) {
  return queryOptions({
    ...editionViewQuery(editionId, 'team-comparison', { ...params }, (signal) => fetchTeamComparison(editionId, params, client, { signal })),
    enabled: params.team_ids.split(',').filter(Boolean).length === 2,
  });
}

export function pcaQuery(editionId: string, client: ApiClient = apiClient) {
  return editionViewQuery(editionId, 'pca', {}, (signal) => fetchPca(editionId, client, { signal }));
}

export function ppsQuery(editionId: string, client: ApiClient = apiClient) {
  return editionViewQuery(editionId, 'pps', {}, (signal) => fetchPps(editionId, client, { signal }));
}

export function spiQuery(editionId: string, client: ApiClient = apiClient) {
  return editionViewQuery(editionId, 'spi', {}, (signal) => fetchSpi(editionId, client, { signal }));
}

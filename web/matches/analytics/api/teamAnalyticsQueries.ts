import { queryOptions } from '@tanstack/react-query';
import { apiClient, type ApiClient } from '../../../core/api/client';
import { analyticsKeys, type TeamAnalyticsView } from './analyticsKeys';
import { ANALYTICS_STALE_MS } from './analyticsQueries';
import {
  fetchSetterStartDistribution,
  fetchTeamAttackZones,
  fetchTeamContextual,
  fetchTeamTactical,
  teamViewParams,
  type TeamViewFilters,
  type TeamViewParams,
} from './teamAnalyticsApi';

type TeamFetch<T> = (teamId: string, params: TeamViewParams, client: ApiClient, options: { signal?: AbortSignal }) => Promise<T>;

// One shape for the four team views: keyed by view, team and the request's
// parameters, and idle until both a team and an edition are chosen.
function teamViewQuery<T>(view: TeamAnalyticsView, fetch: TeamFetch<T>, teamId: string | null | undefined, filters: TeamViewFilters, client: ApiClient) {
  const params = teamViewParams(filters);
  return queryOptions({
    queryKey: analyticsKeys.teamView(view, teamId ?? '', params),
    // Disabled until a team is chosen; see `enabled`.
    queryFn: ({ signal }) => fetch(teamId!, params, client, { signal }),
    staleTime: ANALYTICS_STALE_MS,
    enabled: Boolean(teamId) && Boolean(filters.editionId),
  });
}

export function setterStartDistributionQuery(teamId: string | null | undefined, filters: TeamViewFilters, client: ApiClient = apiClient) {
  return teamViewQuery('setter-start-distribution', fetchSetterStartDistribution, teamId, filters, client);
}

export function teamTacticalQuery(teamId: string | null | undefined, filters: TeamViewFilters, client: ApiClient = apiClient) {
  return teamViewQuery('team-tactical', fetchTeamTactical, teamId, filters, client);
}

export function teamContextualQuery(teamId: string | null | undefined, filters: TeamViewFilters, client: ApiClient = apiClient) {
  return teamViewQuery('team-contextual', fetchTeamContextual, teamId, filters, client);
}

export function teamAttackZonesQuery(teamId: string | null | undefined, filters: TeamViewFilters, client: ApiClient = apiClient) {
  return teamViewQuery('team-attack-zones', fetchTeamAttackZones, teamId, filters, client);
}

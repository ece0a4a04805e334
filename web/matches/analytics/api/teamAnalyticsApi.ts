import { apiClient, type ApiClient } from '../../../core/api/client';
import { payloadOf } from '../../../core/api/unwrap';
import { endpoints } from '../../../core/endpoints/endpoints';
import { tacticalOf, type TacticalRecord } from '../tacticalRecord';
import {
  attackZonesOf,
  situationsOf,
  startingLineupOf,
  type AttackZonesRecord,
  type SituationsRecord,
  type StartingLineupRecord,
} from '../teamRecords';
import type { LastNMatches } from '../analyticsFilters';
import { toParams, type OutcomeFilter } from '../panels/outcomeFilter';
import type { AnalyticsCallOptions } from './analyticsApi';

export interface TeamViewFilters {
  editionId: string;
  lastNMatches?: LastNMatches;
  /** 1–5; 0 or absent for the whole match. */
  setNumber?: number | null;
  /** Only the starting lineups can be narrowed by outcome. */
  outcome?: OutcomeFilter | null;
}

/** The query of a team-scoped request: also what its cache entry is keyed by. */
export type TeamViewParams = Readonly<Record<string, string | number | boolean>>;

/** Only the filters in force go on the wire, so "all matches" and "full match" share one cache entry each. */
export function teamViewParams(filters: TeamViewFilters): TeamViewParams {
  return {
    edition_id: filters.editionId,
    ...(filters.lastNMatches ? { last_n_matches: filters.lastNMatches } : {}),
    ...(filters.setNumber ? { set_number: filters.setNumber } : {}),
    ...toParams(filters.outcome),
  };
}

async function fetchTeamView(path: string, params: TeamViewParams, client: ApiClient, options: AnalyticsCallOptions) {
  const response = await client.get(path, { params, signal: options.signal });
  return payloadOf(response.data);
}

/** Where the team's starting setter stood; null when no set matches. */
export async function fetchSetterStartDistribution(
  teamId: string,
  params: TeamViewParams,
  client: ApiClient = apiClient,
  options: AnalyticsCallOptions = {},
): Promise<StartingLineupRecord | null> {
  return startingLineupOf(await fetchTeamView(endpoints.analytics.setterStartDistribution(teamId), params, client, options));
}

/** Side-out and break-point rates per setter rotation; null without a rally. */
export async function fetchTeamTactical(
  teamId: string,
  params: TeamViewParams,
  client: ApiClient = apiClient,
  options: AnalyticsCallOptions = {},
): Promise<TacticalRecord | null> {
  return tacticalOf(await fetchTeamView(endpoints.analytics.teamTactical(teamId), params, client, options));
}

/** Win rates in particular situations against the team's baseline; null without a rally. */
export async function fetchTeamContextual(
  teamId: string,
  params: TeamViewParams,
  client: ApiClient = apiClient,
  options: AnalyticsCallOptions = {},
): Promise<SituationsRecord | null> {
  return situationsOf(await fetchTeamView(endpoints.analytics.teamContextual(teamId), params, client, options));
}

/** Where the team's attacks start and land; null without a zone cell. */
export async function fetchTeamAttackZones(
  teamId: string,
  params: TeamViewParams,
  client: ApiClient = apiClient,
  options: AnalyticsCallOptions = {},
): Promise<AttackZonesRecord | null> {
  return attackZonesOf(await fetchTeamView(endpoints.analytics.teamAttackZones(teamId), params, client, options));
}

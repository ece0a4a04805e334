import { apiClient, type ApiClient } from '../../../core/api/client';
import { httpStatusOf } from '../../../core/api/errors';
import { isRecord, payloadOf, unwrapList } from '../../../core/api/unwrap';
import { endpoints } from '../../../core/endpoints/endpoints';
import type { ReliabilityTone } from '../../metrics/colourRules';
import { isReliabilityTone } from '../../metrics/colourRules';
import type { PickableTeam } from '../teamPickerRules';
import type { AnalyticsCallOptions } from './analyticsApi';

// Edition-wide analytics: the answers are read defensively, so a missing or
// malformed member shows as zero or "—" rather than breaking a whole table.

/** The service refuses an edition the caller is not a member of. */
export function isEditionRefused(error: unknown): boolean {
  return httpStatusOf(error) === 403;
}

export interface DataQuality {
  matches_attributed: number;
  matches_total: number;
}

/** One player's line of the leaderboard. Rates are fractions. */
export interface LeaderboardEntry {
  rank: number;
  user_id: string | null;
  player_number: number;
  player_name: string;
  team_id: string;
  role: string;
  matches: number;
  team_matches: number;
  sets_played: number;
  team_sets: number;
  points_played: number;
  team_points: number;
  total: number;
  efficiency: number | null;
  metric_value: number | null;
  adjusted_efficiency: number | null;
  reliability: ReliabilityTone | null;
  positive_pct: number | null;
  kill_pct: number | null;
  error_pct: number | null;
}

export interface LeaderboardPage {
  entries: LeaderboardEntry[];
  total: number;
  page: number;
  page_size: number;
}

/** The query of a leaderboard request; `roles` go on the wire once per role. */
export type LeaderboardParams = Readonly<Record<string, string | number | readonly string[]>>;

export interface ComparisonSide {
  team_id: string;
  matches: number;
  total: number;
  efficiency: number | null;
  error_pct: number | null;
  positive_pct: number | null;
  ace_pct: number | null;
  kill_pct: number | null;
}

export interface TeamComparisonParams {
  team_ids: string;
  skill: string;
  set_number?: number;
}

interface RatedPlayer {
  rank: number;
  team_id: string;
  player_number: number;
  player_name: string;
  role: string;
}

export interface PcaEntry extends RatedPlayer {
  kills: number;
  set_assists: number;
  first_touch: number;
  aces: number;
  blocks: number;
  pca: number;
}

export interface PpsEntry extends RatedPlayer {
  total: number;
  pps: number;
}

export interface SpiEntry extends RatedPlayer {
  serves: number;
  aces: number;
  spi: number;
}

function count(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}

function rate(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) ? value : null;
}

function text(value: unknown): string {
  return typeof value === 'string' ? value : typeof value === 'number' ? String(value) : '';
}

function recordsOf(payload: unknown, member: string): Record<string, unknown>[] {
  return unwrapList<unknown>(payload, member).filter(isRecord);
}

function ratedPlayerOf(raw: Record<string, unknown>): RatedPlayer {
  return {
    rank: count(raw.rank),
    team_id: text(raw.team_id),
    player_number: count(raw.player_number),
    player_name: text(raw.player_name),
    role: text(raw.role),
  };
}

export function dataQualityOf(payload: unknown): DataQuality {
  const raw = isRecord(payload) ? payload : {};
  return { matches_attributed: count(raw.matches_attributed), matches_total: count(raw.matches_total) };
}

/** A bare list of ids, or the ids under `team_ids`. */
export function teamIdsOf(payload: unknown): string[] {
  return unwrapList<unknown>(payload, 'team_ids').map(text).filter(Boolean);
}

export function leaderboardEntryOf(raw: Record<string, unknown>): LeaderboardEntry {
  return {
    ...ratedPlayerOf(raw),
    user_id: typeof raw.user_id === 'string' && raw.user_id ? raw.user_id : null,
    matches: count(raw.matches),
    team_matches: count(raw.team_matches),
    sets_played: count(raw.sets_played),
    team_sets: count(raw.team_sets),
    points_played: count(raw.points_played),
    team_points: count(raw.team_points),
    total: count(raw.total),
    efficiency: rate(raw.efficiency),
    metric_value: rate(raw.metric_value),
    adjusted_efficiency: rate(raw.adjusted_efficiency),
    reliability: isReliabilityTone(raw.reliability) ? raw.reliability : null,
    positive_pct: rate(raw.positive_pct),
    kill_pct: rate(raw.kill_pct),
    error_pct: rate(raw.error_pct),
  };
}

export function leaderboardOf(payload: unknown): LeaderboardPage {
  const raw = isRecord(payload) ? payload : {};
  const entries = recordsOf(raw.entries, 'entries').map(leaderboardEntryOf);
  return {
    entries,
    total: count(raw.total ?? entries.length),
    page: Math.max(1, count(raw.page ?? 1)),
    page_size: Math.max(1, count(raw.page_size ?? (entries.length || 1))),
  };
}

export function comparisonSidesOf(payload: unknown): ComparisonSide[] {
  return recordsOf(payload, 'teams').map((raw) => ({
    team_id: text(raw.team_id),
    matches: count(raw.matches),
    total: count(raw.total),
    efficiency: rate(raw.efficiency),
    error_pct: rate(raw.error_pct),
    positive_pct: rate(raw.positive_pct),
    ace_pct: rate(raw.ace_pct),
    kill_pct: rate(raw.kill_pct),
  }));
}

export function pcaEntriesOf(payload: unknown): PcaEntry[] {
  return recordsOf(payload, 'entries').map((raw) => ({
    ...ratedPlayerOf(raw),
    kills: count(raw.kills),
    set_assists: count(raw.set_assists),
    first_touch: count(raw.first_touch),
    aces: count(raw.aces),
    blocks: count(raw.blocks),
    pca: count(raw.pca),
  }));
}

export function ppsEntriesOf(payload: unknown): PpsEntry[] {
  return recordsOf(payload, 'entries').map((raw) => ({ ...ratedPlayerOf(raw), total: count(raw.total), pps: count(raw.pps) }));
}

export function spiEntriesOf(payload: unknown): SpiEntry[] {
  return recordsOf(payload, 'entries').map((raw) => ({
    ...ratedPlayerOf(raw),
    serves: count(raw.serves),
    aces: count(raw.aces),
    spi: count(raw.spi),
  }));
}

/** Repeated keys for lists (`roles=MB&roles=OH`), as the service reads them. */
export function searchParamsOf(params: LeaderboardParams): URLSearchParams {
  const query = new URLSearchParams();
  for (const [key, value] of Object.entries(params)) {
    if (Array.isArray(value)) for (const item of value) query.append(key, String(item));
    else query.append(key, String(value));
  }
  return query;
}

async function getPayload(path: string, client: ApiClient, options: AnalyticsCallOptions, params?: unknown): Promise<unknown> {
  const response = await client.get(path, { signal: options.signal, params });
  return payloadOf(response.data);
}

export async function fetchDataQuality(editionId: string, client: ApiClient = apiClient, options: AnalyticsCallOptions = {}) {
  return dataQualityOf(await getPayload(endpoints.analytics.dataQuality(editionId), client, options));
}

export async function fetchTeamsWithData(editionId: string, client: ApiClient = apiClient, options: AnalyticsCallOptions = {}) {
  return teamIdsOf(await getPayload(endpoints.analytics.teamsWithData(editionId), client, options));
}

/** The edition's teams, each with its name and logo. */
export async function fetchEditionTeams(editionId: string, client: ApiClient = apiClient, options: AnalyticsCallOptions = {}) {
  const teams = recordsOf(await getPayload(endpoints.editions.teams(editionId), client, options), 'teams');
  return teams
    .map((raw): PickableTeam => ({ id: text(raw.id), name: text(raw.name) || null, logo_url: text(raw.logo_url) || null }))
    .filter((team) => team.id);
}

export async function fetchLeaderboard(
  editionId: string,
  params: LeaderboardParams,
  client: ApiClient = apiClient,
  options: AnalyticsCallOptions = {},
) {
  return leaderboardOf(await getPayload(endpoints.analytics.leaderboard(editionId), client, options, searchParamsOf(params)));
}

export async function fetchTeamComparison(
  editionId: string,
  params: TeamComparisonParams,
  client: ApiClient = apiClient,
  options: AnalyticsCallOptions = {},
) {
  return comparisonSidesOf(await getPayload(endpoints.analytics.teamComparison(editionId), client, options, params));
}

export async function fetchPca(editionId: string, client: ApiClient = apiClient, options: AnalyticsCallOptions = {}) {
  return pcaEntriesOf(await getPayload(endpoints.analytics.pca(editionId), client, options));
}

export async function fetchPps(editionId: string, client: ApiClient = apiClient, options: AnalyticsCallOptions = {}) {
  return ppsEntriesOf(await getPayload(endpoints.analytics.pps(editionId), client, options));
}

export async function fetchSpi(editionId: string, client: ApiClient = apiClient, options: AnalyticsCallOptions = {}) {
  return spiEntriesOf(await getPayload(endpoints.analytics.spi(editionId), client, options));
}

import { apiClient, type ApiClient } from '../../../core/api/client';
import { isRecord, payloadOf, unwrapList } from '../../../core/api/unwrap';
import { endpoints } from '../../../core/endpoints/endpoints';
import { decorateActions } from '../decorate';
import { actionSearchRequest, scoutIdParams, statsRequest, type ScoutRequest } from '../searchParams';
import { sequenceEntries, sequenceMap } from '../sequences';
import type {
  ActionSearchFilter,
  AttackChartEntry,
  DecoratedAction,
  MatchStatistics,
  RotationCondition,
  ScoutAction,
  ScoutPoint,
  ScoutPreview,
  ScoutSet,
  ScoutSummary,
  SequenceEntry,
  SequenceKind,
} from '../types';

export interface ScoutCallOptions {
  signal?: AbortSignal;
}

type ScoutId = string | null | undefined;

function decoratedPoint(point: ScoutPoint): ScoutPoint<DecoratedAction> {
  return point.actions ? { ...point, actions: decorateActions(point.actions) } : { ...point, actions: undefined };
}

function decoratedSet(set: ScoutSet): ScoutSet<DecoratedAction> {
  return set.points ? { ...set, points: set.points.map(decoratedPoint) } : { ...set, points: undefined };
}

/** Embedded actions come decorated like every other action list. */
export async function fetchScoutSets(
  matchId: string,
  scoutId: ScoutId,
  client: ApiClient = apiClient,
  options: ScoutCallOptions = {},
): Promise<ScoutSet<DecoratedAction>[]> {
  const response = await client.get(endpoints.matches.scoutSets(matchId), {
    params: scoutIdParams(scoutId),
    signal: options.signal,
  });
  return unwrapList<ScoutSet>(payloadOf(response.data), 'sets').map(decoratedSet);
}

export async function fetchSetPoints(
  setId: string,
  client: ApiClient = apiClient,
  options: ScoutCallOptions = {},
): Promise<ScoutPoint<DecoratedAction>[]> {
  const response = await client.get(endpoints.matches.scoutSetPoints(setId), { signal: options.signal });
  return unwrapList<ScoutPoint>(payloadOf(response.data), 'points').map(decoratedPoint);
}

async function fetchActions(client: ApiClient, path: string, options: ScoutCallOptions): Promise<DecoratedAction[]> {
  const response = await client.get(path, { signal: options.signal });
  return decorateActions(unwrapList<ScoutAction>(payloadOf(response.data), 'actions'));
}

export function fetchSetActions(setId: string, client: ApiClient = apiClient, options: ScoutCallOptions = {}) {
  return fetchActions(client, endpoints.matches.scoutSetActions(setId), options);
}

export function fetchPointActions(pointId: string, client: ApiClient = apiClient, options: ScoutCallOptions = {}) {
  return fetchActions(client, endpoints.matches.scoutPointActions(pointId), options);
}

async function send(client: ApiClient, path: string, request: ScoutRequest, options: ScoutCallOptions) {
  const config = { params: request.params, signal: options.signal };
  return request.method === 'POST' ? client.post(path, request.body, config) : client.get(path, config);
}

export async function searchActions(
  matchId: string,
  filter: ActionSearchFilter,
  conditions: readonly RotationCondition[] | null | undefined,
  scoutId: ScoutId,
  client: ApiClient = apiClient,
  options: ScoutCallOptions = {},
): Promise<DecoratedAction[]> {
  const path = endpoints.matches.scoutSearchActions(matchId);
  const response = await send(client, path, actionSearchRequest(filter, conditions, scoutId), options);
  return decorateActions(unwrapList<ScoutAction>(payloadOf(response.data), 'actions'));
}

export async function updateSetOffset(setId: string, videoSyncOffset: number, client: ApiClient = apiClient): Promise<void> {
  await client.patch(endpoints.matches.updateSetOffset(setId), { video_sync_offset: videoSyncOffset });
}

async function fetchRecord<T>(client: ApiClient, path: string, scoutId: ScoutId, options: ScoutCallOptions): Promise<T> {
  const response = await client.get(path, { params: scoutIdParams(scoutId), signal: options.signal });
  return payloadOf(response.data) as T;
}

export function fetchScoutSummary(
  matchId: string,
  scoutId: ScoutId,
  client: ApiClient = apiClient,
  options: ScoutCallOptions = {},
): Promise<ScoutSummary> {
  return fetchRecord(client, endpoints.matches.scoutSummary(matchId), scoutId, options);
}

export function fetchScoutPreview(
  matchId: string,
  scoutId: ScoutId,
  client: ApiClient = apiClient,
  options: ScoutCallOptions = {},
): Promise<ScoutPreview> {
  return fetchRecord(client, endpoints.matches.scoutPreview(matchId), scoutId, options);
}

export async function fetchMatchStatistics(
  matchId: string,
  filter: ActionSearchFilter,
  conditions: readonly RotationCondition[] | null | undefined,
  scoutId: ScoutId,
  client: ApiClient = apiClient,
  options: ScoutCallOptions = {},
): Promise<MatchStatistics | null> {
  const path = endpoints.matches.scoutStats(matchId);
  const response = await send(client, path, statsRequest(filter, conditions, scoutId), options);
  const payload = payloadOf(response.data);
  return isRecord(payload) && isRecord(payload.home) && isRecord(payload.away) ? (payload as unknown as MatchStatistics) : null;
}

const SEQUENCE_PATHS: Record<SequenceKind, (matchId: string) => string> = {
  'serve-sequence': endpoints.matches.scoutServeSequence,
  'reception-sequence': endpoints.matches.scoutReceptionSequence,
  'attack-sequence': endpoints.matches.scoutAttackSequence,
  'setter-sequence': endpoints.matches.scoutSetterSequence,
};

/** Running statistics per action, ready to be looked up by action id. */
export async function fetchSequence(
  matchId: string,
  kind: SequenceKind,
  scoutId: ScoutId,
  client: ApiClient = apiClient,
  options: ScoutCallOptions = {},
): Promise<Map<string, SequenceEntry>> {
  const response = await client.get(SEQUENCE_PATHS[kind](matchId), {
    params: scoutIdParams(scoutId),
    signal: options.signal,
  });
  return sequenceMap(sequenceEntries(payloadOf(response.data)));
}

export async function fetchAttackChart(
  matchId: string,
  scoutId: ScoutId,
  client: ApiClient = apiClient,
  options: ScoutCallOptions = {},
): Promise<AttackChartEntry[]> {
  const response = await client.get(endpoints.matches.scoutAttackChart(matchId), {
    params: scoutIdParams(scoutId),
    signal: options.signal,
  });
  return unwrapList<AttackChartEntry>(payloadOf(response.data), 'points');
}

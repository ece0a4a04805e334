import { apiClient, type ApiClient } from '../../../core/api/client';
import { isRecord, payloadOf, unwrapList } from '../../../core/api/unwrap';
import { endpoints } from '../../../core/endpoints/endpoints';
import { withAbbreviations } from '../abbreviations';
import type {
  DecoratedMatch,
  Match,
  MatchPageParams,
  PagedMatches,
  PrivateMatchBody,
  PrivateMatchEditBody,
  PrivateMatchInput,
  ReAggregateResult,
  UploadInProgress,
} from '../types';

export const DEFAULT_PAGE = 1;
export const DEFAULT_PAGE_LIMIT = 20;

/** Options of one call: an abort signal, and whether a failure is reported by the caller instead of globally. */
export interface CallOptions {
  signal?: AbortSignal;
  /** The caller shows its own failure toast. */
  reportsOwnErrors?: boolean;
}

function requestConfig(options: CallOptions = {}) {
  return {
    ...(options.signal ? { signal: options.signal } : {}),
    ...(options.reportsOwnErrors ? { _skipGlobalError: true } : {}),
  };
}

function matchList(body: unknown): DecoratedMatch[] {
  return unwrapList<Match>(payloadOf(body), 'matches').map(withAbbreviations);
}

export async function fetchEditionMatches(
  editionId: string,
  client: ApiClient = apiClient,
  options?: CallOptions,
): Promise<DecoratedMatch[]> {
  const response = await client.get(endpoints.editions.matches(editionId), requestConfig(options));
  return matchList(response.data);
}

function numberOr(value: unknown, fallback: number): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : fallback;
}

export async function fetchMatchPage(
  params: MatchPageParams = {},
  client: ApiClient = apiClient,
  options?: CallOptions,
): Promise<PagedMatches> {
  const page = params.page ?? DEFAULT_PAGE;
  const limit = params.limit ?? DEFAULT_PAGE_LIMIT;
  const query = Object.fromEntries(
    Object.entries({ ...params, page, limit }).filter(
      ([, value]: [string, unknown]) => value !== undefined && value !== null && value !== '',
    ),
  );
  const response = await client.get(endpoints.matches.list, { ...requestConfig(options), params: query });
  const payload = payloadOf(response.data);
  const body = isRecord(payload) ? payload : {};
  return {
    items: unwrapList<Match>(body.items).map(withAbbreviations),
    total: numberOr(body.total, 0),
    page: numberOr(body.page, page),
    limit: numberOr(body.limit, limit),
  };
}

export async function fetchMatch(
  matchId: string,
  client: ApiClient = apiClient,
  options?: CallOptions,
): Promise<DecoratedMatch> {
  const response = await client.get(endpoints.matches.detail(matchId), requestConfig(options));
  return withAbbreviations(payloadOf(response.data) as Match);
}

export async function fetchPrivateMatches(client: ApiClient = apiClient, options?: CallOptions): Promise<DecoratedMatch[]> {
  const response = await client.get(endpoints.privateEnvironment.matches, requestConfig(options));
  return matchList(response.data);
}

function filled(value: string | null | undefined): string | undefined {
  const text = value?.trim();
  return text ? text : undefined;
}

/**
 * Only filled fields are sent. A private match has a day but no start time,
 * so the day goes out as midnight UTC, which every screen prints as "TBD".
 */
export function privateMatchBody(input: PrivateMatchInput): PrivateMatchBody {
  const body: PrivateMatchBody = {};
  const opponent = filled(input.opponent_name);
  const location = filled(input.location);
  const day = filled(input.date)?.split('T')[0];
  if (opponent) body.opponent_name = opponent;
  if (location) body.location = location;
  if (day) body.date = `${day}T00:00:00Z`;
  return body;
}

const PRIVATE_MATCH_FIELDS = ['opponent_name', 'location', 'date'] as const;

/**
 * An edit sends what is filled like creation does, and null for each field
 * the user emptied, which the back end clears. A field the input leaves out
 * is left out, and stays as it is.
 */
export function privateMatchEditBody(input: PrivateMatchInput): PrivateMatchEditBody {
  const body: PrivateMatchEditBody = privateMatchBody(input);
  for (const field of PRIVATE_MATCH_FIELDS) {
    if (input[field] !== undefined && body[field] === undefined) body[field] = null;
  }
  return body;
}

export async function createPrivateMatch(
  input: PrivateMatchInput,
  client: ApiClient = apiClient,
  options?: CallOptions,
): Promise<DecoratedMatch> {
  const response = await client.post(endpoints.privateEnvironment.matches, privateMatchBody(input), requestConfig(options));
  return withAbbreviations(payloadOf(response.data) as Match);
}

export async function updatePrivateMatch(
  matchId: string,
  input: PrivateMatchInput,
  client: ApiClient = apiClient,
  options?: CallOptions,
): Promise<DecoratedMatch> {
  const response = await client.put(
    endpoints.privateEnvironment.updateMatch(matchId),
    privateMatchEditBody(input),
    requestConfig(options),
  );
  return withAbbreviations(payloadOf(response.data) as Match);
}

export async function deletePrivateMatch(matchId: string, client: ApiClient = apiClient, options?: CallOptions): Promise<void> {
  await client.delete(endpoints.privateEnvironment.deleteMatch(matchId), requestConfig(options));
}

export async function fetchUploadsInProgress(
  client: ApiClient = apiClient,
  options?: CallOptions,
): Promise<UploadInProgress[]> {
  const response = await client.get(endpoints.matches.uploadsInProgress(), requestConfig(options));
  return unwrapList<UploadInProgress>(payloadOf(response.data), 'uploads');
}

/** Matches whose scout file was never aggregated, per edition id; a missing answer is an empty map. */
export async function fetchUnaggregatedCounts(
  client: ApiClient = apiClient,
  options?: CallOptions,
): Promise<Record<string, number>> {
  const response = await client.get(endpoints.matches.unaggregatedCounts, requestConfig(options));
  const payload = payloadOf(response.data);
  if (!isRecord(payload)) return {};
  return Object.fromEntries(Object.entries(payload).filter((entry): entry is [string, number] => typeof entry[1] === 'number'));
}

export async function deleteLegacyVideo(matchId: string, client: ApiClient = apiClient, options?: CallOptions): Promise<void> {
  await client.delete(endpoints.matches.deleteVideo(matchId), requestConfig(options));
}

export async function deleteMatchVideo(
  matchId: string,
  videoId: string,
  client: ApiClient = apiClient,
  options?: CallOptions,
): Promise<void> {
  await client.delete(endpoints.matches.deleteVideoById(matchId, videoId), requestConfig(options));
}

export async function deleteAllScoutData(matchId: string, client: ApiClient = apiClient, options?: CallOptions): Promise<void> {
  await client.delete(endpoints.matches.deleteScout(matchId), requestConfig(options));
}

export async function deleteScoutFile(
  matchId: string,
  scoutId: string,
  client: ApiClient = apiClient,
  options?: CallOptions,
): Promise<void> {
  await client.delete(endpoints.matches.deleteScoutById(matchId, scoutId), requestConfig(options));
}

export async function setPrimaryScout(
  matchId: string,
  scoutId: string,
  client: ApiClient = apiClient,
  options?: CallOptions,
): Promise<void> {
  await client.post(endpoints.matches.setPrimaryScout(matchId, scoutId), undefined, requestConfig(options));
}

export async function reAggregateMatch(
  matchId: string,
  client: ApiClient = apiClient,
  options?: CallOptions,
): Promise<ReAggregateResult> {
  const response = await client.post(endpoints.matches.reAggregate(matchId), undefined, requestConfig(options));
  const payload = payloadOf(response.data);
  const body = isRecord(payload) ? payload : {};
  return { skipped: body.skipped === true, rows_written: numberOr(body.rows_written, 0) };
}

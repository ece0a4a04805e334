import { queryOptions } from '@tanstack/react-query';
import type { ApiClient } from '../../api/client';
import { isRecord, payloadOf } from '../../api/unwrap';
import { endpoints } from '../../endpoints/endpoints';

export type SearchHitKind = 'match' | 'edition' | 'player' | 'team';

export interface SearchHit {
  kind: SearchHitKind;
  id: string | number;
  title: string;
  subtitle?: string | null;
  match_id?: string | number | null;
  edition_id?: string | number | null;
  team_id?: string | number | null;
  player_number?: string | number | null;
  [field: string]: unknown;
}

export interface SearchResults {
  query: string;
  matches: SearchHit[];
  players: SearchHit[];
  teams: SearchHit[];
  editions: SearchHit[];
  truncated: boolean;
}

/** A result is held this long per query; typing back to an earlier query reuses it. */
export const SEARCH_CACHE_MS = 30_000;
export const SEARCH_MIN_CHARS = 2;
export const SEARCH_DEBOUNCE_MS = 200;

function hitsOf(value: unknown, kind: SearchHitKind): SearchHit[] {
  if (!Array.isArray(value)) return [];
  // A hit that forgot its kind still belongs to the group it came in.
  return value.filter(isRecord).map((hit) => ({ ...hit, kind: (hit.kind as SearchHitKind | undefined) ?? kind }) as SearchHit);
}

/** Missing members read as empty lists and "not truncated". */
export function normalizeSearchResults(payload: unknown, query = ''): SearchResults {
  const data = isRecord(payload) ? payload : {};
  return {
    query: typeof data.query === 'string' ? data.query : query,
    matches: hitsOf(data.matches, 'match'),
    players: hitsOf(data.players, 'player'),
    teams: hitsOf(data.teams, 'team'),
    editions: hitsOf(data.editions, 'edition'),
    truncated: data.truncated === true,
  };
}

export async function fetchSearch(client: ApiClient, query: string, signal?: AbortSignal): Promise<SearchResults> {
  const response = await client.get(endpoints.search.query, { params: { q: query }, signal });
  return normalizeSearchResults(payloadOf(response.data), query);
}

export const searchKeys = {
  query: (query: string) => ['search', query] as const,
};

export function searchQueryOptions(client: ApiClient, query: string) {
  return queryOptions({
    queryKey: searchKeys.query(query),
    queryFn: ({ signal }) => fetchSearch(client, query, signal),
    staleTime: SEARCH_CACHE_MS,
    gcTime: SEARCH_CACHE_MS,
  });
}

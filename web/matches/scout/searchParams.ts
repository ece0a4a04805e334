import type { ActionSearchFilter, RotationCondition } from './types';

export type ScoutRequest =
  | { method: 'GET'; params: URLSearchParams }
  | {
      method: 'POST';
      params: URLSearchParams;
      body: ActionSearchFilter & { rotation_conditions: RotationCondition[] };
    };

function isSet(value: unknown): boolean {
  if (value === undefined || value === null || value === '') return false;
  return !Array.isArray(value) || value.length > 0;
}

/** The chosen scout file goes along only when it is not the primary one. */
export function scoutIdParams(scoutId: string | null | undefined): URLSearchParams {
  const params = new URLSearchParams();
  if (scoutId) params.set('scout_id', scoutId);
  return params;
}

/**
 * The filter's set fields as a query. The back end reads a list as the same
 * key repeated once per value ("skills=attack&skills=block"), without
 * brackets or indexes.
 */
export function filterQueryParams(filter: ActionSearchFilter, scoutId: string | null | undefined): URLSearchParams {
  const params = new URLSearchParams();
  for (const [key, value] of Object.entries(filter) as [string, unknown][]) {
    if (!isSet(value)) continue;
    for (const item of Array.isArray(value) ? value : [value]) params.append(key, String(item));
  }
  if (scoutId) params.set('scout_id', scoutId);
  return params;
}

function withConditions(filter: ActionSearchFilter, conditions: readonly RotationCondition[]) {
  return { ...filter, rotation_conditions: [...conditions] };
}

/** Rotation conditions do not fit a query string, so a search with them goes as a POST body. */
export function actionSearchRequest(
  filter: ActionSearchFilter,
  conditions: readonly RotationCondition[] | null | undefined,
  scoutId: string | null | undefined,
): ScoutRequest {
  if (conditions && conditions.length > 0) {
    return { method: 'POST', params: scoutIdParams(scoutId), body: withConditions(filter, conditions) };
  }
  return { method: 'GET', params: filterQueryParams(filter, scoutId) };
}

/**
 * The statistics honour rotation conditions only for the primary file: with
 * another file chosen the request is a GET and the conditions stay behind.
 */
export function statsRequest(
  filter: ActionSearchFilter,
  conditions: readonly RotationCondition[] | null | undefined,
  scoutId: string | null | undefined,
): ScoutRequest {
  if (conditions && conditions.length > 0 && !scoutId) {
    return { method: 'POST', params: new URLSearchParams(), body: withConditions(filter, conditions) };
  }
  return { method: 'GET', params: filterQueryParams(filter, scoutId) };
}

import { queryOptions } from '@tanstack/react-query';
import { apiClient, type ApiClient } from '../api/client';
import { liveQuery } from '../api/queryClient';
import { isRecord, payloadOf, unwrapList } from '../api/unwrap';
import { endpoints } from '../endpoints/endpoints';

/** One of the user's memberships in a team (or a whole edition) for an edition. */
export interface Membership {
  edition_id: string;
  /** None for an edition-wide membership. */
  team_id?: string | null;
  role?: string;
  /** What the membership's role grants. */
  permissions?: string[];
  extra_permissions?: string[];
  edition?: { id?: string | null; [field: string]: unknown } | null;
  [field: string]: unknown;
}

export const permissionKeys = {
  all: () => ['permissions'] as const,
  myMemberships: () => ['permissions', 'my-memberships'] as const,
  teamPermissions: (teamId: string | null | undefined, editionId: string | null | undefined) =>
    ['permissions', 'team', teamId ?? null, editionId ?? null] as const,
};

/**
 * Older answers name the edition only through a nested `edition` object; a
 * membership tied to no edition grants nothing anywhere and is left out.
 */
export function normalizeMemberships(payload: unknown): Membership[] {
  const memberships: Membership[] = [];
  for (const entry of unwrapList<unknown>(payload, 'memberships')) {
    if (!isRecord(entry)) continue;
    const nested = isRecord(entry.edition) ? entry.edition.id : undefined;
    const editionId = entry.edition_id || nested;
    if (typeof editionId !== 'string' && typeof editionId !== 'number') continue;
    if (editionId === '') continue;
    memberships.push({ ...entry, edition_id: String(editionId) } as Membership);
  }
  return memberships;
}

export function myMembershipsQuery(client: ApiClient = apiClient) {
  return queryOptions({
    queryKey: permissionKeys.myMemberships(),
    queryFn: async ({ signal }) => {
      const response = await client.get(endpoints.teams.myMemberships, { signal });
      return normalizeMemberships(payloadOf(response.data));
    },
    ...liveQuery,
  });
}

export const TEAM_PERMISSIONS_STALE_MS = 30_000;

export function teamPermissionsQuery(
  teamId: string | null | undefined,
  editionId: string | null | undefined,
  client: ApiClient = apiClient,
) {
  return queryOptions({
    queryKey: permissionKeys.teamPermissions(teamId, editionId),
    queryFn: async ({ signal }) => {
      // The query is disabled until both are known; see `enabled` below.
      const response = await client.get(endpoints.teams.myPermissions(teamId!, editionId!), { signal });
      const payload = payloadOf(response.data);
      const permissions = isRecord(payload) ? payload.permissions : undefined;
      return Array.isArray(permissions) ? permissions.filter((p): p is string => typeof p === 'string') : [];
    },
    staleTime: TEAM_PERMISSIONS_STALE_MS,
    enabled: Boolean(teamId && editionId),
  });
}

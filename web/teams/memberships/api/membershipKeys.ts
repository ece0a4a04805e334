import type { QueryClient } from '@tanstack/react-query';
import { permissionKeys } from '../../../core/permissions/queries';

// Cache keys of teams and their memberships, all under one root.
export const teamKeys = {
  all: () => ['teams'] as const,
  list: () => ['teams', 'list'] as const,
  /** One edition's memberships, or every edition's ("all"). */
  memberships: (editionId: string | null | undefined) => ['teams', 'memberships', editionId ?? 'all'] as const,
  userMemberships: (userId: string) => ['teams', 'user-memberships', userId] as const,
};

/** After any change of memberships, roles or invitations every derived right is stale. */
export function invalidateMembershipQueries(queryClient: QueryClient): Promise<void> {
  return Promise.all(
    [teamKeys.all(), permissionKeys.all()].map((queryKey) => queryClient.invalidateQueries({ queryKey })),
  ).then(() => undefined);
}

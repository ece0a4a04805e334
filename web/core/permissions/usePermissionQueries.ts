import { useQuery } from '@tanstack/react-query';
import { canInTeam } from './checks';
import { myMembershipsQuery, teamPermissionsQuery } from './queries';

export function useMyMemberships(options: { enabled?: boolean } = {}) {
  return useQuery({ ...myMembershipsQuery(), enabled: options.enabled ?? true });
}

/** Not requested while the team or the edition is unknown. */
export function useTeamPermissions(teamId: string | null | undefined, editionId: string | null | undefined) {
  return useQuery(teamPermissionsQuery(teamId, editionId));
}

export function useCanInTeam(
  teamId: string | null | undefined,
  editionId: string | null | undefined,
  permission: string,
): boolean {
  const { data } = useTeamPermissions(teamId, editionId);
  return canInTeam(data, permission);
}

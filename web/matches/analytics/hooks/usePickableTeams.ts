import { useQuery } from '@tanstack/react-query';
import { useMemo } from 'react';
import { useApiClient } from '../../../core/api/apiClientContext';
import { editionTeamsQuery, teamsWithDataQuery } from '../api/editionAnalyticsQueries';
import { pickableTeamsOf, type PickableTeam } from '../teamPickerRules';

export interface PickableTeams {
  teams: PickableTeam[];
  isLoading: boolean;
}

/** The teams the analytics pickers offer for an edition. */
export function usePickableTeams(editionId: string): PickableTeams {
  const client = useApiClient();
  const editionTeams = useQuery(editionTeamsQuery(editionId, client));
  const withData = useQuery(teamsWithDataQuery(editionId, client));
  const teams = useMemo(() => pickableTeamsOf(editionTeams.data ?? [], withData.data ?? []), [editionTeams.data, withData.data]);
  return { teams, isLoading: editionTeams.isLoading || withData.isLoading };
}

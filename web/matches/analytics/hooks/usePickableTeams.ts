import { useQuery } from '@tanstack/react-query';
import { useMemo } from 'react';
import { useApiClient } from '../../../core/api/apiClientContext';
import { editionTeamsQuery, teamsWithDataQuery } from '../api/editionAnalyticsQueries';
import { pickableTeamsOf, type PickableTeam } from '../teamPickerRules';

export interface PickableTeams {
  /** The edition's teams that have aggregated data. */
  teams: PickableTeam[];
  /** Every team of the edition, to name and badge any team an answer mentions. */
  editionTeams: PickableTeam[];
  isLoading: boolean;
}

const NO_TEAMS: PickableTeam[] = [];

/** The teams the analytics pickers offer for an edition. */
export function usePickableTeams(editionId: string): PickableTeams {
  const client = useApiClient();
  const editionTeams = useQuery(editionTeamsQuery(editionId, client));
  const withData = useQuery(teamsWithDataQuery(editionId, client));
  const teams = useMemo(() => pickableTeamsOf(editionTeams.data ?? [], withData.data ?? []), [editionTeams.data, withData.data]);
  return { teams, editionTeams: editionTeams.data ?? NO_TEAMS, isLoading: editionTeams.isLoading || withData.isLoading };
}

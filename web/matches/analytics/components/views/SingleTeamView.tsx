import { useMemo, useState, type ReactNode } from 'react';
import type { LastNMatches } from '../../analyticsFilters';
import type { TeamViewFilters } from '../../api/teamAnalyticsApi';
import { usePickableTeams } from '../../hooks/usePickableTeams';
import { useAnalyticsTeam } from '../../stores/analyticsTeamStore';
import { teamNameOf } from '../../teamPickerRules';
import { MatchesFilter } from '../controls/MatchesFilter';
import { TeamPicker } from '../controls/TeamPicker';
import { PickTeamPrompt, TeamViewFrame } from './TeamViewFrame';

export interface ChosenTeam {
  id: string;
  name: string;
}

export interface SingleTeamViewProps {
  editionId: string;
  label: string;
  /** Said until a team is chosen. */
  prompt: string;
  children(team: ChosenTeam, filters: TeamViewFilters): ReactNode;
}

/**
 * A view of one team, remembered per edition, over all or only its latest
 * matches. The match range lives in the view and resets when it is left.
 */
export function SingleTeamView({ editionId, label, prompt, children }: SingleTeamViewProps) {
  const { teams } = usePickableTeams(editionId);
  const teamIds = useMemo(() => teams.map((team) => team.id), [teams]);
  const [teamId, chooseTeam] = useAnalyticsTeam(editionId, teamIds);
  const [lastNMatches, setLastNMatches] = useState<LastNMatches>(null);
  return (
    <TeamViewFrame
      label={label}
      controls={
        <>
          <TeamPicker mode="one" teams={teams} value={teamId ? [teamId] : []} onChange={(chosen) => chooseTeam(chosen[0] ?? null)} />
          <MatchesFilter value={lastNMatches} onChange={setLastNMatches} />
        </>
      }
    >
      {teamId ? children({ id: teamId, name: teamNameOf(teamId, teams) }, { editionId, lastNMatches }) : <PickTeamPrompt text={prompt} />}
    </TeamViewFrame>
  );
}

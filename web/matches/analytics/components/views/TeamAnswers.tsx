// Each team panel fed by its own team-scoped answer, for the views that show
// one panel and for the opponent page that shows them all.
import { useQuery } from '@tanstack/react-query';
import { useApiClient } from '../../../../core/api/apiClientContext';
import type { TeamViewFilters } from '../../api/teamAnalyticsApi';
import { setterStartDistributionQuery, teamAttackZonesQuery, teamContextualQuery, teamTacticalQuery } from '../../api/teamAnalyticsQueries';
import { AttackZoneHeatmap } from '../../panels/AttackZoneHeatmap';
import { SituationsPanel } from '../../panels/SituationsPanel';
import { StartingRotationPanel } from '../../panels/StartingRotationPanel';
import { LINEUP_SETTER_HINT } from '../../panels/startingRotationRules';
import { QueryContent } from './QueryContent';
import type { ChosenTeam } from './SingleTeamView';
import { TacticalReport } from './TacticalReport';

export interface TeamAnswerProps {
  team: ChosenTeam;
  filters: TeamViewFilters;
}

export function TeamTactical({ team, filters }: TeamAnswerProps) {
  const query = useQuery(teamTacticalQuery(team.id, filters, useApiClient()));
  return <QueryContent query={query}>{(record) => <TacticalReport record={record} />}</QueryContent>;
}

export function TeamAttackZones({ team, filters }: TeamAnswerProps) {
  const query = useQuery(teamAttackZonesQuery(team.id, filters, useApiClient()));
  return <QueryContent query={query}>{(record) => <AttackZoneHeatmap teamName={team.name} record={record} />}</QueryContent>;
}

export function TeamSituations({ team, filters }: TeamAnswerProps) {
  const query = useQuery(teamContextualQuery(team.id, filters, useApiClient()));
  return <QueryContent query={query}>{(record) => <SituationsPanel teamName={team.name} record={record} />}</QueryContent>;
}

/**
 * Who starts the team's sets and where, on the court; the setter switch stays with the panel.
 * Preparing a match, "Who sets" reads as the opponent's system (5-1 or 6-2) even with two setters.
 */
export function TeamStartingRotation({ team, filters }: TeamAnswerProps) {
  const query = useQuery(setterStartDistributionQuery(team.id, filters, useApiClient()));
  return (
    <QueryContent query={query}>
      {(record) => <StartingRotationPanel teamName={team.name} record={record} showCourt whoSetsHint={LINEUP_SETTER_HINT} />}
    </QueryContent>
  );
}

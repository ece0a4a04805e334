import { useQuery } from '@tanstack/react-query';
import { Scale } from 'lucide-react';
import { useState } from 'react';
import { useApiClient } from '../../../../core/api/apiClientContext';
import { extractErrorMessage } from '../../../../core/api/errors';
import { EmptyState } from '../../../../core/ui/EmptyState';
import { ErrorState } from '../../../../core/ui/ErrorState';
import { Spinner } from '../../../../core/ui/Spinner';
import { MAIN_SKILLS, type MainSkill } from '../../../metrics/formulas';
import { useThresholdRevision } from '../../../metrics/thresholdStore';
import type { SetNumber } from '../../analyticsFilters';
import { isEditionRefused } from '../../api/editionAnalyticsApi';
import { teamComparisonQuery } from '../../api/editionAnalyticsQueries';
import { comparisonRows, sidesInOrder } from '../../comparisonRules';
import { usePickableTeams } from '../../hooks/usePickableTeams';
import { SetFilter } from '../controls/SetFilter';
import { SkillSwitch } from '../controls/SkillSwitch';
import { TeamPicker } from '../controls/TeamPicker';
import { NoEditionAccess } from '../NoEditionAccess';
import { ComparisonTable } from './ComparisonTable';
import { SideCard } from './SideCard';
import './TeamsView.css';

/** Two teams of the edition side by side in one skill. */
export function TeamsView({ editionId }: { editionId: string }) {
  const client = useApiClient();
  const [skill, setSkill] = useState<MainSkill>('serve');
  const [setNumber, setSetNumber] = useState<SetNumber>(0);
  const [teamIds, setTeamIds] = useState<string[]>([]);
  const { teams, editionTeams } = usePickableTeams(editionId);
  // Colours follow the user's cut-offs as they change.
  useThresholdRevision();
  const comparison = useQuery(
    teamComparisonQuery(editionId, { team_ids: teamIds.join(','), skill, ...(setNumber ? { set_number: setNumber } : {}) }, client),
  );

  if (isEditionRefused(comparison.error)) return <NoEditionAccess />;
  const [first, second] = sidesInOrder(comparison.data ?? [], teamIds);
  let body;
  if (teamIds.length < 2) {
    body = <EmptyState icon={Scale} title="Pick 2 teams" description="Select 2 teams from the filter above to compare their stats." />;
  } else if (comparison.isError) {
    body = <ErrorState message={extractErrorMessage(comparison.error)} onRetry={() => void comparison.refetch()} />;
  } else if (!comparison.data) {
    body = <Spinner className="an-teams__spinner" />;
  } else if (!first && !second) {
    body = <EmptyState icon={Scale} title="No stats found for this skill and set combination." compact />;
  } else {
    body = (
      <>
        <div className="an-teams__cards">
          <SideCard skill={skill} teamId={teamIds[0]!} side={first} teams={editionTeams} />
          <SideCard skill={skill} teamId={teamIds[1]!} side={second} teams={editionTeams} />
        </div>
        <ComparisonTable skill={skill} rows={comparisonRows(first, second)} />
      </>
    );
  }
  return (
    <section className="an-teams" aria-label="Teams">
      <div className="an-teams__controls">
        <SkillSwitch<MainSkill> skills={MAIN_SKILLS} value={skill} onChange={setSkill} />
        <div className="an-teams__row">
          <SetFilter value={setNumber} onChange={setSetNumber} />
          <TeamPicker mode="two" teams={teams} value={teamIds} emptyLabel="Pick Teams" onChange={setTeamIds} />
        </div>
      </div>
      {body}
    </section>
  );
}

import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { useApiClient } from '../../../../core/api/apiClientContext';
import type { LastNMatches } from '../../analyticsFilters';
import type { TeamViewFilters } from '../../api/teamAnalyticsApi';
import { teamContextualQuery } from '../../api/teamAnalyticsQueries';
import { usePickableTeams } from '../../hooks/usePickableTeams';
import { baselineLine, compareSituations, type SituationSide } from '../../situationsCompare';
import { teamNameOf } from '../../teamPickerRules';
import { ABSENT } from '../../../metrics/formats';
import { MatchesFilter } from '../controls/MatchesFilter';
import { TeamPicker } from '../controls/TeamPicker';
import { ComparisonTable, PairCards, type Pair } from './ComparisonTable';
import { QueriesContent } from './QueryContent';
import { SmallSampleTag } from '../../panels/SmallSampleTag';
import { TeamSituations } from './TeamAnswers';
import { PickTeamPrompt, TeamViewFrame } from './TeamViewFrame';
import './SituationsView.css';

const PROMPT =
  'See how a team performs in key situations — after a timeout, a substitution, losing a set, back-to-back attack errors, or in the 5th set — vs its overall win rate. Pick a second team to compare.';
const NONE_OCCURRED = 'None of these situations occurred in the selected matches.';

function SideCell({ side }: { side: SituationSide | null }) {
  return (
    <span className="analytics-situations__side">
      <span className="analytics-situations__win">{side?.winPct ?? ABSENT}</span>
      <span className="analytics-situations__rallies">
        {side?.rallies ?? ABSENT}
        {side?.smallSample && <SmallSampleTag />}
      </span>
    </span>
  );
}

function SituationsCompared({ teamIds, names, filters }: { teamIds: Pair<string>; names: Pair<string>; filters: TeamViewFilters }) {
  const client = useApiClient();
  const first = useQuery(teamContextualQuery(teamIds[0], filters, client));
  const second = useQuery(teamContextualQuery(teamIds[1], filters, client));
  return (
    <QueriesContent queries={[first, second]}>
      {([ours, theirs]) => {
        const rows = compareSituations(ours ?? null, theirs ?? null);
        return (
          <>
            <PairCards names={names} lines={[baselineLine(ours ?? null), baselineLine(theirs ?? null)]} />
            {rows.length === 0 ? (
              <p className="analytics-situations__none">{NONE_OCCURRED}</p>
            ) : (
              <ComparisonTable
                title="Situation"
                names={names}
                lines={rows.map((row) => ({
                  key: row.label,
                  label: row.label,
                  cells: [<SideCell key="first" side={row.sides[0]} />, <SideCell key="second" side={row.sides[1]} />],
                  better: row.better === 'first' ? 0 : row.better === 'second' ? 1 : null,
                }))}
              />
            )}
          </>
        );
      }}
    </QueriesContent>
  );
}

/** How one team wins rallies in particular situations against its baseline, or two teams side by side. */
export function SituationsView({ editionId }: { editionId: string }) {
  const { teams } = usePickableTeams(editionId);
  const [teamIds, setTeamIds] = useState<string[]>([]);
  const [lastNMatches, setLastNMatches] = useState<LastNMatches>(null);
  const filters: TeamViewFilters = { editionId, lastNMatches };
  const [first, second] = teamIds;
  return (
    <TeamViewFrame
      label="Situations"
      controls={
        <>
          <TeamPicker mode="two" teams={teams} value={teamIds} onChange={setTeamIds} />
          <MatchesFilter value={lastNMatches} onChange={setLastNMatches} />
        </>
      }
    >
      {!first && <PickTeamPrompt text={PROMPT} />}
      {first && !second && <TeamSituations team={{ id: first, name: teamNameOf(first, teams) }} filters={filters} />}
      {first && second && (
        <SituationsCompared teamIds={[first, second]} names={[teamNameOf(first, teams), teamNameOf(second, teams)]} filters={filters} />
      )}
    </TeamViewFrame>
  );
}

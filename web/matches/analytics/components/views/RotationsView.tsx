import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { useApiClient } from '../../../../core/api/apiClientContext';
import { fractionBarFill } from '../../../metrics/colourRules';
import { ABSENT, formatFraction } from '../../../metrics/formats';
import type { LastNMatches, SetNumber } from '../../analyticsFilters';
import type { TeamViewFilters } from '../../api/teamAnalyticsApi';
import { setterStartDistributionQuery } from '../../api/teamAnalyticsQueries';
import { usePickableTeams } from '../../hooks/usePickableTeams';
import { PlayerLabel } from '../../panels/PlayerLabel';
import { StartingRotationPanel } from '../../panels/StartingRotationPanel';
import { jerseyOfKey } from '../../panels/startingRotationRules';
import { afterTeamsChange, comparedRows, rotationsEmptyText, setsAnalyzedText, type ComparedRow, type ComparedSection, type RotationsChoice } from '../../rotationsRules';
import type { Bucket, StartingLineupRecord } from '../../teamRecords';
import { teamNameOf } from '../../teamPickerRules';
import { MatchesFilter } from '../controls/MatchesFilter';
import { SetFilter } from '../controls/SetFilter';
import { TeamPicker } from '../controls/TeamPicker';
import { ComparisonTable, PairCards, type Pair } from './ComparisonTable';
import { QueriesContent, QueryContent } from './QueryContent';
import { PickTeamPrompt, TeamViewFrame } from './TeamViewFrame';
import './RotationsView.css';

const PROMPT =
  'See how a team starts its sets — which zone the setter begins in, the front/back-row split, and who runs the offense. Pick a second team to compare.';

const SECTIONS: readonly { section: ComparedSection; title: string; hint?: string }[] = [
  { section: 'zone', title: 'Setter start zone', hint: 'Z1 = back-right (server)' },
  { section: 'row', title: 'Front / back row' },
  { section: 'setter', title: 'Who sets', hint: 'Starting setter in the lineup' },
];

function ShareCell({ bucket }: { bucket: Bucket | null }) {
  if (!bucket) return <span className="analytics-rotations__none">{ABSENT}</span>;
  return (
    <span className="analytics-rotations__share">
      <span className="analytics-rotations__bar" aria-hidden="true">
        <span style={{ width: `${fractionBarFill(bucket.pct)}%` }} />
      </span>
      <span className="analytics-rotations__value">
        {formatFraction(bucket.pct)} <span className="analytics-rotations__count">({bucket.count})</span>
      </span>
    </span>
  );
}

function RowLabel({ row }: { row: ComparedRow }) {
  const jersey = jerseyOfKey(row.bucket.key);
  if (jersey === null) return <>{row.label}</>;
  return <PlayerLabel jerseyNumber={jersey} playerName={row.bucket.player_name} role={row.bucket.role} />;
}

function RotationsCompared({ teamIds, names, filters }: { teamIds: Pair<string>; names: Pair<string>; filters: TeamViewFilters }) {
  const client = useApiClient();
  const first = useQuery(setterStartDistributionQuery(teamIds[0], filters, client));
  const second = useQuery(setterStartDistributionQuery(teamIds[1], filters, client));
  return (
    <QueriesContent queries={[first, second]}>
      {([ours, theirs]: (StartingLineupRecord | null)[]) => (
        <>
          <PairCards names={names} lines={[ours ? setsAnalyzedText(ours.total_sets) : null, theirs ? setsAnalyzedText(theirs.total_sets) : null]} />
          {SECTIONS.map(({ section, title, hint }) => (
            <ComparisonTable
              key={section}
              title={title}
              hint={hint}
              names={names}
              lines={comparedRows(section, ours ?? null, theirs ?? null).map((row) => ({
                key: row.key,
                label: <RowLabel row={row} />,
                cells: [<ShareCell key="first" bucket={row.sides[0]} />, <ShareCell key="second" bucket={row.sides[1]} />],
              }))}
            />
          ))}
        </>
      )}
    </QueriesContent>
  );
}

function RotationsOfOne({
  team,
  filters,
  choice,
  onChoice,
}: {
  team: { id: string; name: string };
  filters: TeamViewFilters & { setNumber: SetNumber; lastNMatches: LastNMatches };
  choice: RotationsChoice;
  onChoice(choice: RotationsChoice): void;
}) {
  const query = useQuery(setterStartDistributionQuery(team.id, { ...filters, outcome: choice.outcome }, useApiClient()));
  return (
    <QueryContent query={query}>
      {(record) => (
        <StartingRotationPanel
          teamName={team.name}
          record={record}
          showCourt
          selectedSetter={choice.setter}
          onSelectSetter={(setter) => onChoice({ ...choice, setter })}
          emptyText={rotationsEmptyText({ ...filters, outcome: choice.outcome })}
          outcome={choice.outcome}
          onOutcomeChange={(outcome) => onChoice({ ...choice, outcome })}
        />
      )}
    </QueryContent>
  );
}

/** Where one team's setter starts its sets and who that setter is, or two teams compared. */
export function RotationsView({ editionId }: { editionId: string }) {
  const { teams } = usePickableTeams(editionId);
  const [choice, setChoice] = useState<RotationsChoice>({ teamIds: [], setter: 'all', outcome: null });
  const [setNumber, setSetNumber] = useState<SetNumber>(0);
  const [lastNMatches, setLastNMatches] = useState<LastNMatches>(null);
  const filters = { editionId, setNumber, lastNMatches };
  const [first, second] = choice.teamIds;
  return (
    <TeamViewFrame
      label="Rotations"
      controls={
        <>
          <TeamPicker mode="two" teams={teams} value={choice.teamIds} onChange={(teamIds) => setChoice(afterTeamsChange(choice, teamIds))} />
          <SetFilter value={setNumber} onChange={setSetNumber} />
          <MatchesFilter value={lastNMatches} onChange={setLastNMatches} />
        </>
      }
    >
      {!first && <PickTeamPrompt text={PROMPT} />}
      {first && !second && <RotationsOfOne team={{ id: first, name: teamNameOf(first, teams) }} filters={filters} choice={choice} onChoice={setChoice} />}
      {first && second && (
        <RotationsCompared teamIds={[first, second]} names={[teamNameOf(first, teams), teamNameOf(second, teams)]} filters={filters} />
      )}
    </TeamViewFrame>
  );
}

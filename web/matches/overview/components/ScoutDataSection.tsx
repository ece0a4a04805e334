import { FileX2 } from 'lucide-react';
import { useMemo, useState } from 'react';
import { extractErrorMessage } from '../../../core/api/errors';
import { EmptyState } from '../../../core/ui/EmptyState';
import { ErrorState } from '../../../core/ui/ErrorState';
import { Spinner } from '../../../core/ui/Spinner';
import { Tabs, TabsContent, TabsList, TabsTrigger } from '../../../core/ui/Tabs';
import type { DecoratedMatch } from '../../catalogue/types';
import type { DecoratedAction } from '../../scout/types';
import { useMatchSets } from '../../scout/hooks/useScoutQueries';
import type { SideAbbreviations } from '../../analysis/sideAbbreviations';
import { NotationLegend } from './NotationLegend';
import { OverviewSection } from './OverviewSection';
import { SetPointList } from './SetPointList';
import { StateNote } from './StateNote';
import './ScoutDataSection.css';

export interface ScoutDataSectionProps {
  match: DecoratedMatch;
  /** The chosen scout file, null for the primary. */
  scoutId: string | null;
  abbreviations: SideAbbreviations;
  /** Given, a click on an action shows its moment in the video. */
  onSelectAction?: (action: DecoratedAction) => void;
}

function NoScoutingData() {
  return <EmptyState icon={FileX2} title="No Scouting Data" description="No scouting data has been attached to this match yet" />;
}

function ScoutSets({ match, scoutId, abbreviations, onSelectAction }: ScoutDataSectionProps) {
  const sets = useMatchSets(match.id, scoutId);
  const [chosenSetId, setChosenSetId] = useState<string | null>(null);
  // In play order: a file may leave out a set, or send them in any order.
  const list = useMemo(() => [...(sets.data ?? [])].sort((a, b) => a.set_number - b.set_number), [sets.data]);

  if (match.json_status === 'processing' && list.length === 0) {
    return (
      <StateNote>
        <Spinner />
        <p>Scouting data is being processed...</p>
      </StateNote>
    );
  }
  if (sets.isPending) {
    return (
      <StateNote>
        <Spinner />
      </StateNote>
    );
  }
  if (sets.isError) {
    return (
      <ErrorState
        title="Couldn't load the scouted sets"
        message={extractErrorMessage(sets.error, 'Check your connection and try again.')}
        onRetry={() => void sets.refetch()}
        retrying={sets.isRefetching}
      />
    );
  }
  if (list.length === 0) return <NoScoutingData />;

  // Another scout file brings other sets: a remembered tab that is gone falls back to the first set.
  const activeSetId = list.some((set) => set.id === chosenSetId) ? chosenSetId! : list[0]!.id;
  return (
    <Tabs value={activeSetId} onValueChange={setChosenSetId} className="mo-sets">
      <TabsList aria-label="Sets" className="mo-sets__tabs">
        {list.map((set) => (
          <TabsTrigger key={set.id} value={set.id}>
            Set {set.set_number}
          </TabsTrigger>
        ))}
      </TabsList>
      {list.map((set) => (
        <TabsContent key={set.id} value={set.id} className="mo-sets__panel">
          <SetPointList set={set} scoutId={scoutId} abbreviations={abbreviations} onSelectAction={onSelectAction} />
        </TabsContent>
      ))}
    </Tabs>
  );
}

/** The scouted sets of the match, one tab each, with the legend of their notation. */
export function ScoutDataSection(props: ScoutDataSectionProps) {
  // Nothing is asked for a match without a scout file.
  if (props.match.json_status === 'missing') {
    return (
      <OverviewSection className="mo-scout-data">
        <NoScoutingData />
      </OverviewSection>
    );
  }
  return (
    <OverviewSection className="mo-scout-data" title="Sets" aside={<NotationLegend />}>
      <ScoutSets {...props} />
    </OverviewSection>
  );
}

import { useMatchMediaOperations } from '../../catalogue/api/matchMutations';
import { useMatchRights } from '../../catalogue/hooks/useMatchRights';
import type { DecoratedMatch } from '../../catalogue/types';
import { useAnalysisStore } from '../analysisStore';
import { ScoutPicker, VideoPicker } from './MatchPickers';
import './MatchPickerRows.css';

/** The scout file and video rows, bound to the analysis state; each shows only when there is a choice. */
export function MatchPickerRows({ match }: { match: DecoratedMatch }) {
  const activeScoutId = useAnalysisStore((state) => state.activeScoutId);
  const activeVideoId = useAnalysisStore((state) => state.activeVideoId);
  const rights = useMatchRights(match);
  const { makePrimary } = useMatchMediaOperations(match, {
    onPrimaryScoutChanged: () => useAnalysisStore.getState().setActiveScoutId(null),
  });
  const store = useAnalysisStore.getState();
  if ((match.scouts?.length ?? 0) < 2 && (match.videos?.length ?? 0) < 2) return null;
  return (
    <div className="pl-picker-rows">
      <ScoutPicker
        match={match}
        activeScoutId={activeScoutId}
        onChoose={store.setActiveScoutId}
        onMakePrimary={rights.canSetPrimary ? (scoutId) => makePrimary.mutate(scoutId) : undefined}
      />
      <VideoPicker match={match} activeVideoId={activeVideoId} onChoose={store.setActiveVideoId} />
    </div>
  );
}

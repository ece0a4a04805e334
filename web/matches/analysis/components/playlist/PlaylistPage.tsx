import { useQuery } from '@tanstack/react-query';
import { useApiClient } from '../../../../core/api/apiClientContext';
import { PageSpinner } from '../../../../core/ui/Spinner';
import { matchDetailQuery } from '../../../catalogue/api/matchQueries';
import type { DecoratedMatch } from '../../../catalogue/types';
import { useAnalysisStore } from '../../../player/analysisStore';
import { useScoutSummary } from '../../../scout/hooks/useScoutQueries';
import { usedScoutId } from '../panel/usedScoutId';
import { PlaylistView } from './PlaylistView';
import './PlaylistPage.css';

function Page({ match }: { match: DecoratedMatch }) {
  const scoutId = usedScoutId(match, useAnalysisStore((state) => state.activeScoutId));
  // The header above names the teams from the summary; the list waits for it so both arrive together.
  const summary = useScoutSummary(match.id, scoutId, match.json_status);
  return (
    <div className="pls-page" data-analysis-panel>
      <PlaylistView match={match} scoutId={scoutId} waiting={summary.isLoading} />
    </div>
  );
}

/** The playlist on a page of its own, beside the video: no way back to the actions, which are not here. */
export function PlaylistPage({ matchId }: { matchId: string }) {
  const client = useApiClient();
  const match = useQuery(matchDetailQuery(matchId, client)).data;
  // The screen around the page shows the loading and the failure of the match itself.
  if (!match) return <PageSpinner />;
  return <Page match={match} />;
}

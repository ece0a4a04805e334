import { DataPanel } from '../../matches/analysis/components/panel/DataPanel';
import { AnalysisScreen } from '../../matches/player/components/AnalysisScreen';

const dataPanel = (matchId: string) => <DataPanel matchId={matchId} />;

/** The match analysis screen: the player with the analysis data panel beside it. */
export function MatchAnalysisRoute() {
  return <AnalysisScreen dataPanel={dataPanel} />;
}

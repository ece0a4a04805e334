import { DataPanel } from '../../matches/analysis/components/panel/DataPanel';
import { OfflineButton } from '../../matches/downloads/OfflineButton';
import { AnalysisScreen, type OfflineActionSlot } from '../../matches/player/components/AnalysisScreen';

const dataPanel = (matchId: string) => <DataPanel matchId={matchId} />;
const offlineAction: OfflineActionSlot = (match, source) => <OfflineButton match={match} source={source} />;

/** The match analysis screen: the player with the analysis data panel beside it. */
export function MatchAnalysisRoute() {
  return <AnalysisScreen dataPanel={dataPanel} offlineAction={offlineAction} />;
}

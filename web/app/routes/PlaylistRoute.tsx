import { PlaylistPage } from '../../matches/analysis/components/playlist/PlaylistPage';
import { OfflineButton } from '../../matches/downloads/OfflineButton';
import { AnalysisScreen, type OfflineActionSlot } from '../../matches/player/components/AnalysisScreen';

const playlistPage = (matchId: string) => <PlaylistPage matchId={matchId} />;
const offlineAction: OfflineActionSlot = (match, source) => <OfflineButton match={match} source={source} />;

/** A match's playlist on a page of its own: the player, and beside it the full match header over the playlist. */
export function PlaylistRoute() {
  return <AnalysisScreen dataPanel={playlistPage} header="full" offlineAction={offlineAction} />;
}

import { AnalysisScreen } from '../../matches/player/components/AnalysisScreen';
import { AnalysisDataPanel } from '../placeholders/AnalysisDataPanel';
import { VideoUploadDialog } from '../placeholders/VideoUploadDialog';

const dataPanel = (matchId: string) => <AnalysisDataPanel matchId={matchId} />;

/** The match analysis screen with the parts other features will bring: for now the interim data panel and upload. */
export function MatchAnalysisRoute() {
  return (
    <>
      <AnalysisScreen dataPanel={dataPanel} />
      <VideoUploadDialog />
    </>
  );
}

import { useQuery } from '@tanstack/react-query';
import { useApiClient } from '../../core/api/apiClientContext';
import { matchDetailQuery } from '../../matches/catalogue/api/matchQueries';
import { ScoutDataSection } from '../../matches/overview/components/ScoutDataSection';
import { sideAbbreviations } from '../../matches/overview/sideAbbreviations';
import { useAnalysisStore } from '../../matches/player/analysisStore';
import { MatchPickerRows } from '../../matches/player/components/MatchPickerRows';
import { useSeekToScoutTime } from '../../matches/player/hooks/useSeekToScoutTime';
// The sections, jerseys and chips of the set list are styled in the overview's sheet.
import '../../matches/overview/components/MatchOverviewScreen.css';
import './AnalysisDataPanel.css';

/**
 * Stands in for the analysis data panel: the scout file and video pickers,
 * then the sets with their rallies and touches; a click on a touch shows it
 * in the video.
 */
export function AnalysisDataPanel({ matchId }: { matchId: string }) {
  const client = useApiClient();
  const match = useQuery(matchDetailQuery(matchId, client)).data;
  const scoutId = useAnalysisStore((state) => state.activeScoutId);
  const summary = useAnalysisStore((state) => state.summary);
  const preview = useAnalysisStore((state) => state.preview);
  const seek = useSeekToScoutTime(matchId);
  if (!match) return null;
  // A choice only counts while it names one of the match's other files.
  const chosen = match.scouts?.some((file) => file.id === scoutId && !file.is_primary) ? scoutId : null;
  return (
    <div className="placeholder-data-panel">
      <MatchPickerRows match={match} />
      <ScoutDataSection
        match={match}
        scoutId={chosen}
        abbreviations={sideAbbreviations(match, summary, preview)}
        onSelectAction={(action) => seek(action.local_timestamp, action.point.set_id, action.id)}
      />
    </div>
  );
}

import { useQuery } from '@tanstack/react-query';
import { useApiClient } from '../../core/api/apiClientContext';
import { matchDetailQuery } from '../../matches/catalogue/api/matchQueries';
import { MatchFacts } from '../../matches/overview/components/MatchFacts';
import { MatchFilesCard } from '../../matches/overview/components/MatchFilesCard';
import { ScoutDataSection } from '../../matches/overview/components/ScoutDataSection';
import { ScoutSummaryCard } from '../../matches/overview/components/ScoutSummaryCard';
import { sideAbbreviations } from '../../matches/analysis/sideAbbreviations';
import { useAnalysisStore } from '../../matches/player/analysisStore';
import { MatchPickerRows } from '../../matches/player/components/MatchPickerRows';
import { useSeekToScoutTime } from '../../matches/player/hooks/useSeekToScoutTime';
import { useScoutPreview, useScoutSummary } from '../../matches/scout/hooks/useScoutQueries';
import './AnalysisDataPanel.css';

/**
 * Stands in for the analysis data panel: when and where the match is played,
 * the scout file and video pickers, the result and the match's files, then the sets with their rallies and
 * touches; a click on a touch shows it in the video. Everything follows the
 * scout file chosen in the pickers.
 */
export function AnalysisDataPanel({ matchId }: { matchId: string }) {
  const client = useApiClient();
  const match = useQuery(matchDetailQuery(matchId, client)).data;
  const activeScoutId = useAnalysisStore((state) => state.activeScoutId);
  // A choice only counts while it names one of the match's other files.
  const scoutId = match?.scouts?.some((file) => file.id === activeScoutId && !file.is_primary) ? activeScoutId : null;
  const summary = useScoutSummary(matchId, scoutId, match?.json_status);
  const preview = useScoutPreview(matchId, scoutId, match?.json_status);
  const seek = useSeekToScoutTime(matchId);
  if (!match) return null;
  // The detail carries the primary file's summary, which spares a blank card while the call runs.
  const summaryData = summary.data ?? (scoutId === null ? match.scout_summary : null);
  const abbreviations = sideAbbreviations(match, summaryData, preview.data);
  return (
    <div className="placeholder-data-panel">
      <MatchFacts match={match} />
      <MatchPickerRows match={match} />
      {summaryData && <ScoutSummaryCard summary={summaryData} abbreviations={abbreviations} />}
      <MatchFilesCard match={match} scoutId={scoutId} />
      <ScoutDataSection
        match={match}
        scoutId={scoutId}
        abbreviations={abbreviations}
        onSelectAction={(action) => seek(action.local_timestamp, action.point.set_id, action.id)}
      />
    </div>
  );
}

import { useQuery } from '@tanstack/react-query';
import { ChevronLeft, PlayCircle } from 'lucide-react';
import { useState } from 'react';
import { useApiClient } from '../../../../core/api/apiClientContext';
import { Button } from '../../../../core/ui/Button';
import { EmptyState } from '../../../../core/ui/EmptyState';
import { Spinner } from '../../../../core/ui/Spinner';
import { TogglePills } from '../../../../core/ui/TogglePills';
import { matchDetailQuery } from '../../../catalogue/api/matchQueries';
import type { DecoratedMatch } from '../../../catalogue/types';
import { useMatchStats, useScoutPreview, useScoutSummary } from '../../../scout/hooks/useScoutQueries';
import { displayedScoutFile, mergedMatch, overviewTeamNames, requestedScoutId } from '../../overviewRows';
import { OverviewHeading } from './OverviewHeading';
import { OverviewSets } from './OverviewSets';
import { OverviewStats } from './OverviewStats';
import './MatchOverviewTab.css';

export interface MatchOverviewTabProps {
  matchId: string;
  /** The list item the tab was opened from, shown until the detail arrives. */
  match?: unknown;
  /** The chosen scout file; null or absent for the primary. */
  scoutFileId?: string | null;
  onOpenAnalytics(): void;
  onOpenFullAnalysis(): void;
}

type OverviewView = 'overview' | 'sets';

const VIEWS: readonly { value: OverviewView; label: string }[] = [
  { value: 'overview', label: 'Overview' },
  { value: 'sets', label: 'Sets' },
];

/** A match tab of the desktop workspace: the fixture, its score and its scouted figures. */
export function MatchOverviewTab({ matchId, match: listItem, scoutFileId, onOpenAnalytics, onOpenFullAnalysis }: MatchOverviewTabProps) {
  const client = useApiClient();
  const [view, setView] = useState<OverviewView>('overview');
  const detail = useQuery(matchDetailQuery(matchId, client));
  const match = mergedMatch(matchId, listItem, detail.data);

  return (
    <div className="mo-tab">
      <div className="mo-tab__bar">
        <Button variant="ghost" size="sm" onClick={onOpenAnalytics}>
          <ChevronLeft size={15} aria-hidden="true" />
          Analytics
        </Button>
        <TogglePills<OverviewView> label="Match view" value={view} onValueChange={setView} options={VIEWS} />
        <span className="mo-tab__spacer" />
        <Button size="sm" onClick={onOpenFullAnalysis}>
          <PlayCircle size={15} aria-hidden="true" />
          Full Analysis
        </Button>
      </div>
      <div className="mo-tab__content">
        {match ? (
          <MatchOverview match={match} scoutFileId={scoutFileId} view={view} />
        ) : detail.isPending ? (
          <div className="mo-tab__loading">
            <Spinner />
          </div>
        ) : (
          <EmptyState title="Match not found" description="The match you are looking for does not exist or you don't have access to it." />
        )}
      </div>
    </div>
  );
}

function MatchOverview({ match, scoutFileId, view }: { match: DecoratedMatch; scoutFileId?: string | null; view: OverviewView }) {
  const file = displayedScoutFile(match, scoutFileId);
  const scoutId = requestedScoutId(file);
  const fetchedSummary = useScoutSummary(match.id, scoutId, match.json_status).data;
  const preview = useScoutPreview(match.id, scoutId, match.json_status).data;
  // The overview reads the whole match: the analysis screen's search filter is not its business.
  const stats = useMatchStats(match.id, { scoutId, jsonStatus: match.json_status });
  const summary = fetchedSummary ?? match.scout_summary;
  const names = overviewTeamNames(match, file, summary, preview);

  return (
    <>
      <OverviewHeading match={match} summary={summary} names={names} />
      {view === 'sets' ? (
        <OverviewSets summary={summary} stats={stats.data} statsLoading={stats.isLoading} names={names} />
      ) : stats.isLoading ? (
        <div className="mo-tab__loading">
          <Spinner />
        </div>
      ) : (
        <OverviewStats match={match} file={file} scoutId={scoutId} stats={stats.data} preview={preview} names={names} />
      )}
    </>
  );
}

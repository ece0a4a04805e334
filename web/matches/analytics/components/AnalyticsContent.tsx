import { useQuery } from '@tanstack/react-query';
import { useState, type ReactNode } from 'react';
import { useApiClient } from '../../../core/api/apiClientContext';
import { Spinner } from '../../../core/ui/Spinner';
import { isEditionRefused } from '../api/editionAnalyticsApi';
import { editionDataQualityQuery } from '../api/editionAnalyticsQueries';
import { DEFAULT_ANALYTICS_VIEW, coverageText, type AnalyticsView, type PlayerClick } from '../analyticsViews';
import { GuideView } from './guide/GuideView';
import { LeaderboardView } from './leaderboard/LeaderboardView';
import { NoEditionAccess } from './NoEditionAccess';
import { RatingView } from './rating/RatingView';
import { TeamsView } from './teams/TeamsView';
import { ViewSwitch } from './ViewSwitch';
import { HeatmapView } from './views/HeatmapView';
import { OpponentView } from './views/OpponentView';
import { RotationsView } from './views/RotationsView';
import { SituationsView } from './views/SituationsView';
import { TacticalView } from './views/TacticalView';
import './AnalyticsContent.css';

export interface AnalyticsContentProps {
  editionId: string;
  /** The view shown first; "Leaderboard" by default. */
  view?: AnalyticsView;
  onPlayerClick?: PlayerClick;
}

function viewBody(view: AnalyticsView, editionId: string, onPlayerClick: PlayerClick | undefined): ReactNode {
  switch (view) {
    case 'leaderboard':
      return <LeaderboardView editionId={editionId} onPlayerClick={onPlayerClick} />;
    case 'rating':
      return <RatingView editionId={editionId} onPlayerClick={onPlayerClick} />;
    case 'teams':
      return <TeamsView editionId={editionId} />;
    case 'rotations':
      return <RotationsView editionId={editionId} />;
    case 'tactical':
      return <TacticalView editionId={editionId} />;
    case 'situations':
      return <SituationsView editionId={editionId} />;
    case 'heatmap':
      return <HeatmapView editionId={editionId} />;
    case 'opponent':
      return <OpponentView editionId={editionId} />;
    case 'guide':
      return <GuideView />;
  }
}

/**
 * One edition's analytics: how much of it is scouted, the view switch and
 * the chosen view. Each view keeps its filters only while it is shown.
 */
export function AnalyticsContent({ editionId, view = DEFAULT_ANALYTICS_VIEW, onPlayerClick }: AnalyticsContentProps) {
  const client = useApiClient();
  const [active, setActive] = useState<AnalyticsView>(view);
  const quality = useQuery(editionDataQualityQuery(editionId, client));

  if (isEditionRefused(quality.error)) return <NoEditionAccess />;
  const coverage = coverageText(quality.data);
  return (
    <div className="an-content">
      <div className="an-content__status">
        <span className="an-content__beta">BETA</span>
        {quality.isLoading && <Spinner size={12} />}
        {coverage && <span className="an-content__coverage">{coverage}</span>}
      </div>
      <ViewSwitch value={active} onChange={setActive} />
      <div className="an-content__view">{viewBody(active, editionId, onPlayerClick)}</div>
    </div>
  );
}

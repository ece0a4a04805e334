import { useQuery } from '@tanstack/react-query';
import { useState, type ReactNode } from 'react';
import { useApiClient } from '../../../core/api/apiClientContext';
import { Spinner } from '../../../core/ui/Spinner';
import { isEditionRefused } from '../api/editionAnalyticsApi';
import { editionDataQualityQuery } from '../api/editionAnalyticsQueries';
import { ANALYTICS_VIEWS, DEFAULT_ANALYTICS_VIEW, coverageText, type AnalyticsView, type PlayerClick } from '../analyticsViews';
import { GuideView } from './guide/GuideView';
import { LeaderboardView } from './leaderboard/LeaderboardView';
import { NoEditionAccess } from './NoEditionAccess';
import { RatingView } from './rating/RatingView';
import { TeamsView } from './teams/TeamsView';
import { ViewPlaceholder } from './ViewPlaceholder';
import { ViewSwitch } from './ViewSwitch';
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
    case 'guide':
      return <GuideView />;
    default:
      return <ViewPlaceholder label={ANALYTICS_VIEWS.find((entry) => entry.id === view)?.label ?? view} />;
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

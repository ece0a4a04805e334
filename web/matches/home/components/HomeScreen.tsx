import { useQuery } from '@tanstack/react-query';
import { useMemo, useState } from 'react';
import { useNavigate, useParams } from 'react-router';
import { useAuth } from '../../../core/auth/useAuth';
import { useApiClient } from '../../../core/api/apiClientContext';
import { ErrorState } from '../../../core/ui/ErrorState';
import { Skeleton } from '../../../core/ui/Skeleton';
import { leaguesQuery } from '../../../teams/competitions/api/competitionQueries';
import type { Edition, League } from '../../../teams/competitions/types';
import { canSeePrivateEnvironment } from '../../catalogue/rights';
import { defaultEdition } from '../editionOrder';
import { selectedEdition } from '../homeSelection';
import { useHomeRouteSelection } from '../hooks/useHomeRouteSelection';
import { useTransferSources } from '../hooks/useTransferSources';
import { homePath, uploadingPlaces } from '../leagueRail';
import { useHomeSelection } from '../stores/homeSelectionStore';
import { useLeagueVisibility } from '../stores/railPrefsStore';
import { EditionMatchList } from './EditionMatchList';
import { LeagueBrowserDialog } from './LeagueBrowserDialog';
import { LeagueRail } from './LeagueRail';
import { PrivateMatches } from './PrivateMatches';
import { HOME_PATH } from '../../../core/routing/paths';
import './HomeScreen.css';

const EDITION_IN_PATH = /^s\/([^/]+)/;

/**
 * "/app/home" and "/app/home/s/{editionId}" on narrow windows (wide ones get
 * the desktop workspace): the league rail beside the chosen edition's matches.
 */
export function HomeScreen() {
  const params = useParams();
  const routeEditionId = EDITION_IN_PATH.exec(params['*'] ?? '')?.[1] ?? null;
  const navigate = useNavigate();
  const client = useApiClient();
  const { user } = useAuth();
  const leaguesResult = useQuery(leaguesQuery(client));
  const leagues = leaguesResult.data;
  const editions = useHomeRouteSelection(leagues, routeEditionId, false);
  const { leagueId, editionId, select, clear } = useHomeSelection();
  const isVisible = useLeagueVisibility();
  const { uploadsInProgress } = useTransferSources();
  const uploadingLeagueIds = useMemo(() => uploadingPlaces(uploadsInProgress).leagues, [uploadsInProgress]);
  const [showPrivate, setShowPrivate] = useState(false);
  const [browsing, setBrowsing] = useState(false);
  const privateAllowed = canSeePrivateEnvironment(user);

  const league = leagues?.find((candidate) => candidate.id === leagueId) ?? null;
  const edition = selectedEdition(leagues, league, editionId, editions);

  const chooseLeague = (next: League | null) => {
    setShowPrivate(false);
    if (!next) {
      clear();
      void navigate(HOME_PATH);
      return;
    }
    const target = defaultEdition(next.editions ?? []);
    select(next.id, target?.id ?? null);
    void navigate(homePath(target?.id));
  };

  const chooseEdition = (next: Edition) => {
    select(next.league_id ?? leagueId, next.id);
    void navigate(homePath(next.id));
  };

  let content;
  if (leagues === undefined && !leaguesResult.isPending) {
    content = (
      <ErrorState
        className="home__failure"
        title="Couldn't load leagues"
        message="Check your connection and try again."
        onRetry={() => void leaguesResult.refetch()}
        retrying={leaguesResult.isFetching}
      />
    );
  } else {
    content = (
      <div className="home">
        <LeagueRail
          leagues={leagues}
          loading={leaguesResult.isPending}
          selectedLeagueId={leagueId}
          uploadingLeagueIds={uploadingLeagueIds}
          onSelectLeague={chooseLeague}
          onBrowse={() => setBrowsing(true)}
          privateEntry={privateAllowed ? { active: showPrivate, onSelect: () => setShowPrivate(true) } : undefined}
        />
        <div className="home__content">
          {showPrivate && privateAllowed ? (
            <PrivateMatches />
          ) : leaguesResult.isPending ? (
            <EditionMatchListSkeleton />
          ) : (
            <EditionMatchList
              league={league}
              edition={edition}
              editionId={editionId}
              leagueHidden={league !== null && !isVisible(league)}
              wide={false}
              onSelectEdition={chooseEdition}
            />
          )}
        </div>
        <LeagueBrowserDialog
          open={browsing}
          onOpenChange={setBrowsing}
          leagues={leagues ?? []}
          selectedLeagueId={leagueId}
          onSelectLeague={chooseLeague}
        />
      </div>
    );
  }

  return <div className="home-page">{content}</div>;
}

function EditionMatchListSkeleton() {
  return (
    <section className="home-list" aria-busy="true">
      <div className="home-list__header">
        <Skeleton className="home-list__skeleton-title" />
      </div>
      <div className="home-list__items">
        {[0, 1, 2].map((index) => (
          <Skeleton key={index} className="home-list__skeleton" />
        ))}
      </div>
    </section>
  );
}

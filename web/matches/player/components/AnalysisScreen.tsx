import { useQuery } from '@tanstack/react-query';
import clsx from 'clsx';
import { SearchX } from 'lucide-react';
import { useCallback, useEffect, useLayoutEffect, type ReactNode } from 'react';
import { Link, useLocation, useNavigate, useParams } from 'react-router';
import { useShallow } from 'zustand/react/shallow';
import { useApiClient } from '../../../core/api/apiClientContext';
import { HOME_PATH } from '../../../core/routing/paths';
import { Button } from '../../../core/ui/Button';
import { EmptyState } from '../../../core/ui/EmptyState';
import { PageSpinner } from '../../../core/ui/Spinner';
import { useIsWide } from '../../../core/ui/useIsWide';
import { matchDetailQuery } from '../../catalogue/api/matchQueries';
import { useMatchRights } from '../../catalogue/hooks/useMatchRights';
import type { DecoratedMatch } from '../../catalogue/types';
import { useScoutPreview, useScoutSummary } from '../../scout/hooks/useScoutQueries';
import { overlayGeometryOf, useAnalysisStore } from '../analysisStore';
import { AnalysisSplit } from './AnalysisSplit';
import { FloatingPanel } from './FloatingPanel';
import { CompactMatchHeader, FullMatchHeader } from './MatchHeader';
import { useScreenFullscreen } from './useScreenFullscreen';
import { VideoPanel, type OfflineActionSlot } from './VideoPanel';
import './AnalysisScreen.css';

export type { OfflineActionSlot };

/** What fills the data panel, given the match id. */
export type DataPanelSlot = (matchId: string) => ReactNode;

/**
 * Where the match is named: a compact line above the video, or the full
 * header (team rows and set boxes) heading the data side.
 */
export type MatchHeaderForm = 'compact' | 'full';

function MatchNotFound() {
  return (
    <div className="as-screen as-screen--not-found">
      <EmptyState
        icon={SearchX}
        title="Match not found"
        description="The match you are looking for does not exist or you don't have access to it."
        action={
          <Button asChild variant="outline">
            <Link to={HOME_PATH}>Back to Matches</Link>
          </Button>
        }
      />
    </div>
  );
}

/** Keeps the chosen scout file's summary and preview in the store, where the panels read them. */
function useStoredScoutHeader(match: DecoratedMatch) {
  const scoutId = useAnalysisStore((state) => state.activeScoutId);
  const summary = useScoutSummary(match.id, scoutId, match.json_status).data ?? null;
  const preview = useScoutPreview(match.id, scoutId, match.json_status).data ?? null;
  useEffect(() => useAnalysisStore.getState().setSummary(summary), [summary]);
  useEffect(() => useAnalysisStore.getState().setPreview(preview), [preview]);
}

function FloatingDataPanel({ children }: { children: ReactNode }) {
  // A fresh object per read: compared field by field, or every render would look like a change.
  const geometry = useAnalysisStore(useShallow(overlayGeometryOf));
  const opacity = useAnalysisStore((state) => state.dataPanelOverlayOpacityPercent);
  const store = useAnalysisStore.getState();
  return (
    <FloatingPanel
      geometry={geometry}
      opacityPercent={opacity}
      onGeometryChange={store.setDataPanelOverlayGeometry}
      onClose={() => store.setDataPanelOverlayEnabled(false)}
    >
      {children}
    </FloatingPanel>
  );
}

interface AnalysisProps {
  match: DecoratedMatch;
  dataPanel: DataPanelSlot;
  header: MatchHeaderForm;
  offlineAction?: OfflineActionSlot;
  onBack: () => void;
  dataMinWidth?: number;
}

function Analysis({ match, dataPanel, header, offlineAction, onBack, dataMinWidth }: AnalysisProps) {
  const wide = useIsWide();
  const rights = useMatchRights(match);
  const summary = useAnalysisStore((state) => state.summary);
  const preview = useAnalysisStore((state) => state.preview);
  const overlayEnabled = useAnalysisStore((state) => state.dataPanelOverlayEnabled);
  const fullscreen = useScreenFullscreen();
  useStoredScoutHeader(match);

  const video = (
    <div className="as-video-panel">
      {!fullscreen.isFullscreen && header === 'compact' && (
        <CompactMatchHeader match={match} summary={summary} preview={preview} onBack={onBack} />
      )}
      <VideoPanel
        match={match}
        canManageMedia={rights.canManageMedia}
        overlayUsable={wide && fullscreen.isFullscreen}
        isFullscreen={fullscreen.isFullscreen}
        onToggleFullscreen={fullscreen.toggle}
        onExitFullscreen={fullscreen.exit}
        offlineAction={offlineAction}
      />
    </div>
  );
  const data = (
    <div className="as-data-panel">
      {header === 'full' && <FullMatchHeader match={match} summary={summary} preview={preview} onBack={onBack} />}
      {dataPanel(match.id)}
    </div>
  );

  // One tree in and out of full screen, so the video element (and its place
  // and play state) stays; full screen hides the data panel and the divider.
  return (
    <div className={clsx('as-screen', fullscreen.isFullscreen && 'as-screen--fullscreen')}>
      {wide ? (
        <AnalysisSplit video={video} data={data} dataMinWidth={dataMinWidth} />
      ) : (
        <div className="as-stack">
          {video}
          {data}
        </div>
      )}
      {fullscreen.isFullscreen && wide && overlayEnabled && <FloatingDataPanel>{dataPanel(match.id)}</FloatingDataPanel>}
    </div>
  );
}

export interface AnalysisScreenProps {
  dataPanel: DataPanelSlot;
  /** The compact header unless said otherwise. */
  header?: MatchHeaderForm;
  offlineAction?: OfflineActionSlot;
  /** Shown inside another screen (a workspace tab): the match to show, instead of the address's. */
  matchId?: string;
  /** Replaces going back in history, for a screen that is not a page of its own. */
  onBack?: () => void;
  /** The data side's least width in pixels, for a screen sharing the window with other panes. */
  dataMinWidth?: number;
}

interface MatchAnalysisProps extends Omit<AnalysisScreenProps, 'matchId' | 'onBack'> {
  matchId: string;
  onBack: () => void;
}

/** One match's screen, wherever it is shown. */
function MatchAnalysis({ matchId, dataPanel, header = 'compact', offlineAction, onBack, dataMinWidth }: MatchAnalysisProps) {
  const client = useApiClient();
  // Before the first paint, so nothing of the previous match shows.
  useLayoutEffect(() => useAnalysisStore.getState().prepareForMatch(matchId), [matchId]);
  const detail = useQuery(matchDetailQuery(matchId, client));
  if (detail.data) {
    return (
      <Analysis
        key={matchId}
        match={detail.data}
        dataPanel={dataPanel}
        header={header}
        offlineAction={offlineAction}
        onBack={onBack}
        dataMinWidth={dataMinWidth}
      />
    );
  }
  if (detail.isError) return <MatchNotFound />;
  return <PageSpinner />;
}

/** The screen as a page: the match the address names, unless told another, and back through history. */
function RoutedAnalysis({ matchId: shownMatchId, onBack, ...rest }: AnalysisScreenProps) {
  const params = useParams();
  const location = useLocation();
  const navigate = useNavigate();
  // Opened straight from a link there is no page to go back to.
  const routeBack = useCallback(() => {
    if (location.key === 'default') void navigate(HOME_PATH);
    else void navigate(-1);
  }, [location.key, navigate]);
  return <MatchAnalysis {...rest} matchId={shownMatchId ?? params.matchId ?? ''} onBack={onBack ?? routeBack} />;
}

/**
 * The match at "/app/home/m/{matchId}": its video beside its scouted data.
 * Inside another screen, given the match and a back action, it does not
 * follow the address at all, so a change of address leaves it as it is.
 */
export function AnalysisScreen(props: AnalysisScreenProps) {
  const { matchId, onBack } = props;
  if (matchId !== undefined && onBack) return <MatchAnalysis {...props} matchId={matchId} onBack={onBack} />;
  return <RoutedAnalysis {...props} />;
}

import { useEffect, useMemo, type ReactNode } from 'react';
import { Spinner } from '../../../core/ui/Spinner';
import type { DecoratedMatch } from '../../catalogue/types';
import { sideAbbreviations } from '../../analysis/sideAbbreviations';
import { useAnalysisStore } from '../analysisStore';
import { useAutoSyncPoints } from '../hooks/useAutoSyncPoints';
import { useVideoSource } from '../hooks/useVideoSource';
import { useVideoTimeMapper } from '../hooks/useVideoTimeMapper';
import { buildScoreTimeline, scoreAt } from '../scoreTimeline';
import { buildTimelineMarkers } from '../timelineMarkers';
import type { StreamedSource } from '../videoSource';
import { ClickZones } from './ClickZones';
import { MarkerLayerMenu } from './MarkerLayerMenu';
import { NoMatchVideo } from './NoMatchVideo';
import { OverlayMenu } from './OverlayMenu';
import { playerKeyAction } from './playerKeys';
import { PlayerControls } from './PlayerControls';
import { ScoreboardMenu } from './ScoreboardMenu';
import { ScoreOverlay } from './ScoreOverlay';
import { headerTeamNames } from '../teamNames';
import { usePlayerElement } from './usePlayerElement';
import { usePlayerScoutData } from './usePlayerScoutData';
import './VideoPanel.css';

/** The player's offline button for the chosen video, given its streamed source. */
export type OfflineActionSlot = (match: DecoratedMatch, source: StreamedSource) => ReactNode;

export interface VideoPanelProps {
  match: DecoratedMatch;
  /** Users who may manage the match's media are offered the upload. */
  canManageMedia: boolean;
  /** The floating data panel exists only in full screen on a wide window. */
  overlayUsable: boolean;
  isFullscreen: boolean;
  onToggleFullscreen(): void;
  onExitFullscreen(): void;
  /** The offline button for the chosen video; offered only when it streams from somewhere. */
  offlineAction?: OfflineActionSlot;
}

function useSettings() {
  const store = useAnalysisStore;
  return {
    scoreboardVisible: store((state) => state.scoreboardVisible),
    scoreboardDetailed: store((state) => state.scoreboardDetailed),
    scoreboardPosition: store((state) => state.scoreboardPosition),
    markerGroups: store((state) => state.timelineMarkerGroups),
    overlayEnabled: store((state) => state.dataPanelOverlayEnabled),
    overlayWidth: store((state) => state.dataPanelOverlaySizePercent),
    overlayHeight: store((state) => state.dataPanelOverlayHeightPercent),
    overlayOpacity: store((state) => state.dataPanelOverlayOpacityPercent),
  };
}

/** The player: the video with its click zones and score overlay, then the controls. */
export function VideoPanel({
  match,
  canManageMedia,
  overlayUsable,
  isFullscreen,
  onToggleFullscreen,
  onExitFullscreen,
  offlineAction,
}: VideoPanelProps) {
  const activeVideoId = useAnalysisStore((state) => state.activeVideoId);
  const activeScoutId = useAnalysisStore((state) => state.activeScoutId);
  const summary = useAnalysisStore((state) => state.summary);
  const preview = useAnalysisStore((state) => state.preview);
  const playlistMatchId = useAnalysisStore((state) => state.playlistMatchId);
  const selectedActionIds = useAnalysisStore((state) => state.selectedActionIds);
  const paddingBefore = useAnalysisStore((state) => state.playbackPaddingBefore);
  const settings = useSettings();

  const source = useVideoSource(match, activeVideoId);
  const hasSource = source.url !== null;
  useAutoSyncPoints(match.id, activeScoutId, hasSource);
  const videoTimeOf = useVideoTimeMapper(match.id);
  const { videoRef, playing, currentTime, duration, togglePlay, seekTo, seekBy, handlers } = usePlayerElement(source.url);
  const scoutData = usePlayerScoutData(match.id, activeScoutId, hasSource && match.json_status !== 'missing');

  const abbreviations = sideAbbreviations(match, summary, preview);
  const names = headerTeamNames(match, summary, preview);
  const timeline = useMemo(
    () => buildScoreTimeline(scoutData.sets, scoutData.actions, (timestamp, setId) => videoTimeOf(timestamp, setId)),
    [scoutData, videoTimeOf],
  );
  const playlistActions = useMemo(
    () => (playlistMatchId === match.id ? scoutData.actions.filter((action) => selectedActionIds.includes(action.id)) : []),
    [playlistMatchId, match.id, scoutData.actions, selectedActionIds],
  );
  const homeName = names?.home ?? match.home_team_name;
  const awayName = names?.away ?? match.away_team_name;
  const markers = useMemo(
    () =>
      buildTimelineMarkers({
        sets: scoutData.sets,
        actions: scoutData.actions,
        playlistActions,
        groups: settings.markerGroups,
        videoTimeOf,
        teamName: (side) => (side === 'away' ? awayName : homeName),
      }),
    [scoutData, playlistActions, settings.markerGroups, videoTimeOf, homeName, awayName],
  );
  const score = scoreAt(timeline, currentTime);

  useEffect(() => {
    if (!hasSource) return;
    const onKey = (event: KeyboardEvent) => {
      const action = playerKeyAction(event);
      if (!action) return;
      if (action.kind === 'exitFullscreen') {
        if (isFullscreen) onExitFullscreen();
        return;
      }
      event.preventDefault();
      if (action.kind === 'toggle') togglePlay();
      else seekBy(action.seconds);
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [hasSource, isFullscreen, onExitFullscreen, togglePlay, seekBy]);

  if (!hasSource) {
    if (source.checking) {
      return (
        <div className="pl-video pl-video--empty">
          <Spinner />
        </div>
      );
    }
    const openUpload = () => useAnalysisStore.getState().setVideoUploadDialogOpen(true);
    return (
      <div className="pl-video pl-video--empty">
        <NoMatchVideo onUpload={canManageMedia ? openUpload : undefined} />
      </div>
    );
  }

  const store = useAnalysisStore.getState();
  return (
    <div className="pl-video">
      <div className="pl-video__stage">
        <video
          ref={videoRef}
          className="pl-video__element"
          data-testid="match-video"
          playsInline
          preload="auto"
          {...handlers}
        />
        <ClickZones onTogglePlay={togglePlay} onSeekBy={seekBy} />
        {settings.scoreboardVisible && (
          <ScoreOverlay entry={score} abbreviations={abbreviations} position={settings.scoreboardPosition} detailed={settings.scoreboardDetailed} />
        )}
      </div>
      <PlayerControls
        playing={playing}
        currentTime={currentTime}
        duration={duration}
        onTogglePlay={togglePlay}
        onSeek={seekTo}
        markers={markers}
        onMarkerSeek={(time) => seekTo(Math.max(0, time - paddingBefore))}
        isFullscreen={isFullscreen}
        onToggleFullscreen={onToggleFullscreen}
        offlineAction={source.streamed?.url ? offlineAction?.(match, source.streamed) : undefined}
        menus={
          <>
            <ScoreboardMenu
              visible={settings.scoreboardVisible}
              detailed={settings.scoreboardDetailed}
              position={settings.scoreboardPosition}
              onVisibleChange={store.setScoreboardVisible}
              onDetailedChange={store.setScoreboardDetailed}
              onPositionChange={store.setScoreboardPosition}
            />
            <MarkerLayerMenu groups={settings.markerGroups} onToggle={store.setTimelineMarkerGroup} />
            <OverlayMenu
              usable={overlayUsable}
              enabled={settings.overlayEnabled}
              width={settings.overlayWidth}
              height={settings.overlayHeight}
              opacity={settings.overlayOpacity}
              onEnabledChange={store.setDataPanelOverlayEnabled}
              onWidthChange={store.setDataPanelOverlayWidth}
              onHeightChange={store.setDataPanelOverlayHeight}
              onOpacityChange={store.setDataPanelOverlayOpacity}
            />
          </>
        }
      />
    </div>
  );
}

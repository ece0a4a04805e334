import { Maximize, Minimize, Pause, Play } from 'lucide-react';
import type { CSSProperties, ReactNode } from 'react';
import { formatPlayerTime } from '../formatTime';
import type { TimelineMarker } from '../timelineMarkers';
import { MarkerBar } from './MarkerBar';
import '../../../core/ui/iconButton.css';
import './PlayerControls.css';

export interface PlayerControlsProps {
  playing: boolean;
  currentTime: number;
  duration: number;
  onTogglePlay(): void;
  /** Dragging the scrubber. */
  onSeek(time: number): void;
  markers: readonly TimelineMarker[];
  /** A marker was clicked: its time, before the playback padding. */
  onMarkerSeek(time: number): void;
  isFullscreen: boolean;
  onToggleFullscreen(): void;
  /** Where the button for keeping the video offline goes, after the time. */
  offlineAction?: ReactNode;
  /** The settings menus, right-aligned before the full-screen toggle. */
  menus: ReactNode;
}

/** Scrubber with its markers, then play, time, settings and full screen. */
export function PlayerControls(props: PlayerControlsProps) {
  const { playing, currentTime, duration } = props;
  const max = Number.isFinite(duration) && duration > 0 ? duration : 0;
  const value = Math.min(Math.max(0, Number.isFinite(currentTime) ? currentTime : 0), max);
  const progress = max > 0 ? (value / max) * 100 : 0;
  return (
    <div className="pl-controls">
      <div className="pl-controls__track">
        <input
          type="range"
          className="pl-controls__scrubber"
          aria-label="Video progress"
          data-player-scrubber=""
          min={0}
          max={max}
          step={0.1}
          value={value}
          style={{ '--progress': `${progress}%` } as CSSProperties}
          onChange={(event) => props.onSeek(Number(event.target.value))}
        />
        <MarkerBar markers={props.markers} duration={max} onSeek={props.onMarkerSeek} />
      </div>
      <div className="pl-controls__row">
        <button
          type="button"
          className="ui-icon-button pl-controls__button"
          aria-label={playing ? 'Pause' : 'Play'}
          title={playing ? 'Pause' : 'Play'}
          onClick={props.onTogglePlay}
        >
          {playing ? <Pause size={17} aria-hidden="true" /> : <Play size={17} aria-hidden="true" />}
        </button>
        <span className="pl-controls__time">
          {formatPlayerTime(value)} / {formatPlayerTime(max)}
        </span>
        {props.offlineAction}
        <span className="pl-controls__spacer" />
        {props.menus}
        <button
          type="button"
          className="ui-icon-button pl-controls__button"
          aria-label="Toggle Fullscreen"
          aria-pressed={props.isFullscreen}
          title="Toggle Fullscreen"
          onClick={props.onToggleFullscreen}
        >
          {props.isFullscreen ? <Minimize size={16} aria-hidden="true" /> : <Maximize size={16} aria-hidden="true" />}
        </button>
      </div>
    </div>
  );
}

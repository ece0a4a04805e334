import clsx from 'clsx';
import { Star, TriangleAlert } from 'lucide-react';
import type { DecoratedMatch } from '../../catalogue/types';
import { scoutChoiceLabel } from '../../analysis/scoutChoiceLabel';
import './MatchPickers.css';

const warning = (note: string | null | undefined) => note?.trim() || 'Disagrees with the primary scout';

export interface ScoutPickerProps {
  match: DecoratedMatch;
  /** The chosen file, null for the primary. */
  activeScoutId: string | null;
  onChoose(scoutId: string | null): void;
  /** Present for users who may choose the primary file. */
  onMakePrimary?: (scoutId: string) => void;
}

/** The match's scout files side by side; nothing when there is only one. */
export function ScoutPicker({ match, activeScoutId, onChoose, onMakePrimary }: ScoutPickerProps) {
  const files = match.scouts ?? [];
  if (files.length < 2) return null;
  const chosen = files.find((file) => file.id === activeScoutId && !file.is_primary);
  return (
    <div className="pl-picker" role="group" aria-label="Scout file">
      <span className="pl-picker__title">Scout:</span>
      {files.map((file) => {
        const label = scoutChoiceLabel(file, match, files);
        const active = chosen ? file.id === chosen.id : file.is_primary;
        return (
          <span key={file.id} className={clsx('pl-picker__entry', active && 'pl-picker__entry--active')}>
            <button
              type="button"
              className="pl-picker__choice"
              aria-pressed={active}
              onClick={() => onChoose(file.is_primary ? null : file.id)}
            >
              {label}
            </button>
            {file.is_primary && (
              <span className="pl-picker__mark pl-picker__star" role="img" aria-label="Primary scout" title="Primary scout">
                <Star size={12} fill="currentColor" aria-hidden="true" />
              </span>
            )}
            {file.agrees_with_primary === false && (
              <span className="pl-picker__mark pl-picker__warning" role="img" aria-label={warning(file.disagreement_note)} title={warning(file.disagreement_note)}>
                <TriangleAlert size={12} aria-hidden="true" />
              </span>
            )}
            {onMakePrimary && !file.is_primary && (
              <button
                type="button"
                className="pl-picker__make-primary"
                aria-label={`Set ${label} as primary`}
                title={`Set ${label} as primary`}
                onClick={() => onMakePrimary(file.id)}
              >
                <Star size={12} aria-hidden="true" />
              </button>
            )}
          </span>
        );
      })}
    </div>
  );
}

export interface VideoPickerProps {
  match: DecoratedMatch;
  /** The chosen video, null for the first. */
  activeVideoId: string | null;
  onChoose(videoId: string | null): void;
}

/** The match's videos by number; nothing when there is only one. */
export function VideoPicker({ match, activeVideoId, onChoose }: VideoPickerProps) {
  const videos = match.videos ?? [];
  if (videos.length < 2) return null;
  const chosenIndex = Math.max(
    0,
    videos.findIndex((video) => video.id === activeVideoId),
  );
  return (
    <div className="pl-picker" role="group" aria-label="Video">
      {videos.map((video, index) => (
        <span key={video.id} className={clsx('pl-picker__entry', index === chosenIndex && 'pl-picker__entry--active')}>
          <button type="button" className="pl-picker__choice" aria-pressed={index === chosenIndex} onClick={() => onChoose(index === 0 ? null : video.id)}>
            Video {index + 1}
          </button>
        </span>
      ))}
    </div>
  );
}

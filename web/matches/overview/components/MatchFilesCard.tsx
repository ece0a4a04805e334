import clsx from 'clsx';
import { CircleAlert, FileText, Info, Star, Video } from 'lucide-react';
import { useId } from 'react';
import { scoutFileLabel } from '../../catalogue/labels';
import { teamMatchStatusText, teamMatchStatusTone } from '../../catalogue/teamMatchStatus';
import type { DecoratedMatch, ScoutFile } from '../../catalogue/types';
import { scoutChoiceLabel } from '../scoutChoiceLabel';
import './MatchFilesCard.css';

function StatusIcon({ tone }: { tone: ReturnType<typeof teamMatchStatusTone> }) {
  if (tone === 'warn') return <CircleAlert size={14} className="mo-file__status-icon mo-file__status-icon--warn" aria-hidden="true" />;
  if (tone === 'info') return <Info size={14} className="mo-file__status-icon mo-file__status-icon--info" aria-hidden="true" />;
  return null;
}

interface ScoutFileEntryProps {
  file: ScoutFile;
  match: DecoratedMatch;
  /** Present when the user can choose among several files. */
  choice?: { name: string; checked: boolean; onChoose(): void };
}

function ScoutFileEntry({ file, match, choice }: ScoutFileEntryProps) {
  const inputId = useId();
  const statusId = useId();
  const tone = teamMatchStatusTone(file.team_match_status);
  const status = teamMatchStatusText(file.team_match_status);
  const label = scoutChoiceLabel(file, match, match.scouts ?? []);
  const declared = scoutFileLabel(file);
  return (
    <li className={clsx('mo-file', choice?.checked && 'mo-file--chosen', tone && `mo-file--${tone}`)}>
      {choice ? (
        <input
          id={inputId}
          type="radio"
          className="mo-file__radio"
          name={choice.name}
          checked={choice.checked}
          onChange={choice.onChoose}
          aria-describedby={status ? statusId : undefined}
        />
      ) : (
        <FileText size={15} className="mo-file__icon" aria-hidden="true" />
      )}
      <div className="mo-file__text">
        <span className="mo-file__name">
          {choice ? <label htmlFor={inputId}>{label}</label> : <span>{label}</span>}
          {file.is_primary && (
            <span className="mo-file__primary" title="Primary scout file">
              <Star size={13} aria-hidden="true" />
              <span className="sr-only">Primary</span>
            </span>
          )}
        </span>
        {declared && <span className="mo-file__declared">{declared}</span>}
        {status && (
          <span id={statusId} className={clsx('mo-file__status', tone && `mo-file__status--${tone}`)}>
            <StatusIcon tone={tone} />
            {status}
          </span>
        )}
      </div>
    </li>
  );
}

export interface MatchFilesCardProps {
  match: DecoratedMatch;
  /** The chosen scout file, null for the primary. */
  scoutId: string | null;
  onChooseScout(scoutId: string | null): void;
}

/** The match's scout files (a chooser when there are several) and its videos. */
export function MatchFilesCard({ match, scoutId, onChooseScout }: MatchFilesCardProps) {
  const scoutsHeading = useId();
  const videosHeading = useId();
  const groupName = useId();
  const scouts = match.scouts ?? [];
  const videos = match.videos ?? [];
  const choosing = scouts.length > 1;
  if (scouts.length === 0 && videos.length === 0) return null;

  return (
    <div className="mo-section mo-files">
      {scouts.length > 0 && (
        <section aria-labelledby={scoutsHeading}>
          <h2 id={scoutsHeading} className="mo-section__title">
            Scout files
          </h2>
          <div role={choosing ? 'radiogroup' : undefined} aria-labelledby={choosing ? scoutsHeading : undefined}>
            <ul className="mo-files__list">
              {scouts.map((file) => (
                <ScoutFileEntry
                  key={file.id}
                  file={file}
                  match={match}
                  choice={
                    choosing
                      ? {
                          name: groupName,
                          checked: file.is_primary ? scoutId === null : file.id === scoutId,
                          onChoose: () => onChooseScout(file.is_primary ? null : file.id),
                        }
                      : undefined
                  }
                />
              ))}
            </ul>
          </div>
        </section>
      )}
      {videos.length > 0 && (
        <section aria-labelledby={videosHeading}>
          <h2 id={videosHeading} className="mo-section__title">
            Videos
          </h2>
          <ul className="mo-files__list">
            {videos.map((video, index) => (
              <li key={video.id} className="mo-file">
                <Video size={15} className="mo-file__icon" aria-hidden="true" />
                <span className="mo-file__name">{video.label?.trim() || `Video ${index + 1}`}</span>
              </li>
            ))}
          </ul>
        </section>
      )}
    </div>
  );
}

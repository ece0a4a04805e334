import clsx from 'clsx';
import { CircleAlert, FileText, Info, Star, Video } from 'lucide-react';
import { useId, useState } from 'react';
import { scoutFileLabel } from '../../catalogue/labels';
import { teamMatchStatusText, teamMatchStatusTone } from '../../catalogue/teamMatchStatus';
import type { DecoratedMatch, ScoutFile } from '../../catalogue/types';
import { scoutChoiceLabel } from '../../analysis/scoutChoiceLabel';
import { OverviewSection } from './OverviewSection';
import { RowToggle } from './RowToggle';
import './MatchFilesCard.css';

function StatusIcon({ tone }: { tone: ReturnType<typeof teamMatchStatusTone> }) {
  if (tone === 'warn') return <CircleAlert size={14} className="mo-file__status-icon mo-file__status-icon--warn" aria-hidden="true" />;
  if (tone === 'info') return <Info size={14} className="mo-file__status-icon mo-file__status-icon--info" aria-hidden="true" />;
  return null;
}

function ScoutFileEntry({ file, match, inUse }: { file: ScoutFile; match: DecoratedMatch; inUse: boolean }) {
  const tone = teamMatchStatusTone(file.team_match_status);
  const status = teamMatchStatusText(file.team_match_status);
  const declared = scoutFileLabel(file);
  return (
    <li className={clsx('mo-file', inUse && 'mo-file--chosen', tone && `mo-file--${tone}`)} aria-current={inUse || undefined}>
      <FileText size={15} className="mo-file__icon" aria-hidden="true" />
      <div className="mo-file__text">
        <span className="mo-file__name">
          <span>{scoutChoiceLabel(file, match, match.scouts ?? [])}</span>
          {file.is_primary && (
            <span className="mo-file__primary" title="Primary scout file">
              <Star size={13} aria-hidden="true" />
              <span className="sr-only">Primary</span>
            </span>
          )}
        </span>
        {declared && <span className="mo-file__declared">{declared}</span>}
        {status && (
          <span className={clsx('mo-file__status', tone && `mo-file__status--${tone}`)}>
            <StatusIcon tone={tone} />
            {status}
          </span>
        )}
      </div>
    </li>
  );
}

const count = (n: number, one: string) => (n === 0 ? null : `${n} ${one}${n === 1 ? '' : 's'}`);

export interface MatchFilesCardProps {
  match: DecoratedMatch;
  /** The scout file in use, null for the primary. */
  scoutId: string | null;
}

/**
 * The match's scout files with their team check, and its videos. Folded at
 * first, so the sets below stay in view; a file whose teams need a look is
 * flagged on the fold. Choosing a file is left to the pickers.
 */
export function MatchFilesCard({ match, scoutId }: MatchFilesCardProps) {
  const [open, setOpen] = useState(false);
  const bodyId = useId();
  const scoutsHeading = useId();
  const videosHeading = useId();
  const scouts = match.scouts ?? [];
  const videos = match.videos ?? [];
  if (scouts.length === 0 && videos.length === 0) return null;
  const needsCheck = scouts.some((file) => teamMatchStatusTone(file.team_match_status) === 'warn');
  // With a single file there is nothing to tell apart.
  const choosing = scouts.length > 1;
  const counts = [count(scouts.length, 'scout file'), count(videos.length, 'video')].filter(Boolean).join(' · ');

  const toggle = (
    <RowToggle open={open} controls={bodyId} onToggle={() => setOpen((was) => !was)}>
      <span>Match files</span>
      <span className="mo-files__counts">
        {needsCheck && (
          <CircleAlert size={13} className="mo-file__status-icon--warn" role="img" aria-label="A scout file's teams need a look" />
        )}
        {counts}
      </span>
    </RowToggle>
  );

  return (
    <OverviewSection className={clsx('mo-files', open && 'mo-files--open')} title={toggle}>
      {open && (
        <div id={bodyId} className="mo-files__body">
          {scouts.length > 0 && (
            <section aria-labelledby={scoutsHeading}>
              <h3 id={scoutsHeading} className="mo-files__heading">
                Scout files
              </h3>
              <ul className="mo-files__list">
                {scouts.map((file) => (
                  <ScoutFileEntry key={file.id} file={file} match={match} inUse={choosing && (file.is_primary ? scoutId === null : file.id === scoutId)} />
                ))}
              </ul>
            </section>
          )}
          {videos.length > 0 && (
            <section aria-labelledby={videosHeading}>
              <h3 id={videosHeading} className="mo-files__heading">
                Videos
              </h3>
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
      )}
    </OverviewSection>
  );
}

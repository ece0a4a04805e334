import clsx from 'clsx';
import type { ScoreboardPosition } from '../analysisStore';
import type { ScoreEntry } from '../scoreTimeline';
import './ScoreOverlay.css';

export interface ScoreOverlayProps {
  entry: ScoreEntry | null;
  abbreviations: { home: string; away: string };
  position: ScoreboardPosition;
  /** Adds the line of the sets already played. */
  detailed: boolean;
}

function ServeDot({ lit }: { lit: boolean }) {
  return <span className={clsx('pl-score__dot', lit && 'pl-score__dot--lit')} aria-hidden="true" />;
}

/** The score at the video's current moment, drawn over the picture. Nothing before the first entry. */
export function ScoreOverlay({ entry, abbreviations, position, detailed }: ScoreOverlayProps) {
  if (!entry) return null;
  const history = entry.previousSets.map((set) => `${set.home}-${set.away}`).join(', ');
  return (
    <div className={clsx('pl-score', `pl-score--${position}`)} data-testid="score-overlay" aria-label="Scoreboard">
      <div className="pl-score__head">
        <span>SET {entry.setNumber}</span>
        <span aria-hidden="true">·</span>
        <span>
          SETS {entry.setsWon.home}-{entry.setsWon.away}
        </span>
      </div>
      {/* Blank until the first set ends, so the board keeps its height. */}
      {detailed && <div className="pl-score__history">{history || '\u00a0'}</div>}
      <div className="pl-score__main">
        <ServeDot lit={entry.serving === 'home'} />
        <span className="pl-score__team">{abbreviations.home}</span>
        <span className="pl-score__points">{entry.home}</span>
        <span className="pl-score__points">{entry.away}</span>
        <span className="pl-score__team">{abbreviations.away}</span>
        <ServeDot lit={entry.serving === 'away'} />
      </div>
      <div className="pl-score__tactics">
        <span>
          T{entry.timeouts.home} · S{entry.substitutions.home}
        </span>
        <span>
          T{entry.timeouts.away} · S{entry.substitutions.away}
        </span>
      </div>
    </div>
  );
}

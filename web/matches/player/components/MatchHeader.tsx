import clsx from 'clsx';
import { ChevronLeft } from 'lucide-react';
import type { ReactNode } from 'react';
import { useEdgeColors } from '../../../core/host/useEdgeColors';
import { Skeleton } from '../../../core/ui/Skeleton';
import type { DecoratedMatch } from '../../catalogue/types';
import { sideAbbreviations } from '../../analysis/sideAbbreviations';
import type { ScoutPreview, ScoutSummary, ScoutSummarySet } from '../../scout/types';
import { headerTeamNames } from '../teamNames';
import '../../../core/ui/iconButton.css';
import './MatchHeader.css';

type Side = 'home' | 'away';

export interface MatchHeaderProps {
  match: DecoratedMatch;
  summary: ScoutSummary | null;
  preview: ScoutPreview | null;
}

function setsWon(summary: ScoutSummary | null): [number, number] {
  const score = summary?.set_score;
  return [score?.[0] ?? 0, score?.[1] ?? 0];
}

function NameSkeleton({ width }: { width: number }) {
  return <Skeleton className="pl-header__skeleton" style={{ width }} />;
}

export interface CompactMatchHeaderProps extends MatchHeaderProps {
  onBack(): void;
}

/** One line above the video: back, the two teams with the sets won, the round and the season. */
export function CompactMatchHeader({ match, summary, preview, onBack }: CompactMatchHeaderProps) {
  useEdgeColors('--card', '--card');
  const pending = headerTeamNames(match, summary, preview) === null;
  const abbreviations = sideAbbreviations(match, summary, preview);
  const [home, away] = setsWon(summary);
  const facts = [match.round?.trim(), match.edition_year?.trim()].filter(Boolean).join(' · ');
  return (
    <header className="pl-header pl-header--compact">
      <button type="button" className="ui-icon-button" aria-label="Back" title="Back" onClick={onBack}>
        <ChevronLeft size={18} aria-hidden="true" />
      </button>
      <h1 className="pl-header__teams">
        {pending ? <NameSkeleton width={36} /> : <span>{abbreviations.home}</span>}
        {home > 0 || away > 0 ? (
          <span className="pl-header__sets">
            {home}–{away}
          </span>
        ) : (
          <span className="pl-header__versus">vs</span>
        )}
        {pending ? <NameSkeleton width={36} /> : <span>{abbreviations.away}</span>}
      </h1>
      {facts && <span className="pl-header__facts">{facts}</span>}
    </header>
  );
}

const setOrder = (set: ScoutSummarySet) => set.set_number ?? Number.POSITIVE_INFINITY;

function TeamRow({ side, name, sets, won }: { side: Side; name: string | null; sets: ScoutSummarySet[]; won: number }) {
  const mine = side === 'home' ? 0 : 1;
  return (
    <div className="pl-header__row">
      <span className="pl-header__name">{name ?? <NameSkeleton width={140} />}</span>
      {sets.map((set, index) => {
        const points = set.score?.[mine];
        const theirs = set.score?.[1 - mine];
        const result = points === undefined || theirs === undefined || points === theirs ? null : points > theirs ? 'won' : 'lost';
        return (
          <span
            key={index}
            className={clsx('pl-header__box', result && `pl-header__box--${result}`)}
            aria-label={`Set ${set.set_number ?? index + 1}: ${points ?? '-'}${result ? `, ${result}` : ''}`}
          >
            {points ?? '-'}
          </span>
        );
      })}
      <span className="pl-header__box pl-header__box--sets" aria-label={`Sets won: ${won}`}>
        {won}
      </span>
    </div>
  );
}

export interface FullMatchHeaderProps extends MatchHeaderProps {
  /**
   * The scout file and video rows (`MatchPickerRows`), which show when the match has several of
   * either; left out where another control chooses them.
   */
  pickers?: ReactNode;
  /** A back button before the team rows, where the header heads a screen of its own. */
  onBack?: () => void;
}

/** Two team rows with each set's points and the sets won, then the file pickers. */
export function FullMatchHeader({ match, summary, preview, pickers, onBack }: FullMatchHeaderProps) {
  useEdgeColors('--card', '--card');
  const names = headerTeamNames(match, summary, preview);
  const sets = (summary?.sets ?? []).filter((set): set is ScoutSummarySet => Boolean(set)).sort((a, b) => setOrder(a) - setOrder(b));
  const [home, away] = setsWon(summary);
  return (
    <header className="pl-header pl-header--full">
      <div className="pl-header__lead">
        {onBack && (
          <button type="button" className="ui-icon-button" aria-label="Back" title="Back" onClick={onBack}>
            <ChevronLeft size={18} aria-hidden="true" />
          </button>
        )}
        <div className="pl-header__table">
          <TeamRow side="home" name={names?.home ?? null} sets={sets} won={home} />
          <TeamRow side="away" name={names?.away ?? null} sets={sets} won={away} />
        </div>
      </div>
      {pickers}
    </header>
  );
}

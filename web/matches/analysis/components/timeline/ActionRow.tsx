import clsx from 'clsx';
import { Download, RefreshCw } from 'lucide-react';
import { memo, type KeyboardEvent, type MouseEvent } from 'react';
import { Spinner } from '../../../../core/ui/Spinner';
import { useAnalysisStore } from '../../../player/analysisStore';
import { formatPlayerTime } from '../../../player/formatTime';
import type { SyncPoint } from '../../../player/videoTime';
import { phaseChipTone } from '../../../scout/legend';
import { serveSequenceChip, serveTier } from '../../../scout/serveTier';
import type { DecoratedAction } from '../../../scout/types';
import { playMarks, zoneMark, type RowDetails } from '../../actionContext';
import { actionRowStats } from '../../actionRowStats';
import { actionSyncState } from '../../actionSync';
import { notationLabel } from '../../legendLabels';
import type { ActionRowContext } from './actionRowContext';
import { Jersey } from './Jersey';
import { NotationChip } from './NotationChip';
import { RunningStatsCell } from './RunningStatsCell';
import './ActionRow.css';

const RESULT_TONES: Record<string, string> = {
  '#': 'kill',
  '+': 'good',
  '!': 'poor',
  '-': 'bad',
  '/': 'neutral',
  '=': 'error',
};

const NO_POINTS: readonly SyncPoint[] = [];

// Clicks on the row's own controls are theirs, not the row's.
const stop = (event: MouseEvent | KeyboardEvent) => event.stopPropagation();

function SelectBox({ matchId, actionId }: { matchId: string; actionId: string }) {
  const selected = useAnalysisStore((state) => state.playlistMatchId === matchId && state.selectedActionIds.includes(actionId));
  return (
    <input
      type="checkbox"
      className="tl-action__check"
      aria-label={`Select action ${actionId}`}
      checked={selected}
      onClick={stop}
      onKeyDown={stop}
      onChange={() => useAnalysisStore.getState().toggleActionSelection(matchId, actionId)}
    />
  );
}

function SyncButton({ action, context }: { action: DecoratedAction; context: ActionRowContext }) {
  const state = useAnalysisStore((s) =>
    actionSyncState(action, s.individualActionOverrides, s.manualSyncPoints[context.matchId] ?? NO_POINTS),
  );
  return (
    <button
      type="button"
      className={clsx('tl-action__sync', `tl-action__sync--${state}`)}
      data-sync-state={state}
      aria-label="Sync Action"
      title="Sync Action"
      onKeyDown={stop}
      onClick={(event) => {
        stop(event);
        context.sync(action);
      }}
    >
      <RefreshCw size={13} aria-hidden="true" />
    </button>
  );
}

function ClipButton({ action, context }: { action: DecoratedAction; context: ActionRowContext }) {
  const exporting = context.exportingIds.has(action.id);
  const label = exporting ? 'Extracting clip...' : 'Download Action Video';
  return (
    <button
      type="button"
      className="tl-action__clip"
      aria-label={label}
      title={exporting ? label : 'Download Clip'}
      disabled={exporting}
      aria-busy={exporting || undefined}
      onKeyDown={stop}
      onClick={(event) => {
        stop(event);
        context.exportClip(action);
      }}
    >
      {exporting ? (
        <span aria-hidden="true" className="tl-action__clip-spinner">
          <Spinner size={13} />
        </span>
      ) : (
        <Download size={13} aria-hidden="true" />
      )}
    </button>
  );
}

export interface ActionRowProps {
  action: DecoratedAction;
  context: ActionRowContext;
  /** The row a list is stepping through. */
  current?: boolean;
}

/** One touch: who, what and how it ended, where it went, the player's running figures, and its moment in the video. */
export const ActionRow = memo(function ActionRow({ action, context, current = false }: ActionRowProps) {
  const details: RowDetails = action.details ?? {};
  const side = action.team === 'away' ? 'away' : 'home';
  const zones = zoneMark(details);
  const play = playMarks(action, details);
  const result = action._result_action_abbr;
  const stats = actionRowStats(action, context.sequences, context.stats);
  const serveEntry = action._skill_abbr === 'S' ? context.sequences.serve?.get(action.id) : undefined;
  const hasTime = Boolean(action.local_timestamp?.trim());

  const onKeyDown = (event: KeyboardEvent<HTMLLIElement>) => {
    if (event.target !== event.currentTarget || (event.key !== 'Enter' && event.key !== ' ')) return;
    event.preventDefault();
    context.play(action);
  };

  return (
    <li
      className={clsx('tl-action', current && 'tl-action--current')}
      aria-current={current || undefined}
      tabIndex={0}
      title="Play from this action"
      onClick={() => context.play(action)}
      onKeyDown={onKeyDown}
    >
      <SelectBox matchId={context.matchId} actionId={action.id} />
      <span className="tl-action__notation">
        <Jersey number={action.player_number} side={side} title={context.abbreviations[side]} />
        <NotationChip className="tl-chip--skill" title={notationLabel.skill(action._skill_abbr)}>
          {action._skill_abbr}
        </NotationChip>
        {action._skill_type_abbr && (
          <NotationChip className="tl-chip--tempo" title={notationLabel.tempo(action._skill_type_abbr)}>
            {action._skill_type_abbr}
          </NotationChip>
        )}
        {result ? (
          <NotationChip className={clsx('tl-result', `tl-result--${RESULT_TONES[result] ?? 'neutral'}`)} title={notationLabel.result(result)}>
            {result}
          </NotationChip>
        ) : (
          <NotationChip className="tl-result tl-result--empty" />
        )}
      </span>
      <span className="tl-action__context">
        {zones && <span>{zones}</span>}
        {play.map((text) => (
          <span key={text}>{text}</span>
        ))}
      </span>
      {stats && <RunningStatsCell stats={stats} />}
      <span className="tl-action__end">
        {serveEntry && (
          <abbr className={clsx('tl-seq', `tl-seq--${serveTier(serveEntry.sequence_position).level}`)} title={serveTier(serveEntry.sequence_position).label}>
            {serveSequenceChip(serveEntry.sequence_position)}
          </abbr>
        )}
        {action.phase && (
          <abbr className={clsx('tl-phase', `tl-phase--${phaseChipTone(action.phase)}`)} title={notationLabel.phase(action.phase)}>
            {action.phase}
          </abbr>
        )}
        {hasTime && (
          <span className="tl-action__time">{formatPlayerTime(context.videoTimeOf(action.local_timestamp, action.point?.set_id, action.id))}</span>
        )}
        {context.hasVideo && <SyncButton action={action} context={context} />}
        <ClipButton action={action} context={context} />
      </span>
    </li>
  );
});

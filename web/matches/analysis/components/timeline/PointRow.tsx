import clsx from 'clsx';
import { memo, useId } from 'react';
import { useAnalysisStore } from '../../../player/analysisStore';
import type { DecoratedAction, ScoutPoint } from '../../../scout/types';
import type { PointAttackEfficiency } from '../../cumulativeAttack';
import { ActionRow } from './ActionRow';
import type { ActionRowContext } from './actionRowContext';
import { PointHeader } from './PointHeader';
import { RowToggle } from './RowToggle';
import { Substitutions } from './Substitutions';
import './PointRow.css';

export type PointActions =
  | { status: 'pending' }
  | { status: 'error' }
  | { status: 'success'; actions: readonly DecoratedAction[] };

function PointCheck({ matchId, actions }: { matchId: string; actions: PointActions }) {
  const ids = actions.status === 'success' ? actions.actions.map((action) => action.id) : [];
  const chosen = useAnalysisStore((state) =>
    state.playlistMatchId === matchId ? ids.filter((id) => state.selectedActionIds.includes(id)).length : 0,
  );
  const all = ids.length > 0 && chosen === ids.length;
  return (
    <input
      type="checkbox"
      className="tl-point__check"
      aria-label="Select all actions in point"
      checked={all}
      disabled={ids.length === 0}
      ref={(box) => {
        if (box) box.indeterminate = chosen > 0 && !all;
      }}
      onChange={() => useAnalysisStore.getState().setActionsSelected(matchId, ids, !all)}
    />
  );
}

export interface PointRowProps {
  point: ScoutPoint;
  setId: string;
  /** Position in the set, from 1. */
  number: number;
  open: boolean;
  /** Whether an open point builds its rows yet: opening many at once fills them over a few frames. */
  filled: boolean;
  actions: PointActions;
  efficiencies?: { current: PointAttackEfficiency; previous?: PointAttackEfficiency };
  context: ActionRowContext;
}

export const PointRow = memo(function PointRow({ point, setId, number, open, filled, actions, efficiencies, context }: PointRowProps) {
  const panelId = useId();
  return (
    <li className={clsx('tl-point', open && 'tl-point--open')}>
      <div className="tl-point__head">
        <PointCheck matchId={context.matchId} actions={actions} />
        <RowToggle
          open={open}
          controls={panelId}
          onToggle={() => useAnalysisStore.getState().togglePointExpanded(setId, point.id)}
          label={`Point ${number}`}
        >
          <PointHeader point={point} abbreviations={context.abbreviations} efficiencies={efficiencies} />
        </RowToggle>
      </div>
      {/* The actions are built only while the row is open: a set has dozens of rallies. */}
      {open && (
        <div id={panelId} className="tl-point__body" role="region" aria-label={`Point ${number} actions`} aria-busy={!filled || undefined}>
          {filled && (
            <>
              <Substitutions substitutions={point.substitutions ?? []} />
              {actions.status === 'pending' && <p className="tl-point__note">Loading actions...</p>}
              {actions.status === 'error' && <p className="tl-point__note tl-point__note--error">Failed to load actions</p>}
              {actions.status === 'success' && (
                <ol className="tl-actions">
                  {actions.actions.map((action) => (
                    <ActionRow key={action.id} action={action} context={context} />
                  ))}
                </ol>
              )}
            </>
          )}
        </div>
      )}
    </li>
  );
});

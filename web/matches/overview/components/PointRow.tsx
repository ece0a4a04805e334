import clsx from 'clsx';
import { ArrowRight } from 'lucide-react';
import { useId } from 'react';
import type { DecoratedAction, ScoutPoint, Side, Substitution } from '../../scout/types';
import type { SideAbbreviations } from '../../analysis/sideAbbreviations';
import { ActionRow } from './ActionRow';
import { Jersey } from './Jersey';
import { PointHeader } from './PointHeader';
import { RowToggle } from './RowToggle';
import './PointRow.css';

export type PointActions =
  | { status: 'pending' }
  | { status: 'error' }
  | { status: 'success'; actions: readonly DecoratedAction[] };

const SIDE_NAMES: Record<Side, string> = { home: 'Home', away: 'Away' };

function SubstitutionEntry({ substitution }: { substitution: Substitution | undefined }) {
  if (!substitution) return <span className="mo-substitution mo-substitution--none" />;
  const side = substitution.team === 'away' ? 'away' : 'home';
  return (
    <span
      className={clsx('mo-substitution', `mo-substitution--${side}`)}
      role="note"
      aria-label={`${SIDE_NAMES[side]} substitution: ${substitution.sub_out} out, ${substitution.sub_in} in`}
    >
      <Jersey number={substitution.sub_out} side={side} />
      <span className="mo-substitution__word">out</span>
      <ArrowRight size={12} aria-hidden="true" />
      <Jersey number={substitution.sub_in} side={side} />
      <span className="mo-substitution__word">in</span>
    </span>
  );
}

/** Home and away changes side by side, in the order they were made. */
function Substitutions({ substitutions }: { substitutions: readonly Substitution[] }) {
  const home = substitutions.filter((substitution) => substitution.team !== 'away');
  const away = substitutions.filter((substitution) => substitution.team === 'away');
  const pairs = Math.max(home.length, away.length);
  if (pairs === 0) return null;
  return (
    <div className="mo-substitutions">
      {Array.from({ length: pairs }, (_, index) => (
        <div key={index} className="mo-substitutions__pair">
          <SubstitutionEntry substitution={home[index]} />
          <SubstitutionEntry substitution={away[index]} />
        </div>
      ))}
    </div>
  );
}

export interface PointRowProps {
  point: ScoutPoint;
  /** Position in the set, from 1. */
  number: number;
  abbreviations: SideAbbreviations;
  open: boolean;
  onToggle(): void;
  actions: PointActions;
  onSelectAction?: (action: DecoratedAction) => void;
}

export function PointRow({ point, number, abbreviations, open, onToggle, actions, onSelectAction }: PointRowProps) {
  const panelId = useId();
  return (
    <li className={clsx('mo-point', open && 'mo-point--open')}>
      <RowToggle open={open} controls={panelId} onToggle={onToggle} label={`Point ${number}`}>
        <PointHeader point={point} abbreviations={abbreviations} />
      </RowToggle>
      {/* The actions are built only while the row is open: a set has dozens of rallies. */}
      {open && (
        <div id={panelId} className="mo-point__body" role="region" aria-label={`Point ${number} actions`}>
          <Substitutions substitutions={point.substitutions ?? []} />
          {actions.status === 'pending' && <p className="mo-point__note">Loading actions...</p>}
          {actions.status === 'error' && <p className="mo-point__note mo-point__note--error">Failed to load actions</p>}
          {actions.status === 'success' && (
            <ol className="mo-actions">
              {actions.actions.map((action) => (
                <ActionRow key={action.id} action={action} abbreviations={abbreviations} onSelect={onSelectAction} />
              ))}
            </ol>
          )}
        </div>
      )}
    </li>
  );
}

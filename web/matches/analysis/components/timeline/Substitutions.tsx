import clsx from 'clsx';
import { ArrowRight } from 'lucide-react';
import type { Side, Substitution } from '../../../scout/types';
import { Jersey } from './Jersey';
import './Substitutions.css';

const SIDE_NAMES: Record<Side, string> = { home: 'Home', away: 'Away' };

function SubstitutionEntry({ substitution }: { substitution: Substitution | undefined }) {
  if (!substitution) return <span className="tl-substitution tl-substitution--none" />;
  const side = substitution.team === 'away' ? 'away' : 'home';
  return (
    <span
      className={clsx('tl-substitution', `tl-substitution--${side}`)}
      role="note"
      aria-label={`${SIDE_NAMES[side]} substitution: ${substitution.sub_out} out, ${substitution.sub_in} in`}
    >
      <Jersey number={substitution.sub_out} side={side} />
      <span className="tl-substitution__word">out</span>
      <ArrowRight size={12} aria-hidden="true" />
      <Jersey number={substitution.sub_in} side={side} />
      <span className="tl-substitution__word">in</span>
    </span>
  );
}

/** Home and away changes side by side, in the order they were made. */
export function Substitutions({ substitutions }: { substitutions: readonly Substitution[] }) {
  const home = substitutions.filter((substitution) => substitution.team !== 'away');
  const away = substitutions.filter((substitution) => substitution.team === 'away');
  const pairs = Math.max(home.length, away.length);
  if (pairs === 0) return null;
  return (
    <div className="tl-substitutions">
      {Array.from({ length: pairs }, (_, index) => (
        <div key={index} className="tl-substitutions__pair">
          <SubstitutionEntry substitution={home[index]} />
          <SubstitutionEntry substitution={away[index]} />
        </div>
      ))}
    </div>
  );
}

import clsx from 'clsx';
import { ChevronDown } from 'lucide-react';
import { DropdownMenu, DropdownMenuCheckboxItem, DropdownMenuContent, DropdownMenuTrigger } from '../../../core/ui/DropdownMenu';
import { menuLabel, OUTCOME_MENUS, outcomeCaption, pickOutcome, type OutcomeFilter } from './outcomeFilter';
import '../../../core/ui/chip.css';
import './OutcomeChips.css';

export interface OutcomeChipsProps {
  outcome: OutcomeFilter | null;
  onOutcomeChange(outcome: OutcomeFilter | null): void;
}

/** Three menus narrowing the lineups to a set, previous-set or match outcome; one at a time. */
export function OutcomeChips({ outcome, onOutcomeChange }: OutcomeChipsProps) {
  const caption = outcomeCaption(outcome);
  return (
    <div className="an-outcome">
      <div className="an-outcome__chips" role="group" aria-label="Outcome">
        {OUTCOME_MENUS.map((menu) => {
          const active = outcome?.key === menu.key;
          return (
            <DropdownMenu key={menu.key}>
              <DropdownMenuTrigger className={clsx('ui-chip', 'an-outcome__chip', active && 'ui-chip--on')} aria-label={`${menu.label}: ${menuLabel(menu, outcome)}`}>
                {menuLabel(menu, outcome)}
                <ChevronDown size={12} aria-hidden="true" />
              </DropdownMenuTrigger>
              <DropdownMenuContent>
                <DropdownMenuCheckboxItem checked={!active} onCheckedChange={() => onOutcomeChange(pickOutcome(outcome, menu.key, null))}>
                  {menu.label}
                </DropdownMenuCheckboxItem>
                {menu.choices.map((choice) => (
                  <DropdownMenuCheckboxItem
                    key={choice.label}
                    checked={active && outcome?.value === choice.value}
                    onCheckedChange={() => onOutcomeChange(pickOutcome(outcome, menu.key, choice.value))}
                  >
                    {choice.label}
                  </DropdownMenuCheckboxItem>
                ))}
              </DropdownMenuContent>
            </DropdownMenu>
          );
        })}
      </div>
      {caption && <p className="an-outcome__caption">{caption}</p>}
    </div>
  );
}

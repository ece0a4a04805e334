import clsx from 'clsx';
import { ChevronDown } from 'lucide-react';
import {
  DropdownMenu,
  DropdownMenuCheckboxItem,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuSeparator,
  DropdownMenuTrigger,
} from '../../../../core/ui/DropdownMenu';
import { LogoBadge } from '../../../../core/ui/LogoBadge';
import {
  clearEntryLabel,
  nextTeamChoice,
  teamNameOf,
  teamPickerLabel,
  teamsByName,
  type PickableTeam,
  type TeamPickerMode,
} from '../../teamPickerRules';
import './ChoiceMenu.css';
import './TeamPicker.css';

export interface TeamPickerProps {
  mode: TeamPickerMode;
  teams: readonly PickableTeam[];
  /** The chosen ids, oldest first. */
  value: readonly string[];
  onChange(value: string[]): void;
  /** The label while nothing is chosen ("All Teams", "Pick Teams"). */
  emptyLabel?: string;
  /** Whether the choice may be emptied from the menu. */
  allowClear?: boolean;
  className?: string;
}

/** One team or a pair of teams of the edition, picked from a menu. */
export function TeamPicker({ mode, teams, value, onChange, emptyLabel, allowClear = true, className }: TeamPickerProps) {
  const label = teamPickerLabel(mode, value, teams, emptyLabel);
  const chosenLogo = value.length === 1 ? teams.find((team) => team.id === value[0]) : undefined;
  // A two-team choice stays open so the second team can be picked at once.
  const keepOpen = mode === 'two';
  return (
    <DropdownMenu>
      <DropdownMenuTrigger className={clsx('analytics-choice analytics-team-picker', className)} aria-label={`Teams: ${label}`}>
        {chosenLogo && <LogoBadge src={chosenLogo.logo_url} name={teamNameOf(chosenLogo.id, teams)} size={18} />}
        <span className="analytics-choice__text">{label}</span>
        <ChevronDown size={13} aria-hidden="true" />
      </DropdownMenuTrigger>
      <DropdownMenuContent className="analytics-team-picker__menu">
        {allowClear && (
          <>
            <DropdownMenuItem disabled={value.length === 0 && mode === 'two'} onSelect={() => onChange([])}>
              {clearEntryLabel(mode, emptyLabel)}
            </DropdownMenuItem>
            <DropdownMenuSeparator />
          </>
        )}
        {teamsByName(teams).map((team) => (
          <DropdownMenuCheckboxItem
            key={team.id}
            checked={value.includes(team.id)}
            onSelect={(event) => {
              if (keepOpen) event.preventDefault();
            }}
            onCheckedChange={() => onChange(nextTeamChoice(mode, value, team.id))}
          >
            <span className="analytics-team-picker__team">
              <LogoBadge src={team.logo_url} name={teamNameOf(team.id, teams)} size={18} />
              {teamNameOf(team.id, teams)}
            </span>
          </DropdownMenuCheckboxItem>
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}

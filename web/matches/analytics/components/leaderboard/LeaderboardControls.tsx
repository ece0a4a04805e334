import clsx from 'clsx';
import { TogglePills } from '../../../../core/ui/TogglePills';
import {
  LEADERBOARD_SKILLS,
  ROLE_FILTERS,
  VENUE_OPTIONS,
  metricMenuLabel,
  metricsFor,
  rankByLabel,
  toggleRole,
  type LeaderboardFilters,
} from '../../leaderboardRules';
import { COURT_ROLES } from '../../panels/courtRoles';
import type { PickableTeam } from '../../teamPickerRules';
import { ChoiceMenu } from '../controls/ChoiceMenu';
import { SetFilter } from '../controls/SetFilter';
import { SkillSwitch } from '../controls/SkillSwitch';
import { TeamPicker } from '../controls/TeamPicker';
import './LeaderboardControls.css';

const QUALIFICATION_OPTIONS = [
  { value: 'qualified', label: 'Qualified' },
  { value: 'all', label: 'All' },
] as const;

export interface LeaderboardControlsProps {
  filters: LeaderboardFilters;
  teams: readonly PickableTeam[];
  onChange(change: Partial<LeaderboardFilters>): void;
}

export function LeaderboardControls({ filters, teams, onChange }: LeaderboardControlsProps) {
  const metricOptions = metricsFor(filters.skill).map((metric) => ({ value: metric, label: metricMenuLabel(metric) }));
  return (
    <div className="an-board-controls">
      <SkillSwitch skills={LEADERBOARD_SKILLS} value={filters.skill} onChange={(skill) => onChange({ skill })} />
      <div className="an-board-controls__row">
        <TogglePills
          label="Players"
          value={filters.qualifiedOnly ? 'qualified' : 'all'}
          options={QUALIFICATION_OPTIONS}
          onValueChange={(value) => onChange({ qualifiedOnly: value === 'qualified' })}
        />
        <ChoiceMenu
          label="Rank by"
          value={filters.metric}
          options={metricOptions}
          triggerText={rankByLabel(filters.metric)}
          onChange={(metric) => onChange({ metric })}
        />
        <SetFilter value={filters.setNumber} onChange={(setNumber) => onChange({ setNumber })} />
        <ChoiceMenu label="Venue" value={filters.venue} options={VENUE_OPTIONS} onChange={(venue) => onChange({ venue })} />
        <TeamPicker
          mode="one"
          teams={teams}
          value={filters.teamId ? [filters.teamId] : []}
          emptyLabel="All Teams"
          onChange={([teamId]) => onChange({ teamId: teamId ?? null })}
        />
      </div>
      <div className="an-board-controls__roles" role="group" aria-label="Roles">
        {ROLE_FILTERS.map((role) => {
          const on = filters.roles.includes(role);
          return (
            <button
              key={role}
              type="button"
              aria-pressed={on}
              className={clsx('an-role-filter', on && 'an-role-filter--on')}
              onClick={() => onChange({ roles: toggleRole(filters.roles, role) })}
            >
              {COURT_ROLES[role].title}
            </button>
          );
        })}
      </div>
    </div>
  );
}

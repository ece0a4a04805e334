import { SlidersHorizontal } from 'lucide-react';
import { useId, useState } from 'react';
import { CountBadge } from '../../../core/ui/Badge';
import { Button } from '../../../core/ui/Button';
import { SearchInput } from '../../../core/ui/SearchInput';
import { TogglePills } from '../../../core/ui/TogglePills';
import {
  activeFilterCount,
  clearedFilters,
  ORDER_LABELS,
  PRESENCE_LABELS,
  type DateOrder,
  type MatchFilters,
  type Presence,
} from '../matchFilters';
import '../../../core/ui/input.css';
import './MatchFilterBar.css';

const PRESENCE_OPTIONS = (['any', 'has', 'missing'] as const).map((value) => ({ value, label: PRESENCE_LABELS[value] }));
const ORDER_OPTIONS = (['newest', 'oldest'] as const).map((value) => ({ value, label: ORDER_LABELS[value] }));

export interface MatchFilterBarProps {
  filters: MatchFilters;
  onChange(filters: MatchFilters): void;
  rounds: readonly string[];
  teams: readonly string[];
}

/** The search box and, behind the filter button, the round, team, file and order choices. */
export function MatchFilterBar({ filters, onChange, rounds, teams }: MatchFilterBarProps) {
  const [open, setOpen] = useState(false);
  const panelId = useId();
  const roundId = useId();
  const teamId = useId();
  const count = activeFilterCount(filters);
  const change = <Key extends keyof MatchFilters>(key: Key, value: MatchFilters[Key]) => onChange({ ...filters, [key]: value });

  return (
    <div className="home-filters">
      <div className="home-filters__row">
        <SearchInput
          className="home-filters__search"
          value={filters.search}
          onValueChange={(search) => change('search', search)}
          placeholder="Search matches"
          aria-label="Search matches"
        />
        <Button variant="outline" size="sm" aria-expanded={open} aria-controls={panelId} onClick={() => setOpen(!open)}>
          <SlidersHorizontal size={14} aria-hidden="true" />
          Filters
          {count > 0 && <CountBadge count={count} tone="brand" />}
        </Button>
      </div>
      {open && (
        <div id={panelId} className="home-filters__panel" role="group" aria-label="Match filters">
          <label className="home-filters__field" htmlFor={roundId}>
            <span>Round</span>
            <select
              id={roundId}
              className="ui-input"
              value={filters.round ?? ''}
              onChange={(event) => change('round', event.target.value || null)}
            >
              <option value="">All rounds</option>
              {rounds.map((round) => (
                <option key={round} value={round}>
                  {round}
                </option>
              ))}
            </select>
          </label>
          <label className="home-filters__field" htmlFor={teamId}>
            <span>Team</span>
            <select
              id={teamId}
              className="ui-input"
              value={filters.team ?? ''}
              onChange={(event) => change('team', event.target.value || null)}
            >
              <option value="">All teams</option>
              {teams.map((team) => (
                <option key={team} value={team}>
                  {team}
                </option>
              ))}
            </select>
          </label>
          <div className="home-filters__field">
            <span>Scout file</span>
            <TogglePills<Presence>
              label="Scout file"
              value={filters.scout}
              onValueChange={(scout) => change('scout', scout)}
              options={PRESENCE_OPTIONS}
            />
          </div>
          <div className="home-filters__field">
            <span>Video</span>
            <TogglePills<Presence>
              label="Video"
              value={filters.video}
              onValueChange={(video) => change('video', video)}
              options={PRESENCE_OPTIONS}
            />
          </div>
          <div className="home-filters__field">
            <span>Date</span>
            <TogglePills<DateOrder>
              label="Date order"
              value={filters.order}
              onValueChange={(order) => change('order', order)}
              options={ORDER_OPTIONS}
            />
          </div>
          <Button variant="ghost" size="sm" onClick={() => onChange(clearedFilters(filters))}>
            Clear all filters
          </Button>
        </div>
      )}
    </div>
  );
}

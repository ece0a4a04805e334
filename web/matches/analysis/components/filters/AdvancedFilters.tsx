import { useState } from 'react';
import { Button } from '../../../../core/ui/Button';
import { TogglePills } from '../../../../core/ui/TogglePills';
import type { DecoratedMatch } from '../../../catalogue/types';
import { useMatchActions } from '../../../scout/hooks/useScoutQueries';
import {
  BLOCKER_CHOICES,
  forcedPhase,
  formFromStored,
  jerseyNumbers,
  PHASE_CHOICES,
  sectionCounts,
  SKILL_CHOICES,
  TEAM_CHOICES,
  toggledNumber,
  toggledSkill,
  type FilterForm,
  type PhaseChoice,
  type TeamChoice,
} from '../../searchFilters';
import { SubViewFrame } from '../panel/SubViewFrame';
import { FilterSection } from './FilterSection';
import { RotationConditionsEditor } from './RotationConditionsEditor';
import { SetterZonePicker } from './SetterZonePicker';
import { ToggleChips } from './ToggleChips';
import { useSearchApply } from './useSearchApply';
import './AdvancedFilters.css';

const ANY = 'any';
const BLOCKER_OPTIONS = [{ value: ANY, label: 'Any' }, ...BLOCKER_CHOICES.map((n) => ({ value: String(n), label: String(n) }))];
const PHASE_NAMES: Record<'SO' | 'BP', string> = { SO: 'Sideout (SO)', BP: 'Breakpoint (BP)' };

export interface AdvancedFiltersProps {
  match: DecoratedMatch;
  scoutId: string | null;
  onClose(): void;
}

/** "Advanced Filters": the action search of the match, opened on what is stored and applied or cleared as a whole. */
export function AdvancedFilters({ match, scoutId, onClose }: AdvancedFiltersProps) {
  const search = useSearchApply(match.id, scoutId, onClose);
  const [form, setForm] = useState<FilterForm>(() => formFromStored(search.storedFilter, search.storedConditions));
  const actions = useMatchActions(match.id, scoutId, { enabled: match.json_status !== 'missing' });
  const jerseys = jerseyNumbers(actions.data ?? []);
  const counts = sectionCounts(form);
  const forced = forcedPhase(form.skills);
  const update = (fields: Partial<FilterForm>) => setForm((current) => ({ ...current, ...fields }));

  return (
    <SubViewFrame title="Advanced Filters" onBack={onClose}>
      <p className="af-intro">Filter match actions by team, skill, or court metrics.</p>
      <form
        className="af-form"
        onSubmit={(event) => {
          event.preventDefault();
          if (search.canApply(form)) void search.apply(form);
        }}
      >
        <FilterSection title="Team" count={counts.team}>
          <TogglePills<TeamChoice> label="Team" value={form.team} onValueChange={(team) => update({ team })} options={TEAM_CHOICES} />
        </FilterSection>
        <FilterSection title="Skill" count={counts.skills}>
          <ToggleChips
            label="Skill"
            options={SKILL_CHOICES}
            isOn={(skill) => form.skills.includes(skill)}
            onToggle={(skill) => update({ skills: toggledSkill(form.skills, skill) })}
          />
        </FilterSection>
        <FilterSection title="Phase" count={counts.phase}>
          <TogglePills<PhaseChoice> label="Phase" value={form.phase} onValueChange={(phase) => update({ phase })} options={PHASE_CHOICES} />
          {forced && <p className="af-note">The attack kind chosen searches {PHASE_NAMES[forced]} only.</p>}
        </FilterSection>
        <FilterSection title="Blockers" count={counts.blockers}>
          <TogglePills
            label="Blockers"
            value={form.blockers === null ? ANY : String(form.blockers)}
            onValueChange={(value) => update({ blockers: value === ANY ? null : Number(value) })}
            options={BLOCKER_OPTIONS}
          />
        </FilterSection>
        <FilterSection title="Setter Zone" count={counts.setterZones}>
          <SetterZonePicker form={form} onChange={update} />
        </FilterSection>
        {jerseys.length > 0 && (
          <FilterSection title="Player" count={counts.players}>
            <ToggleChips
              label="Player"
              options={jerseys.map((jersey) => ({ value: jersey, label: `#${jersey}` }))}
              isOn={(jersey) => form.playerNumbers.includes(jersey)}
              onToggle={(jersey) => update({ playerNumbers: toggledNumber(form.playerNumbers, jersey) })}
            />
          </FilterSection>
        )}
        <FilterSection title="Attack Type (Combo)" count={counts.attackType}>
          <input
            className="af-text"
            aria-label="Attack Type (Combo)"
            placeholder="e.g. X1, V5"
            value={form.attackType}
            onChange={(event) => update({ attackType: event.target.value })}
          />
        </FilterSection>
        <FilterSection title="Rotation Conditions" count={counts.conditions}>
          <RotationConditionsEditor conditions={form.conditions} onChange={(conditions) => update({ conditions })} />
        </FilterSection>
        <div className="af-actions">
          <Button variant="outline" onClick={search.clear} disabled={search.searching}>
            Clear All
          </Button>
          <Button type="submit" disabled={!search.canApply(form)} aria-busy={search.searching || undefined}>
            {search.searching ? 'Searching...' : 'Apply Filters'}
          </Button>
        </div>
      </form>
    </SubViewFrame>
  );
}

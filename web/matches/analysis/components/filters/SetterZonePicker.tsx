import { useState } from 'react';
import { TogglePills } from '../../../../core/ui/TogglePills';
import type { Side } from '../../../scout/types';
import { COURT_ZONES, otherSideZonesNote, toggledNumber, type FilterForm } from '../../searchFilters';
import { ToggleChips } from './ToggleChips';

const SIDES: readonly { value: Side; label: string }[] = [
  { value: 'home', label: 'Home' },
  { value: 'away', label: 'Away' },
];

const ALL = 'all';
const ZONE_OPTIONS = [{ value: ALL, label: 'All' }, ...COURT_ZONES.map((zone) => ({ value: String(zone), label: String(zone) }))];

export interface SetterZonePickerProps {
  form: FilterForm;
  onChange(zones: Pick<FilterForm, 'homeSetterZones' | 'awaySetterZones'>): void;
}

/** The setter's zones per side; one side shows at a time, with a note of what the other side has chosen. */
export function SetterZonePicker({ form, onChange }: SetterZonePickerProps) {
  const [side, setSide] = useState<Side>('home');
  const key = side === 'home' ? 'homeSetterZones' : 'awaySetterZones';
  const zones = form[key];
  const note = otherSideZonesNote(side, form);
  const change = (next: number[]) =>
    onChange({ homeSetterZones: form.homeSetterZones, awaySetterZones: form.awaySetterZones, [key]: next });
  return (
    <>
      <TogglePills<Side> label="Setter zone side" value={side} onValueChange={setSide} options={SIDES} />
      <ToggleChips
        label={`${side === 'home' ? 'Home' : 'Away'} setter zones`}
        options={ZONE_OPTIONS}
        isOn={(value) => (value === ALL ? zones.length === 0 : zones.includes(Number(value)))}
        onToggle={(value) => change(value === ALL ? [] : toggledNumber(zones, Number(value)))}
      />
      {note && <p className="af-note">{note}</p>}
    </>
  );
}

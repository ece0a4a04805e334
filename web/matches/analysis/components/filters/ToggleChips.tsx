import clsx from 'clsx';
import '../../../../core/ui/chip.css';
import './ToggleChips.css';

export interface ToggleChipsProps<Value> {
  options: readonly { value: Value; label: string }[];
  isOn(value: Value): boolean;
  onToggle(value: Value): void;
  label: string;
}

/** Several independent on/off choices, each a pressed or unpressed button. */
export function ToggleChips<Value extends string | number>({ options, isOn, onToggle, label }: ToggleChipsProps<Value>) {
  return (
    <div role="group" aria-label={label} className="af-chips">
      {options.map((option) => (
        <button
          key={option.value}
          type="button"
          aria-pressed={isOn(option.value)}
          className={clsx('ui-chip', isOn(option.value) && 'ui-chip--on')}
          onClick={() => onToggle(option.value)}
        >
          {option.label}
        </button>
      ))}
    </div>
  );
}

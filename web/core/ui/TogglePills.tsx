import clsx from 'clsx';
import { ToggleGroup } from 'radix-ui';
import './TogglePills.css';

export interface TogglePillsProps<Value extends string> {
  value: Value;
  onValueChange(value: Value): void;
  options: readonly { value: Value; label: string }[];
  label: string;
  className?: string;
}

/** A one-of-several choice shown as a row of pills. */
export function TogglePills<Value extends string>({ value, onValueChange, options, label, className }: TogglePillsProps<Value>) {
  return (
    <ToggleGroup.Root
      type="single"
      value={value}
      onValueChange={(next) => next && onValueChange(next as Value)}
      aria-label={label}
      className={clsx('ui-pills', className)}
    >
      {options.map((option) => (
        <ToggleGroup.Item key={option.value} value={option.value} className="ui-pills__item">
          {option.label}
        </ToggleGroup.Item>
      ))}
    </ToggleGroup.Root>
  );
}

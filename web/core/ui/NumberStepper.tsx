import clsx from 'clsx';
import { Minus, Plus } from 'lucide-react';
import './NumberStepper.css';

export interface NumberStepperProps {
  value: number;
  onChange(value: number): void;
  min?: number;
  max?: number;
  step?: number;
  /** Written right after the number, "%" for example. */
  suffix?: string;
  label?: string;
  className?: string;
}

/** A number changed only in whole steps, held inside [min, max]. */
export function NumberStepper({
  value,
  onChange,
  min = -Infinity,
  max = Infinity,
  step = 1,
  suffix = '',
  label,
  className,
}: NumberStepperProps) {
  const set = (next: number) => onChange(Math.min(max, Math.max(min, next)));
  return (
    <div className={clsx('ui-stepper', className)} role="group" aria-label={label}>
      <button type="button" className="ui-stepper__button" aria-label="Decrease" disabled={value <= min} onClick={() => set(value - step)}>
        <Minus size={14} aria-hidden="true" />
      </button>
      <output className="ui-stepper__value" aria-live="polite">
        {value}
        {suffix}
      </output>
      <button type="button" className="ui-stepper__button" aria-label="Increase" disabled={value >= max} onClick={() => set(value + step)}>
        <Plus size={14} aria-hidden="true" />
      </button>
    </div>
  );
}

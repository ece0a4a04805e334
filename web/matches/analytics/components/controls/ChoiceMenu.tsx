import clsx from 'clsx';
import { ChevronDown } from 'lucide-react';
import { DropdownMenu, DropdownMenuCheckboxItem, DropdownMenuContent, DropdownMenuTrigger } from '../../../../core/ui/DropdownMenu';
import './ChoiceMenu.css';

export interface ChoiceMenuProps<Value> {
  /** What the menu chooses, for assistive technology ("Set", "Venue"). */
  label: string;
  value: Value;
  options: readonly { value: Value; label: string }[];
  onChange(value: Value): void;
  /** The trigger's text; the chosen option's label by default. */
  triggerText?: string;
  className?: string;
}

/** A one-of-several filter shown as a compact menu button. */
export function ChoiceMenu<Value>({ label, value, options, onChange, triggerText, className }: ChoiceMenuProps<Value>) {
  const chosen = options.find((option) => option.value === value);
  const text = triggerText ?? chosen?.label ?? '';
  return (
    <DropdownMenu>
      <DropdownMenuTrigger className={clsx('analytics-choice', className)} aria-label={`${label}: ${text}`}>
        <span className="analytics-choice__text">{text}</span>
        <ChevronDown size={13} aria-hidden="true" />
      </DropdownMenuTrigger>
      <DropdownMenuContent>
        {options.map((option) => (
          <DropdownMenuCheckboxItem key={String(option.value)} checked={option.value === value} onCheckedChange={() => onChange(option.value)}>
            {option.label}
          </DropdownMenuCheckboxItem>
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}

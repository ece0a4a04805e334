import clsx from 'clsx';
import { ChevronDown } from 'lucide-react';
import type { ReactNode } from 'react';
import './RowToggle.css';

export interface RowToggleProps {
  open: boolean;
  /** The id of what it opens; named only while that is there. */
  controls: string;
  onToggle(): void;
  /** Names the button when its content alone would not. */
  label?: string;
  className?: string;
  children: ReactNode;
}

/** A full-width row that opens and closes what follows it, its chevron turning to match. */
export function RowToggle({ open, controls, onToggle, label, className, children }: RowToggleProps) {
  return (
    <button
      type="button"
      className={clsx('tl-toggle', open && 'tl-toggle--open', className)}
      aria-expanded={open}
      aria-controls={open ? controls : undefined}
      aria-label={label}
      onClick={onToggle}
    >
      {children}
      <ChevronDown size={16} className="tl-toggle__chevron" aria-hidden="true" />
    </button>
  );
}

import clsx from 'clsx';
import type { ReactNode } from 'react';
import './NotationChip.css';

export interface NotationChipProps {
  /** What the code means; given, the chip is an abbreviation that says so on hover. */
  title?: string;
  className?: string;
  children?: ReactNode;
}

/** One code of the action notation (skill, tempo, result) in a small square. */
export function NotationChip({ title, className, children }: NotationChipProps) {
  if (title === undefined) {
    // Without a code the square only keeps the columns lined up.
    return (
      <span className={clsx('tl-chip', className)} aria-hidden={children === undefined ? true : undefined}>
        {children}
      </span>
    );
  }
  return (
    <abbr className={clsx('tl-chip', className)} title={title}>
      {children}
    </abbr>
  );
}

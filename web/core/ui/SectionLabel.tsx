import clsx from 'clsx';
import type { ReactNode } from 'react';
import './SectionLabel.css';

/** A small upper-case heading inside panels: "{title} · {count}" when a count is given. */
export function SectionLabel({ title, count, className, action }: { title: string; count?: number; className?: string; action?: ReactNode }) {
  return (
    <div className={clsx('ui-section-label', className)}>
      <span>{count === undefined ? title : `${title} · ${count}`}</span>
      {action}
    </div>
  );
}

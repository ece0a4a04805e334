import clsx from 'clsx';
import { useId, type ReactNode } from 'react';
import './OverviewSection.css';

export interface OverviewSectionProps {
  /** Names the section; without one it is a plain card. */
  title?: ReactNode;
  /** Beside the title, at the far end. */
  aside?: ReactNode;
  className?: string;
  children?: ReactNode;
}

/** A card of the match's data with a small upper-case title. */
export function OverviewSection({ title, aside, className, children }: OverviewSectionProps) {
  const headingId = useId();
  if (title === undefined) return <section className={clsx('mo-section', className)}>{children}</section>;
  return (
    <section className={clsx('mo-section', className)} aria-labelledby={headingId}>
      <div className="mo-section__head">
        <h2 id={headingId} className="mo-section__title">
          {title}
        </h2>
        {aside}
      </div>
      {children}
    </section>
  );
}

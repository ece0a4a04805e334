import { useId, type ReactNode } from 'react';
import './FilterSection.css';

/** One group of the form, its header saying how many of its filters are set. */
export function FilterSection({ title, count, children }: { title: string; count: number; children: ReactNode }) {
  const id = useId();
  return (
    <section className="af-section" aria-labelledby={id}>
      <h3 id={id} className="af-section__title">
        {title}
        {count > 0 && <span className="af-section__count">{count}</span>}
      </h3>
      {children}
    </section>
  );
}

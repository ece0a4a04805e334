import type { ReactNode } from 'react';
import { PanelHeader } from '../../../../core/ui/PanelHeader';
import './SubViewFrame.css';

/** A sub-view in the panel's place: its title, a way back, and its content. */
export function SubViewFrame({ title, onBack, children }: { title: string; onBack(): void; children: ReactNode }) {
  return (
    <section className="dp-subview" aria-label={title}>
      <PanelHeader title={title} onBack={onBack} />
      <div className="dp-subview__body">{children}</div>
    </section>
  );
}

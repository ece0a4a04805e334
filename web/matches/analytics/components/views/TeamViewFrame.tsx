import { Users } from 'lucide-react';
import type { ReactNode } from 'react';
import { EmptyState } from '../../../../core/ui/EmptyState';
import './TeamViewFrame.css';

/** A team view: its pickers and filters on one line above what they show. */
export function TeamViewFrame({ label, controls, children }: { label: string; controls: ReactNode; children: ReactNode }) {
  return (
    <section className="analytics-team-view" aria-label={label}>
      <div className="analytics-team-view__controls">{controls}</div>
      <div className="analytics-team-view__body">{children}</div>
    </section>
  );
}

/** What a team view says before a team is chosen. */
export function PickTeamPrompt({ text }: { text: string }) {
  return <EmptyState icon={Users} title="Pick a team" description={text} />;
}

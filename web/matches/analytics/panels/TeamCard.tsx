import type { ReactNode } from 'react';
import './TeamCard.css';

/** The head of a team panel: the team's name and a line about the sample behind it. */
export function TeamCard({ teamName, children }: { teamName: string; children: ReactNode }) {
  return (
    <div className="an-team-card">
      <p className="an-team-card__name">{teamName}</p>
      <div className="an-team-card__line">{children}</div>
    </div>
  );
}

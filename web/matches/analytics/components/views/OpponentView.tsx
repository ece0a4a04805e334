import type { ReactNode } from 'react';
import { SingleTeamView } from './SingleTeamView';
import { TeamAttackZones, TeamSituations, TeamStartingRotation, TeamTactical } from './TeamAnswers';
import './OpponentView.css';

const PROMPT = 'One page for pre-match prep — rotations, tactical splits, situational performance, and attack zones for a single team.';

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="analytics-opponent__section" aria-label={title}>
      <h3 className="analytics-opponent__title">{title}</h3>
      {children}
    </section>
  );
}

/** Everything about one team on one page, to prepare a match against it. */
export function OpponentView({ editionId }: { editionId: string }) {
  return (
    <SingleTeamView editionId={editionId} label="Opponent" prompt={PROMPT}>
      {(team, filters) => (
        <div className="analytics-opponent">
          <Section title="Rotations">
            <TeamStartingRotation team={team} filters={filters} />
          </Section>
          <Section title="Tactical">
            <TeamTactical team={team} filters={filters} />
          </Section>
          <Section title="Situations">
            <TeamSituations team={team} filters={filters} />
          </Section>
          <Section title="Attack Heatmap">
            <TeamAttackZones team={team} filters={filters} />
          </Section>
        </div>
      )}
    </SingleTeamView>
  );
}

import { useId } from 'react';
import { formatSetDuration, formatSetPartials } from '../../catalogue/labels';
import type { ScoutSummary } from '../../scout/types';
import type { SideAbbreviations } from '../sideAbbreviations';
import './ScoutSummaryCard.css';

export interface ScoutSummaryCardProps {
  summary: ScoutSummary;
  abbreviations: SideAbbreviations;
}

/** Sets won, then each set's final score with how it got there and how long it took. */
export function ScoutSummaryCard({ summary, abbreviations }: ScoutSummaryCardProps) {
  const headingId = useId();
  const [homeSets, awaySets] = summary.set_score;
  const sets = [...summary.sets].sort((a, b) => a.set_number - b.set_number);
  return (
    <section className="mo-section mo-summary" aria-labelledby={headingId}>
      <h2 id={headingId} className="mo-section__title">
        Result
      </h2>
      <p className="mo-summary__sets">
        <span className="mo-summary__team">{abbreviations.home}</span>
        <span className="mo-summary__won">{homeSets}</span>
        <span className="mo-summary__dash" aria-hidden="true">
          –
        </span>
        <span className="mo-summary__won">{awaySets}</span>
        <span className="mo-summary__team">{abbreviations.away}</span>
      </p>
      {sets.length > 0 && (
        <ol className="mo-summary__list">
          {sets.map((set) => {
            const partials = formatSetPartials(set.partials);
            const duration = formatSetDuration(set.duration_minutes);
            const [home, away] = set.score;
            return (
              <li key={set.set_number} className="mo-summary__set">
                <span className="mo-summary__set-name">Set {set.set_number}</span>
                <span className="mo-summary__score">
                  {home}-{away}
                </span>
                {duration && <span className="mo-summary__duration">{duration}</span>}
                {partials && <span className="mo-summary__partials">{partials}</span>}
              </li>
            );
          })}
        </ol>
      )}
    </section>
  );
}

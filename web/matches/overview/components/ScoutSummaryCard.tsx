import { formatSetDuration, formatSetPartials } from '../../catalogue/labels';
import type { ScoutSummary, ScoutSummarySet } from '../../scout/types';
import type { SideAbbreviations } from '../../analysis/sideAbbreviations';
import { OverviewSection } from './OverviewSection';
import './ScoutSummaryCard.css';

export interface ScoutSummaryCardProps {
  summary: ScoutSummary;
  abbreviations: SideAbbreviations;
}

const setOrder = (set: ScoutSummarySet) => set.set_number ?? Number.POSITIVE_INFINITY;

/**
 * Sets won beside the title, then a line per set: its final score, how it got
 * there and how long it took. A partial summary shows what it has and leaves out what it lacks.
 */
export function ScoutSummaryCard({ summary, abbreviations }: ScoutSummaryCardProps) {
  const setScore = summary.set_score;
  const sets = (summary.sets ?? [])
    .filter((set): set is ScoutSummarySet => typeof set === 'object' && set !== null)
    .sort((a, b) => setOrder(a) - setOrder(b));
  return (
    <OverviewSection
      className="mo-summary"
      title="Result"
      aside={
        <p className="mo-summary__sets">
          <span className="mo-summary__team">{abbreviations.home}</span>
          {setScore && <span className="mo-summary__won">{setScore[0]}</span>}
          <span className="mo-summary__dash" aria-hidden="true">
            –
          </span>
          {setScore && <span className="mo-summary__won">{setScore[1]}</span>}
          <span className="mo-summary__team">{abbreviations.away}</span>
        </p>
      }
    >
      {sets.length > 0 && (
        <ol className="mo-summary__list">
          {sets.map((set, index) => {
            const partials = formatSetPartials(set.partials);
            const duration = formatSetDuration(set.duration_minutes);
            return (
              <li key={set.set_number ?? `unnumbered-${index}`} className="mo-summary__set">
                <span className="mo-summary__set-name">Set {set.set_number ?? '–'}</span>
                {set.score && (
                  <span className="mo-summary__score">
                    {set.score[0]}-{set.score[1]}
                  </span>
                )}
                {duration && <span className="mo-summary__duration">{duration}</span>}
                {partials && <span className="mo-summary__partials">{partials}</span>}
              </li>
            );
          })}
        </ol>
      )}
    </OverviewSection>
  );
}

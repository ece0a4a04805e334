import { colour } from '../../../metrics/judge';
import type { MetricId } from '../../../metrics/metricCatalogue';
import { formatPercentValue } from '../../../metrics/formats';
import { fractionBarFill } from '../../../metrics/colourRules';
import { GlossaryLabel } from '../../../metrics/GlossaryLabel';
import './RateBox.css';

export interface RateBoxProps {
  title: string;
  /** Names the box for end-to-end tests. */
  testId: string;
  glossary: string;
  metric: MetricId;
  /** Percent. */
  home: number;
  away: number;
  names: { home: string; away: string };
}

/** One team rate of both sides, each with its bar in the colour of its judgement. */
export function RateBox({ title, testId, glossary, metric, home, away, names }: RateBoxProps) {
  return (
    <section className="as-rate" aria-label={title} data-testid={testId}>
      <h3 className="as-rate__title">
        <GlossaryLabel abbreviation={glossary}>{title}</GlossaryLabel>
      </h3>
      {(['home', 'away'] as const).map((side) => {
        const value = side === 'home' ? home : away;
        const tone = colour(metric, value, 'percent');
        return (
          <div key={side} className="as-rate__side">
            <span className="as-rate__name">{names[side]}</span>
            <span className="as-rate__value" style={{ color: tone }}>
              {formatPercentValue(value)}
            </span>
            <span className="as-rate__bar" aria-hidden="true">
              <span style={{ width: `${fractionBarFill(value / 100)}%`, background: tone }} />
            </span>
          </div>
        );
      })}
    </section>
  );
}

import clsx from 'clsx';
import { formatFraction } from '../../../metrics/formats';
import { colour, METRIC_COLOURS } from '../../../metrics/judge';
import { useThresholdPrefs } from '../../../metrics/thresholdStore';
import type { ActionRowStats, StatValue } from '../../actionRowStats';
import './RunningStatsCell.css';

function Value({ value, overrides }: { value: StatValue; overrides: ReturnType<typeof useThresholdPrefs.getState>['overrides'] }) {
  if (value.kind === 'count') {
    return (
      <span className="tl-stats__value">
        {value.code}:{value.value}
      </span>
    );
  }
  const tint = value.metric ? colour(value.metric, value.value, 'fraction', overrides) : undefined;
  return (
    <span className="tl-stats__value">
      {value.code}:<span style={{ color: tint }}>{formatFraction(value.value)}</span>
    </span>
  );
}

/** The acting player's latest results as dots, the running totals and rates, and the trend. */
export function RunningStatsCell({ stats }: { stats: ActionRowStats }) {
  const overrides = useThresholdPrefs((state) => state.overrides);
  return (
    <span className={clsx('tl-stats', `tl-stats--${stats.kind}`)} data-source={stats.source}>
      <span className="tl-stats__dots">
        {stats.dots.map((dot, index) => (
          <span key={index} className={clsx('tl-dot', `tl-dot--${dot.tone}`)} title={dot.title} />
        ))}
      </span>
      {stats.values.map((value) => (
        <Value key={value.code} value={value} overrides={overrides} />
      ))}
      {stats.trend === 'up' && (
        <span className="tl-stats__trend" style={{ color: METRIC_COLOURS.green }} aria-label="Trending up">
          ↑
        </span>
      )}
      {stats.trend === 'down' && (
        <span className="tl-stats__trend" style={{ color: METRIC_COLOURS.red }} aria-label="Trending down">
          ↓
        </span>
      )}
    </span>
  );
}

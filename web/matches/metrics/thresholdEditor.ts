import { judgeAgainst, type Judgement } from './judge';
import { metricBounds, type Metric, type MetricId } from './metricCatalogue';

/** The editor's groups, in the order they are listed. */
export const METRIC_GROUPS: readonly { title: string; metrics: readonly MetricId[] }[] = [
  { title: 'Efficiency', metrics: ['attack.eff', 'serve.eff', 'reception.eff', 'block.eff', 'set.eff'] },
  { title: 'Attack', metrics: ['attack.kill_pct', 'attack.err_pct', 'attack.blocked_pct'] },
  { title: 'Serve', metrics: ['serve.ace_pct', 'serve.err_pct', 'serve.spi', 'serve.pos_pct', 'serve.neg_pct', 'serve.penalty_pct'] },
  {
    title: 'Reception',
    metrics: ['reception.positive_pct', 'reception.exc_pct', 'reception.err_pct', 'reception.neg_pct', 'reception.penalty_pct'],
  },
  { title: 'Block', metrics: ['block.positive_pct', 'block.err_pct'] },
  { title: 'Setting', metrics: ['set.ra_kill_pct', 'set.positive_pct', 'set.err_pct'] },
  { title: 'Team & player', metrics: ['team.sideout', 'team.breakpoint', 'team.ra', 'player.pps'] },
];

/** The editor shows every cut-off as a whole percent. */
export function toDisplay(metric: Pick<Metric, 'scale'>, value: number): number {
  return Math.round(metric.scale === 'fraction' ? value * 100 : value);
}

/** A whole percent from the editor back in the metric's scale (fractions kept to 4 decimals). */
export function toStored(metric: Pick<Metric, 'scale'>, display: number): number {
  return metric.scale === 'fraction' ? Math.round((display / 100) * 10_000) / 10_000 : display;
}

export interface StepperRange {
  min: number;
  max: number;
}

/**
 * Where each stepper may go, in whole percents: inside the metric's bounds
 * and always at least one point on the right side of the other cut-off.
 */
export function stepperRanges(metric: Metric): { good: StepperRange; fair: StepperRange } {
  const bounds = metricBounds(metric.id);
  const lo = toDisplay(metric, bounds.min);
  const hi = toDisplay(metric, bounds.max);
  const good = toDisplay(metric, metric.good);
  const fair = toDisplay(metric, metric.fair);
  return metric.direction === 'higher-better'
    ? { good: { min: fair + 1, max: hi }, fair: { min: lo, max: good - 1 } }
    : { good: { min: lo, max: fair - 1 }, fair: { min: good + 1, max: hi } };
}

export interface ExampleValue {
  /** In the metric's scale. */
  value: number;
  judgement: Judgement;
}

/** Three values that land good, fair and poor under the metric's cut-offs. */
export function exampleValues(metric: Metric): ExampleValue[] {
  const gap = Math.abs(metric.good - metric.fair);
  const step = gap > 0 ? gap : metric.scale === 'fraction' ? 0.1 : 10;
  const sign = metric.direction === 'higher-better' ? 1 : -1;
  const values = [metric.good + sign * step, (metric.good + metric.fair) / 2, metric.fair - sign * step];
  return values.map((value) => ({ value, judgement: judgeAgainst(metric, value) }));
}

/** A value as the editor prints it: a percent with at most one decimal, "37.5%" or "54%". */
export function formatEditorValue(metric: Pick<Metric, 'scale'>, value: number): string {
  const percent = metric.scale === 'fraction' ? value * 100 : value;
  return `${Number(percent.toFixed(1)) || 0}%`;
}

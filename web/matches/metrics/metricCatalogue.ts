/** Values 0–1 shown as percents, or values already 0–100. */
export type MetricScale = 'fraction' | 'percent';
export type MetricDirection = 'higher-better' | 'lower-better';
/** `soft` keeps a middling value in body text instead of amber, for scores that are no verdict. */
export type MetricPalette = 'standard' | 'soft';

// id, label, scale, direction, good, fair, lower bound, palette
const ROWS = [
  ['attack.eff', 'Attack efficiency', 'fraction', 'higher-better', 0.42, 0.3, -1],
  ['serve.eff', 'Serve efficiency', 'fraction', 'higher-better', 0.3, 0.15, -1],
  ['reception.eff', 'Reception efficiency', 'fraction', 'higher-better', 0.64, 0.5, -1],
  ['block.eff', 'Block efficiency', 'fraction', 'higher-better', 0.3, 0.15, -1],
  ['set.eff', 'Set efficiency', 'fraction', 'higher-better', 0.3, 0.15, -1],
  ['serve.ace_pct', 'Ace %', 'fraction', 'higher-better', 0.15, 0.08, 0],
  ['attack.kill_pct', 'Kill %', 'fraction', 'higher-better', 0.5, 0.35, 0],
  ['set.ra_kill_pct', 'Setter RA kill %', 'fraction', 'higher-better', 0.6, 0.5, 0],
  ['reception.positive_pct', 'Positive %', 'fraction', 'higher-better', 0.6, 0.45, 0],
  ['block.positive_pct', 'Block positive %', 'fraction', 'higher-better', 0.3, 0.15, 0],
  ['set.positive_pct', 'Set positive %', 'fraction', 'higher-better', 0.3, 0.15, 0],
  ['serve.err_pct', 'Serve error %', 'fraction', 'lower-better', 0.1, 0.2, 0],
  ['reception.err_pct', 'Reception error %', 'fraction', 'lower-better', 0.08, 0.15, 0],
  ['attack.err_pct', 'Attack error %', 'fraction', 'lower-better', 0.15, 0.25, 0],
  ['block.err_pct', 'Block error %', 'fraction', 'lower-better', 0.15, 0.25, 0],
  ['set.err_pct', 'Set error %', 'fraction', 'lower-better', 0.15, 0.25, 0],
  ['serve.spi', 'Serve Pressure Index', 'percent', 'higher-better', 45, 30, 0],
  ['player.pps', 'Player Performance Score', 'percent', 'higher-better', 65, 50, 0, 'soft'],
  ['team.sideout', 'Sideout %', 'percent', 'higher-better', 65, 50, 0],
  ['team.breakpoint', 'Breakpoint %', 'percent', 'higher-better', 35, 25, 0],
  ['team.ra', 'Reception-attack %', 'percent', 'higher-better', 55, 45, 0],
  ['attack.blocked_pct', 'Blocked %', 'percent', 'lower-better', 8, 15, 0],
  ['serve.neg_pct', 'Serve negative %', 'percent', 'lower-better', 15, 30, 0],
  ['serve.penalty_pct', 'Serve penalty %', 'percent', 'lower-better', 10, 20, 0],
  ['serve.pos_pct', 'Serve positive %', 'percent', 'higher-better', 30, 15, 0],
  ['reception.penalty_pct', 'Reception penalty %', 'percent', 'lower-better', 8, 15, 0],
  ['reception.neg_pct', 'Reception negative %', 'percent', 'lower-better', 15, 30, 0],
  ['reception.exc_pct', 'Reception excellent %', 'percent', 'higher-better', 40, 25, 0],
] as const satisfies readonly (readonly [string, string, MetricScale, MetricDirection, number, number, number, MetricPalette?])[];

export type MetricId = (typeof ROWS)[number][0];

export interface Metric {
  id: MetricId;
  label: string;
  scale: MetricScale;
  direction: MetricDirection;
  /** Cut-offs in the metric's own scale. */
  good: number;
  fair: number;
  min: number;
  palette: MetricPalette;
}

type Row = readonly [MetricId, string, MetricScale, MetricDirection, number, number, number, MetricPalette?];

export const METRICS: readonly Metric[] = ROWS.map(([id, label, scale, direction, good, fair, min, palette]: Row) => ({
  id,
  label,
  scale,
  direction,
  good,
  fair,
  min,
  palette: palette ?? 'standard',
}));

const BY_ID = new Map<string, Metric>(METRICS.map((metric) => [metric.id, metric]));

export function isMetricId(value: unknown): value is MetricId {
  return typeof value === 'string' && BY_ID.has(value);
}

/** The catalogue entry with its default cut-offs. */
export function defaultMetric(id: MetricId): Metric {
  return BY_ID.get(id)!;
}

/** The upper bound of a scale: a whole fraction or a hundred percent. */
export function scaleMax(scale: MetricScale): number {
  return scale === 'fraction' ? 1 : 100;
}

/** The range a metric's values and cut-offs live in, in its own scale. */
export function metricBounds(id: MetricId): { min: number; max: number } {
  const metric = defaultMetric(id);
  return { min: metric.min, max: scaleMax(metric.scale) };
}

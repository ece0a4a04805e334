import { efficiencyMetricFor, isAttackKind } from './formulas';
import { colour, METRIC_COLOURS } from './judge';
import type { MetricDirection, MetricId, MetricScale } from './metricCatalogue';

/** Which metric judges each kind of coloured value that is not tied to a skill. */
export const COLOUR_RULES = {
  aceRate: 'serve.ace_pct',
  killRate: 'attack.kill_pct',
  setterReceptionAttackKillRate: 'set.ra_kill_pct',
  receptionPositiveRate: 'reception.positive_pct',
  sideOut: 'team.sideout',
  breakPoint: 'team.breakpoint',
  receptionAttackRate: 'team.ra',
  servePressure: 'serve.spi',
  playerScore: 'player.pps',
  blockedRate: 'attack.blocked_pct',
  serveNegativeRate: 'serve.neg_pct',
  servePenaltyRate: 'serve.penalty_pct',
  servePositiveRate: 'serve.pos_pct',
  receptionPenaltyRate: 'reception.penalty_pct',
  receptionNegativeRate: 'reception.neg_pct',
  receptionExcellentRate: 'reception.exc_pct',
} as const satisfies Record<string, MetricId>;

export function efficiencyColour(skill: string, value: number, valueScale?: MetricScale): string {
  return colour(efficiencyMetricFor(skill), value, valueScale);
}

/** A skill's error-rate metric; every attack kind is an attack, anything unknown a reception. */
export function errorRateMetricFor(skill: string): MetricId {
  if (isAttackKind(skill)) return 'attack.err_pct';
  if (skill === 'serve' || skill === 'block' || skill === 'set') return `${skill}.err_pct`;
  return 'reception.err_pct';
}

/** The metric behind a skill's positive (or kill) rate column. */
export function positiveRateMetricFor(skill: string): MetricId {
  if (skill === 'serve') return 'serve.pos_pct';
  if (isAttackKind(skill)) return 'attack.kill_pct';
  if (skill === 'block' || skill === 'set') return `${skill}.positive_pct`;
  return 'reception.positive_pct';
}

/** The metric that judges a skill table's column, or null for columns without one. */
export function tableColumnMetric(skill: string, column: string): MetricId | null {
  switch (column) {
    case 'efficiency':
      return efficiencyMetricFor(skill);
    case 'positive_pct':
    case 'kill_pct':
      return positiveRateMetricFor(skill);
    case 'ace_pct':
      return 'serve.ace_pct';
    case 'error_pct':
      return errorRateMetricFor(skill);
    default:
      return null;
  }
}

/**
 * The colour of one cell of a skill table. Table rates are fractions unless
 * told otherwise; a column without a metric is plain text, red below zero.
 */
export function tableCellColour(skill: string, column: string, value: number | null | undefined, valueScale: MetricScale = 'fraction'): string {
  if (value === null || value === undefined || Number.isNaN(value)) return METRIC_COLOURS.muted;
  const metric = tableColumnMetric(skill, column);
  if (metric) return colour(metric, value, valueScale);
  return value >= 0 ? METRIC_COLOURS.text : METRIC_COLOURS.red;
}

/** Green when a is higher than b, red when lower, the given neutral when equal. */
export function comparisonColour(a: number, b: number, neutral: string = METRIC_COLOURS.text): string {
  if (a > b) return METRIC_COLOURS.green;
  return a < b ? METRIC_COLOURS.red : neutral;
}

export type SignTone = 'positive' | 'negative' | 'neutral';

export const SIGN_TONE_COLOURS: Record<SignTone, string> = {
  positive: METRIC_COLOURS.green,
  negative: METRIC_COLOURS.red,
  neutral: METRIC_COLOURS.muted,
};

/** Positive above the tolerance, negative below its opposite, neutral in between. */
export function signTone(value: number, tolerance = 0): SignTone {
  if (value > tolerance) return 'positive';
  return value < -tolerance ? 'negative' : 'neutral';
}

/** Which of two values is the better one, or null on a tie. */
export function bestOfTwo(first: number, second: number, direction: MetricDirection = 'higher-better'): 'first' | 'second' | null {
  if (first === second) return null;
  const firstHigher = first > second;
  return firstHigher === (direction === 'higher-better') ? 'first' : 'second';
}

/** A bar's filled percent for a 0–1 rate. */
export function fractionBarFill(value: number): number {
  return Math.min(100, Math.max(0, value * 100));
}

/** A bar's filled percent for an efficiency, whose −1…1 range spans the whole bar. */
export function efficiencyBarFill(value: number): number {
  return Math.max(0, ((value + 1) / 2) * 100);
}

/** Below this many actions a rate can still swing a lot. */
export const SMALL_SAMPLE_TOTAL = 20;

export function isSmallSample(total: number): boolean {
  return total < SMALL_SAMPLE_TOTAL;
}

export const RELIABILITY_TONES = ['high', 'med', 'low'] as const;
export type ReliabilityTone = (typeof RELIABILITY_TONES)[number];

export function isReliabilityTone(value: unknown): value is ReliabilityTone {
  return (RELIABILITY_TONES as readonly unknown[]).includes(value);
}

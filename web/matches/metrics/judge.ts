import { defaultMetric, type Metric, type MetricId, type MetricPalette, type MetricScale } from './metricCatalogue';
import { useThresholdPrefs, type ThresholdOverrides } from './thresholdStore';

export type Judgement = 'good' | 'fair' | 'poor';

/**
 * The colours values are painted in, as CSS values over the theme tokens, so
 * every theme brings its own green, amber and red.
 */
export const METRIC_COLOURS = {
  green: 'hsl(var(--success))',
  amber: 'hsl(var(--warning))',
  red: 'hsl(var(--destructive))',
  text: 'hsl(var(--foreground))',
  muted: 'hsl(var(--muted-foreground))',
} as const;

export const PALETTE_COLOURS: Record<MetricPalette, Record<Judgement, string>> = {
  standard: { good: METRIC_COLOURS.green, fair: METRIC_COLOURS.amber, poor: METRIC_COLOURS.red },
  soft: { good: METRIC_COLOURS.green, fair: METRIC_COLOURS.text, poor: METRIC_COLOURS.muted },
};

function currentOverrides(): ThresholdOverrides {
  return useThresholdPrefs.getState().overrides;
}

/** The catalogue entry with the user's cut-offs in place of the defaults, when there are any. */
export function effectiveMetric(id: MetricId, overrides: ThresholdOverrides = currentOverrides()): Metric {
  const metric = defaultMetric(id);
  const override = overrides[id];
  return override ? { ...metric, good: override.good, fair: override.fair } : metric;
}

/** A value in another scale brought into the metric's scale. */
export function toScale(value: number, from: MetricScale, to: MetricScale): number {
  if (from === to) return value;
  return from === 'fraction' ? value * 100 : value / 100;
}

/** Judges against given cut-offs; a value without a scale is taken to be in the metric's. */
export function judgeAgainst(metric: Metric, value: number, valueScale: MetricScale = metric.scale): Judgement {
  const scaled = toScale(value, valueScale, metric.scale);
  if (metric.direction === 'higher-better') {
    if (scaled >= metric.good) return 'good';
    return scaled >= metric.fair ? 'fair' : 'poor';
  }
  if (scaled <= metric.good) return 'good';
  return scaled <= metric.fair ? 'fair' : 'poor';
}

export function judge(id: MetricId, value: number, valueScale?: MetricScale, overrides?: ThresholdOverrides): Judgement {
  return judgeAgainst(effectiveMetric(id, overrides), value, valueScale);
}

/** The palette colour (a CSS value) of the value's judgement. */
export function colour(id: MetricId, value: number, valueScale?: MetricScale, overrides?: ThresholdOverrides): string {
  return PALETTE_COLOURS[defaultMetric(id).palette][judge(id, value, valueScale, overrides)];
}

/** Whether the cut-offs in force differ from the defaults (an override equal to them does not count). */
export function isCustomised(id: MetricId, overrides?: ThresholdOverrides): boolean {
  const defaults = defaultMetric(id);
  const effective = effectiveMetric(id, overrides);
  return effective.good !== defaults.good || effective.fair !== defaults.fair;
}

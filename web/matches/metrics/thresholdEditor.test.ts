import { describe, expect, it } from 'vitest';
import { effectiveMetric } from './judge';
import { METRICS } from './metricCatalogue';
import { exampleValues, formatEditorValue, METRIC_GROUPS, stepperRanges, toDisplay, toStored } from './thresholdEditor';

describe('threshold editor', () => {
  it('groups every metric once', () => {
    expect(METRIC_GROUPS.map((group) => group.title)).toEqual(['Efficiency', 'Attack', 'Serve', 'Reception', 'Block', 'Setting', 'Team & player']);
    const listed = METRIC_GROUPS.flatMap((group) => group.metrics);
    expect([...listed].sort()).toEqual(METRICS.map((metric) => metric.id).sort());
  });

  it.each([
    ['a fraction', { scale: 'fraction' }, 0.42, 42],
    ['a fraction that rounds', { scale: 'fraction' }, 0.1234, 12],
    ['a negative fraction', { scale: 'fraction' }, -1, -100],
    ['a percent', { scale: 'percent' }, 65, 65],
    ['a percent that rounds', { scale: 'percent' }, 64.6, 65],
  ] as const)('shows %s as a whole percent', (_case, metric, stored, shown) => {
    expect(toDisplay(metric, stored)).toBe(shown);
  });

  it.each([
    ['a fraction', { scale: 'fraction' }, 45, 0.45],
    ['a fraction with float noise', { scale: 'fraction' }, 7, 0.07],
    ['a negative fraction', { scale: 'fraction' }, -100, -1],
    ['a percent', { scale: 'percent' }, 55, 55],
  ] as const)('stores %s back in its scale', (_case, metric, shown, stored) => {
    expect(toStored(metric, shown)).toBe(stored);
  });

  it.each([
    ['an efficiency', 'attack.eff', { good: { min: 31, max: 100 }, fair: { min: -100, max: 41 } }],
    ['a fraction rate, higher is better', 'attack.kill_pct', { good: { min: 36, max: 100 }, fair: { min: 0, max: 49 } }],
    ['a fraction rate, lower is better', 'serve.err_pct', { good: { min: 0, max: 19 }, fair: { min: 11, max: 100 } }],
    ['a percent metric, lower is better', 'attack.blocked_pct', { good: { min: 0, max: 14 }, fair: { min: 9, max: 100 } }],
    ['a percent metric, higher is better', 'team.sideout', { good: { min: 51, max: 100 }, fair: { min: 0, max: 64 } }],
  ] as const)('stepper ranges of %s', (_case, id, ranges) => {
    expect(stepperRanges(effectiveMetric(id, {}))).toEqual(ranges);
  });

  it('lets efficiency steppers go down to −100', () => {
    expect(stepperRanges(effectiveMetric('reception.eff', {})).fair.min).toBe(-100);
    expect(stepperRanges(effectiveMetric('set.eff', { 'set.eff': { good: -0.5, fair: -1 } })).good.min).toBe(-99);
  });

  it.each([
    ['attack efficiency', 'attack.eff', {}, ['54%', '36%', '18%']],
    ['serve errors, lower is better', 'serve.err_pct', {}, ['0%', '15%', '30%']],
    ['blocked rate', 'attack.blocked_pct', {}, ['1%', '11.5%', '22%']],
    ['player score', 'player.pps', {}, ['80%', '57.5%', '35%']],
    ['equal fraction cut-offs', 'attack.kill_pct', { 'attack.kill_pct': { good: 0.4, fair: 0.4 } }, ['50%', '40%', '30%']],
    ['equal percent cut-offs', 'team.ra', { 'team.ra': { good: 50, fair: 50 } }, ['60%', '50%', '40%']],
  ] as const)('example values of %s', (_case, id, overrides, shown) => {
    const metric = effectiveMetric(id, overrides);
    const examples = exampleValues(metric);
    expect(examples.map((example) => formatEditorValue(metric, example.value))).toEqual(shown);
  });

  it('judges the examples good, fair and poor', () => {
    for (const metric of METRICS) {
      expect(exampleValues(metric).map((example) => example.judgement)).toEqual(['good', 'fair', 'poor']);
    }
  });
});

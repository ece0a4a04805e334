import { beforeEach, describe, expect, it } from 'vitest';
import { colour, effectiveMetric, isCustomised, judge, METRIC_COLOURS } from './judge';
import { useThresholdPrefs } from './thresholdStore';

beforeEach(() => useThresholdPrefs.setState({ overrides: {}, revision: 0 }));

describe('judging a value with the default cut-offs', () => {
  it.each([
    ['attack efficiency at the good cut-off', 'attack.eff', 0.42, undefined, 'good'],
    ['attack efficiency just under it', 'attack.eff', 0.41, undefined, 'fair'],
    ['attack efficiency under fair', 'attack.eff', 0.29, undefined, 'poor'],
    ['a negative attack efficiency', 'attack.eff', -0.2, undefined, 'poor'],
    ['serve errors at the good cut-off', 'serve.err_pct', 0.1, undefined, 'good'],
    ['serve errors at the fair cut-off', 'serve.err_pct', 0.2, undefined, 'fair'],
    ['serve errors above fair', 'serve.err_pct', 0.21, undefined, 'poor'],
    ['side-out given in percent', 'team.sideout', 65, 'percent', 'good'],
    ['side-out given as a fraction', 'team.sideout', 0.65, 'fraction', 'good'],
    ['side-out without a scale is in percent', 'team.sideout', 0.65, undefined, 'poor'],
    ['kill rate given in percent', 'attack.kill_pct', 40, 'percent', 'fair'],
    ['blocked rate, lower is better', 'attack.blocked_pct', 15, undefined, 'fair'],
    ['blocked rate above fair', 'attack.blocked_pct', 15.5, undefined, 'poor'],
  ] as const)('%s is %s', (_case, id, value, scale, judgement) => {
    expect(judge(id, value, scale)).toBe(judgement);
  });
});

describe('palettes', () => {
  it.each([
    ['attack.eff', 0.5, METRIC_COLOURS.green],
    ['attack.eff', 0.35, METRIC_COLOURS.amber],
    ['attack.eff', 0.1, METRIC_COLOURS.red],
    ['player.pps', 70, METRIC_COLOURS.green],
    ['player.pps', 55, METRIC_COLOURS.text],
    ['player.pps', 20, METRIC_COLOURS.muted],
  ] as const)('%s at %s is painted %s', (id, value, expected) => {
    expect(colour(id, value)).toBe(expected);
  });

  it('paints with the theme tokens', () => {
    expect(Object.values(METRIC_COLOURS).every((value) => /^hsl\(var\(--[a-z-]+\)\)$/.test(value))).toBe(true);
  });
});

describe('user overrides', () => {
  it('judge with the override: 0.45 kill rate is fair under 50 / 40', () => {
    useThresholdPrefs.getState().setOverride('attack.kill_pct', 0.5, 0.4);
    expect(judge('attack.kill_pct', 0.45)).toBe('fair');
    expect(judge('attack.kill_pct', 0.39)).toBe('poor');
    expect(effectiveMetric('attack.kill_pct')).toMatchObject({ good: 0.5, fair: 0.4, label: 'Kill %' });
    expect(isCustomised('attack.kill_pct')).toBe(true);
  });

  it('take explicit overrides instead of the stored ones', () => {
    expect(judge('team.ra', 50, undefined, { 'team.ra': { good: 50, fair: 40 } })).toBe('good');
    expect(judge('team.ra', 50)).toBe('fair');
  });

  it.each([
    ['no override', {}, false],
    ['an override equal to the defaults', { 'attack.eff': { good: 0.42, fair: 0.3 } }, false],
    ['a different good cut-off', { 'attack.eff': { good: 0.43, fair: 0.3 } }, true],
    ['a different fair cut-off', { 'attack.eff': { good: 0.42, fair: 0.2 } }, true],
  ])('%s: customised %s', (_case, overrides, customised) => {
    expect(isCustomised('attack.eff', overrides)).toBe(customised);
  });
});

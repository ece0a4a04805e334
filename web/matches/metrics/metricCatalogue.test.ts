import { describe, expect, it } from 'vitest';
import { defaultMetric, isMetricId, metricBounds, METRICS } from './metricCatalogue';

describe('metric catalogue', () => {
  it('holds every metric with its defaults, in order', () => {
    expect(METRICS.map((m) => [m.id, m.label, m.scale, m.direction, m.good, m.fair, m.min, m.palette])).toEqual([
      ['attack.eff', 'Attack efficiency', 'fraction', 'higher-better', 0.42, 0.3, -1, 'standard'],
      ['serve.eff', 'Serve efficiency', 'fraction', 'higher-better', 0.3, 0.15, -1, 'standard'],
      ['reception.eff', 'Reception efficiency', 'fraction', 'higher-better', 0.64, 0.5, -1, 'standard'],
      ['block.eff', 'Block efficiency', 'fraction', 'higher-better', 0.3, 0.15, -1, 'standard'],
      ['set.eff', 'Set efficiency', 'fraction', 'higher-better', 0.3, 0.15, -1, 'standard'],
      ['serve.ace_pct', 'Ace %', 'fraction', 'higher-better', 0.15, 0.08, 0, 'standard'],
      ['attack.kill_pct', 'Kill %', 'fraction', 'higher-better', 0.5, 0.35, 0, 'standard'],
      ['set.ra_kill_pct', 'Setter RA kill %', 'fraction', 'higher-better', 0.6, 0.5, 0, 'standard'],
      ['reception.positive_pct', 'Positive %', 'fraction', 'higher-better', 0.6, 0.45, 0, 'standard'],
      ['block.positive_pct', 'Block positive %', 'fraction', 'higher-better', 0.3, 0.15, 0, 'standard'],
      ['set.positive_pct', 'Set positive %', 'fraction', 'higher-better', 0.3, 0.15, 0, 'standard'],
      ['serve.err_pct', 'Serve error %', 'fraction', 'lower-better', 0.1, 0.2, 0, 'standard'],
      ['reception.err_pct', 'Reception error %', 'fraction', 'lower-better', 0.08, 0.15, 0, 'standard'],
      ['attack.err_pct', 'Attack error %', 'fraction', 'lower-better', 0.15, 0.25, 0, 'standard'],
      ['block.err_pct', 'Block error %', 'fraction', 'lower-better', 0.15, 0.25, 0, 'standard'],
      ['set.err_pct', 'Set error %', 'fraction', 'lower-better', 0.15, 0.25, 0, 'standard'],
      ['serve.spi', 'Serve Pressure Index', 'percent', 'higher-better', 45, 30, 0, 'standard'],
      ['player.pps', 'Player Performance Score', 'percent', 'higher-better', 65, 50, 0, 'soft'],
      ['team.sideout', 'Sideout %', 'percent', 'higher-better', 65, 50, 0, 'standard'],
      ['team.breakpoint', 'Breakpoint %', 'percent', 'higher-better', 35, 25, 0, 'standard'],
      ['team.ra', 'Reception-attack %', 'percent', 'higher-better', 55, 45, 0, 'standard'],
      ['attack.blocked_pct', 'Blocked %', 'percent', 'lower-better', 8, 15, 0, 'standard'],
      ['serve.neg_pct', 'Serve negative %', 'percent', 'lower-better', 15, 30, 0, 'standard'],
      ['serve.penalty_pct', 'Serve penalty %', 'percent', 'lower-better', 10, 20, 0, 'standard'],
      ['serve.pos_pct', 'Serve positive %', 'percent', 'higher-better', 30, 15, 0, 'standard'],
      ['reception.penalty_pct', 'Reception penalty %', 'percent', 'lower-better', 8, 15, 0, 'standard'],
      ['reception.neg_pct', 'Reception negative %', 'percent', 'lower-better', 15, 30, 0, 'standard'],
      ['reception.exc_pct', 'Reception excellent %', 'percent', 'higher-better', 40, 25, 0, 'standard'],
    ]);
  });

  it.each([
    ['an efficiency', 'attack.eff', { min: -1, max: 1 }],
    ['a fraction rate', 'serve.err_pct', { min: 0, max: 1 }],
    ['a percent metric', 'team.sideout', { min: 0, max: 100 }],
  ] as const)('bounds of %s', (_case, id, bounds) => {
    expect(metricBounds(id)).toEqual(bounds);
  });

  it.each([
    ['attack.eff', true],
    ['attack.unknown', false],
    ['', false],
    [42, false],
    [null, false],
  ])('recognises %s as a metric id: %s', (value, known) => {
    expect(isMetricId(value)).toBe(known);
  });

  it('finds an entry by id', () => {
    expect(defaultMetric('team.ra').label).toBe('Reception-attack %');
  });
});

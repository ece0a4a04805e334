import { describe, expect, it } from 'vitest';
import {
  attackEfficiency,
  attackEfficiencyPercent,
  efficiencyMetricFor,
  matchesSkillFilter,
  percent,
  ratio,
  serveEfficiency,
  simpleEfficiency,
  SKILL_FILTERS,
  SKILL_KEYS,
  SKILL_LABELS,
  SKILL_SHORT_CODES,
} from './formulas';

describe('skill formulas', () => {
  it.each([
    ['ratio', () => ratio(3, 12), 0.25],
    ['percent', () => percent(3, 12), 25],
    ['attack efficiency', () => attackEfficiency({ kills: 10, errors: 2, blocked: 3, total: 25 }), 0.2],
    ['attack efficiency percent', () => attackEfficiencyPercent({ kills: 10, errors: 2, blocked: 3, total: 25 }), 20],
    ['a negative attack efficiency', () => attackEfficiency({ kills: 1, errors: 3, blocked: 2, total: 8 }), -0.5],
    ['serve efficiency', () => serveEfficiency({ aces: 2, positives: 6, errors: 3, total: 20 }), 0.25],
    ['simple efficiency', () => simpleEfficiency({ positives: 9, errors: 1, total: 16 }), 0.5],
  ])('%s', (_case, compute, expected) => {
    expect(compute()).toBeCloseTo(expected, 10);
  });

  it.each([
    ['ratio', () => ratio(0, 0)],
    ['ratio with a part', () => ratio(4, 0)],
    ['percent', () => percent(2, 0)],
    ['attack efficiency', () => attackEfficiency({ kills: 0, errors: 0, blocked: 0, total: 0 })],
    ['attack efficiency percent', () => attackEfficiencyPercent({ kills: 1, errors: 0, blocked: 0, total: 0 })],
    ['serve efficiency', () => serveEfficiency({ aces: 0, positives: 0, errors: 0, total: 0 })],
    ['simple efficiency', () => simpleEfficiency({ positives: 0, errors: 0, total: 0 })],
  ])('%s of an empty sample is 0', (_case, compute) => {
    expect(compute()).toBe(0);
  });
});

describe('skills', () => {
  it('have labels and short codes', () => {
    expect(SKILL_KEYS.map((key) => [key, SKILL_LABELS[key], SKILL_SHORT_CODES[key]])).toEqual([
      ['serve', 'Serve', 'SRV'],
      ['reception', 'Reception', 'REC'],
      ['attack', 'Attack', 'ATK'],
      ['attack_ra', 'Reception Att.', 'RA'],
      ['attack_ta', 'Transition Att.', 'TA'],
      ['block', 'Block', 'BLK'],
      ['set', 'Set', 'SET'],
    ]);
    expect(SKILL_FILTERS).toEqual(['All', 'serve', 'reception', 'attack', 'block', 'set']);
  });

  it.each([
    ['All', 'attack_ta', true],
    ['All', 'dig', true],
    ['attack', 'attack', true],
    ['attack', 'attack_ra', true],
    ['attack', 'attack_ta', true],
    ['attack', 'block', false],
    ['serve', 'serve', true],
    ['serve', 'reception', false],
    ['block', 'attack', false],
  ] as const)('filter %s shows a %s row: %s', (filter, skill, shown) => {
    expect(matchesSkillFilter(filter, skill)).toBe(shown);
  });

  it.each([
    ['serve', 'serve.eff'],
    ['reception', 'reception.eff'],
    ['attack', 'attack.eff'],
    ['attack_ra', 'attack.eff'],
    ['attack_ta', 'attack.eff'],
    ['block', 'block.eff'],
    ['set', 'set.eff'],
    ['freeball', 'attack.eff'],
  ])('efficiency of %s is judged by %s', (skill, metric) => {
    expect(efficiencyMetricFor(skill)).toBe(metric);
  });
});

import { beforeEach, describe, expect, it } from 'vitest';
import {
  bestOfTwo,
  comparisonColour,
  COLOUR_RULES,
  efficiencyBarFill,
  efficiencyColour,
  fractionBarFill,
  isReliabilityTone,
  isSmallSample,
  signTone,
  tableCellColour,
  tableColumnMetric,
} from './colourRules';
import { METRIC_COLOURS } from './judge';
import { useThresholdPrefs } from './thresholdStore';

const { green, amber, red, text, muted } = METRIC_COLOURS;

beforeEach(() => useThresholdPrefs.setState({ overrides: {}, revision: 0 }));

describe('colour rules', () => {
  it('name the metric behind each kind of value', () => {
    expect(COLOUR_RULES).toEqual({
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
    });
  });

  it.each([
    ['attack_ra', 0.42, green],
    ['serve', 0.2, amber],
    ['reception', 0.3, red],
    ['unknown', 0.35, amber],
  ])('efficiency of %s at %s', (skill, value, expected) => {
    expect(efficiencyColour(skill, value)).toBe(expected);
  });
});

describe('skill table columns', () => {
  it.each([
    ['serve', 'efficiency', 'serve.eff'],
    ['attack_ta', 'efficiency', 'attack.eff'],
    ['serve', 'positive_pct', 'serve.pos_pct'],
    ['attack', 'kill_pct', 'attack.kill_pct'],
    ['attack_ra', 'positive_pct', 'attack.kill_pct'],
    ['block', 'positive_pct', 'block.positive_pct'],
    ['set', 'kill_pct', 'set.positive_pct'],
    ['reception', 'positive_pct', 'reception.positive_pct'],
    ['dig', 'positive_pct', 'reception.positive_pct'],
    ['block', 'ace_pct', 'serve.ace_pct'],
    ['serve', 'error_pct', 'serve.err_pct'],
    ['attack_ta', 'error_pct', 'attack.err_pct'],
    ['block', 'error_pct', 'block.err_pct'],
    ['set', 'error_pct', 'set.err_pct'],
    ['dig', 'error_pct', 'reception.err_pct'],
    ['serve', 'total', null],
  ])('%s / %s is judged by %s', (skill, column, metric) => {
    expect(tableColumnMetric(skill, column)).toBe(metric);
  });

  it.each([
    ['no value', 'attack', 'efficiency', null, muted],
    ['an undefined value', 'attack', 'kill_pct', undefined, muted],
    ['a good efficiency', 'attack', 'efficiency', 0.5, green],
    ['a serve positive rate as a fraction', 'serve', 'positive_pct', 0.31, green],
    ['a high error rate', 'set', 'error_pct', 0.3, red],
    ['a plain column at zero', 'attack', 'total', 0, text],
    ['a plain column below zero', 'attack', 'delta', -1, red],
  ])('%s', (_case, skill, column, value, expected) => {
    expect(tableCellColour(skill, column, value)).toBe(expected);
  });
});

describe('shared tones', () => {
  it.each([
    [5, 3, undefined, green],
    [3, 5, undefined, red],
    [4, 4, undefined, text],
    [4, 4, muted, muted],
  ])('comparison of %s against %s', (a, b, neutral, expected) => {
    expect(comparisonColour(a, b, neutral)).toBe(expected);
  });

  it.each([
    [0.1, 0, 'positive'],
    [-0.1, 0, 'negative'],
    [0, 0, 'neutral'],
    [0.04, 0.05, 'neutral'],
    [-0.05, 0.05, 'neutral'],
    [-0.06, 0.05, 'negative'],
  ] as const)('sign tone of %s with tolerance %s is %s', (value, tolerance, tone) => {
    expect(signTone(value, tolerance)).toBe(tone);
  });

  it.each([
    [0.4, 0.3, 'higher-better', 'first'],
    [0.3, 0.4, 'higher-better', 'second'],
    [0.1, 0.2, 'lower-better', 'first'],
    [0.2, 0.1, 'lower-better', 'second'],
    [0.2, 0.2, 'higher-better', null],
  ] as const)('best of %s and %s (%s) is %s', (first, second, direction, best) => {
    expect(bestOfTwo(first, second, direction)).toBe(best);
  });

  it.each([
    ['a rate', fractionBarFill, 0.456, 45.6],
    ['a rate above 1', fractionBarFill, 1.2, 100],
    ['a negative rate', fractionBarFill, -0.1, 0],
    ['an efficiency of −1', efficiencyBarFill, -1, 0],
    ['an efficiency of 0', efficiencyBarFill, 0, 50],
    ['an efficiency of 0.5', efficiencyBarFill, 0.5, 75],
    ['an efficiency below −1', efficiencyBarFill, -1.5, 0],
  ])('bar fill of %s', (_case, fill, value, expected) => {
    expect(fill(value)).toBeCloseTo(expected, 10);
  });

  it.each([
    [19, true],
    [20, false],
    [0, true],
  ])('a total of %s is a small sample: %s', (total, small) => {
    expect(isSmallSample(total)).toBe(small);
  });

  it.each([
    ['high', true],
    ['med', true],
    ['low', true],
    ['medium', false],
  ])('%s is a reliability tone: %s', (tone, known) => {
    expect(isReliabilityTone(tone)).toBe(known);
  });
});

import { describe, expect, it } from 'vitest';
import {
  formatCountWithShare,
  formatFraction,
  formatPercentValue,
  formatSignedInteger,
  formatSignedPercent,
  tableValue,
} from './formats';

describe('value formats', () => {
  it.each([
    ['a fraction', () => formatFraction(0.4567), '45.7%'],
    ['a whole fraction', () => formatFraction(1), '100.0%'],
    ['a negative efficiency', () => formatFraction(-0.125), '-12.5%'],
    ['an absent fraction', () => formatFraction(null), '—'],
    ['an undefined fraction', () => formatFraction(undefined), '—'],
    ['a fraction that is not a number', () => formatFraction(Number.NaN), '—'],
    ['a signed percent above zero', () => formatSignedPercent(0.052), '+5.2%'],
    ['a signed percent at zero', () => formatSignedPercent(0), '+0.0%'],
    ['a signed percent that rounds to zero from below', () => formatSignedPercent(-0.0001), '+0.0%'],
    ['a signed percent below zero', () => formatSignedPercent(-0.031), '-3.1%'],
    ['a signed integer above zero', () => formatSignedInteger(3), '+3'],
    ['a signed integer at zero', () => formatSignedInteger(0), '0'],
    ['a signed integer below zero', () => formatSignedInteger(-2), '-2'],
    ['a count with its share', () => formatCountWithShare(17, 20), '17/20 (85.0%)'],
    ['a count of a third', () => formatCountWithShare(57, 99), '57/99 (57.6%)'],
    ['a count without a total', () => formatCountWithShare(4, 0), '4'],
    ['a percent-scale value', () => formatPercentValue(64.25), '64.3%'],
    ['a whole percent-scale value', () => formatPercentValue(50), '50.0%'],
  ])('%s', (_case, format, expected) => {
    expect(format()).toBe(expected);
  });
});

describe('a table value column', () => {
  it.each([
    ['the efficiency for the efficiency metric', { efficiency: 0.31, metric_value: 0.5 }, 'efficiency', 0.31],
    ['the metric value when the efficiency is missing', { efficiency: null, metric_value: 0.5 }, 'efficiency', 0.5],
    ['the metric value for another metric', { efficiency: 0.31, metric_value: 0.5 }, 'kill_pct', 0.5],
    ['nothing when the row has neither', {}, 'efficiency', null],
  ])('shows %s', (_case, row, metric, expected) => {
    expect(tableValue(row, metric)).toBe(expected);
  });
});

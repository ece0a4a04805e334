import { describe, expect, it } from 'vitest';
import { ordinalSuffix, serveSequenceChip, serveTier } from './serveTier';

describe('serve sequence tiers', () => {
  it.each([
    [1, '1st', 'First serve'],
    [2, '2nd', 'Second serve'],
    [3, '3rd', 'Third serve'],
    [4, '4th+', 'Fourth serve or later'],
    [9, '4th+', 'Fourth serve or later'],
    [0, '1st', 'First serve'],
    [-3, '1st', 'First serve'],
    [Number.NaN, '1st', 'First serve'],
    [Number.POSITIVE_INFINITY, '1st', 'First serve'],
    [undefined, '1st', 'First serve'],
    [2.7, '2nd', 'Second serve'],
  ])('position %j is tier %j', (position, code, label) => {
    expect(serveTier(position)).toMatchObject({ code, label });
  });

  it('explain each tier', () => {
    expect([1, 2, 3, 4].map((n) => serveTier(n).explanation)).toEqual([
      'Opening serve of this streak. Least pressure — gold.',
      'Held serve once. Orange fill — a step up from 1st, not the same gold.',
      'Streak is on. Light green — more important than 2nd.',
      'Rare. Highest pressure — full green.',
    ]);
  });

  it.each([
    [1, 'st'],
    [2, 'nd'],
    [3, 'rd'],
    [4, 'th'],
    [11, 'th'],
    [12, 'th'],
    [13, 'th'],
    [21, 'st'],
    [22, 'nd'],
    [101, 'st'],
    [111, 'th'],
    [112, 'th'],
  ])('%j takes %j', (n, suffix) => {
    expect(ordinalSuffix(n)).toBe(suffix);
  });

  it.each([
    [1, '1st'],
    [11, '11th'],
    [21, '21st'],
    [0, '1st'],
    [-3, '1st'],
  ])('the chip for position %j reads %j', (position, chip) => {
    expect(serveSequenceChip(position)).toBe(chip);
  });
});

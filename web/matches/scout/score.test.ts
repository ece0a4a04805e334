import { describe, expect, it } from 'vitest';
import { leadingSide, parseScore, scoreDifference } from './score';

describe('point scores', () => {
  it.each([
    ['12:10', '12', '10'],
    ['A12:10', '12', '10'],
    ['*12:10', '12', '10'],
    ['a*12:10', '12', '10'],
    [':7', '0', '7'],
    ['7:', '7', '0'],
    ['12', '0', '0'],
    ['', '0', '0'],
    [null, '0', '0'],
  ])('%j reads %j–%j', (point, home, away) => {
    expect(parseScore(point)).toEqual({ home, away });
  });

  it.each([
    [{ home: '12', away: '10' }, 2, 'home'],
    [{ home: '9', away: '10' }, -1, 'away'],
    [{ home: '25', away: '25' }, 0, null],
    // As text "9" would sort after "10".
    [{ home: '9', away: '10' }, -1, 'away'],
  ])('%j compares as numbers', (score, difference, leader) => {
    expect(scoreDifference(score)).toBe(difference);
    expect(leadingSide(score)).toBe(leader);
  });
});

import { describe, expect, it } from 'vitest';
import { coverageText, editionLine } from './analyticsViews';

describe('analytics frame texts', () => {
  it.each([
    [{ matches_attributed: 12, matches_total: 30 }, '12 of 30 matches have verified scout data'],
    [{ matches_attributed: 0, matches_total: 30 }, '0 of 30 matches have verified scout data'],
    [{ matches_attributed: 0, matches_total: 0 }, null],
    [undefined, null],
  ])('coverage of %j', (quality, text) => {
    expect(coverageText(quality)).toBe(text);
  });

  it.each([
    ['Lega Femminile', '2023-2024', 'Lega Femminile · 2023-2024'],
    [null, '2023-2024', '2023-2024'],
    ['Lega Femminile', undefined, 'Lega Femminile'],
    [' ', '', ''],
  ])('names the edition %s %s', (league, year, line) => {
    expect(editionLine(league, year)).toBe(line);
  });
});

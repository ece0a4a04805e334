import { describe, expect, it } from 'vitest';
import { compareEditions, defaultEdition, editionYearNumber, sortEditions } from './editionOrder';

describe('edition year number', () => {
  it.each([
    ['2025-2026', 2025],
    ['2024/25', 2024],
    ['Season 2023', 2023],
    ['25/26', null],
    ['Spring', null],
    ['', null],
    [undefined, null],
  ])('of %j is %j', (label, year) => {
    expect(editionYearNumber(label)).toBe(year);
  });
});

describe('edition order', () => {
  const years = (labels: string[]) => sortEditions(labels.map((edition_year) => ({ edition_year }))).map((e) => e.edition_year);

  it('puts numbered editions first, highest first', () => {
    expect(years(['Spring', '2023-2024', '2025-2026', 'Autumn', '2024/25'])).toEqual([
      '2025-2026',
      '2024/25',
      '2023-2024',
      'Spring',
      'Autumn',
    ]);
  });

  it('breaks equal numbers by the whole label, descending', () => {
    expect(years(['2025 Winter', '2025', '2025 Summer'])).toEqual(['2025 Winter', '2025 Summer', '2025']);
  });

  it('treats two editions without a year as equal', () => {
    expect(compareEditions({ edition_year: '' }, { edition_year: '' })).toBe(0);
  });
});

describe('default edition', () => {
  it('is the newest accessible edition', () => {
    const editions = [
      { id: 'old', edition_year: '2023-2024', accessible: true },
      { id: 'locked', edition_year: '2025-2026', accessible: false },
      { id: 'open', edition_year: '2024-2025' },
    ];
    expect(defaultEdition(editions)?.id).toBe('open');
  });

  it('is the newest of all when none is accessible', () => {
    const editions = [
      { id: 'a', edition_year: '2023', accessible: false },
      { id: 'b', edition_year: '2024', accessible: false },
    ];
    expect(defaultEdition(editions)?.id).toBe('b');
  });

  it('is missing for a league without editions', () => {
    expect(defaultEdition([])).toBeUndefined();
  });
});

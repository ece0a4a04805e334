import { describe, expect, it } from 'vitest';
import {
  datesDisagree,
  formatDate,
  formatDateLine,
  formatRelativeTime,
  formatSetDuration,
  formatSetPartials,
  isValidScoutFileDate,
  matchTitle,
  matchTitleDashed,
  scoutFileLabel,
} from './labels';
import type { ScorePair } from '../scout/types';

const fixture = { is_private: false, home_team_name: 'Perugia', away_team_name: 'Modena', opponent_name: null };

describe('match titles', () => {
  it.each([
    [fixture, 'Perugia vs Modena', 'Perugia – Modena'],
    [{ ...fixture, is_private: true, opponent_name: 'Local Club' }, 'Private Match vs Local Club', 'Private Match – Local Club'],
    [{ ...fixture, is_private: true, opponent_name: '' }, 'Private Match', 'Private Match'],
    [{ ...fixture, is_private: true, opponent_name: null }, 'Private Match', 'Private Match'],
  ])('%j', (match, title, dashed) => {
    expect(matchTitle(match)).toBe(title);
    expect(matchTitleDashed(match)).toBe(dashed);
  });
});

describe('scout file labels', () => {
  it.each([
    [{ scout_home_name: ' Perugia ', scout_away_name: 'Modena  ' }, 'Perugia vs Modena'],
    [{ scout_home_name: 'Perugia', scout_away_name: '  ' }, 'Perugia vs —'],
    [{ scout_home_name: null, scout_away_name: 'Modena' }, '— vs Modena'],
    [{ scout_home_name: ' ', scout_away_name: null }, null],
    [{}, null],
  ])('%j gives %j', (file, label) => {
    expect(scoutFileLabel(file)).toBe(label);
  });
});

describe('date formatting', () => {
  it.each([
    ['2025-03-07T18:05:09Z', 'DD MMM YYYY HH:mm:ss', '07 Mar 2025 18:05:09'],
    ['2025-03-07T18:05:09Z', 'YYYY-MM-DD', '2025-03-07'],
    // Formatting happens in UTC whatever the offset written in the value.
    ['2025-12-31T23:30:00-02:00', 'DD MMM YYYY HH:mm', '01 Jan 2026 01:30'],
    // A month name holds no later token: "May" must not become "05ay" or the like.
    ['2025-05-02T00:00:00Z', 'MMM MM', 'May 05'],
    ['2025-03-07 18:05:09', 'HH:mm', '18:05'],
    ['not a date', 'DD MMM YYYY', 'Invalid date'],
    ['', 'DD MMM YYYY', 'Invalid date'],
    [null, 'DD MMM YYYY', 'Invalid date'],
  ])('%j with %j gives %j', (value, pattern, text) => {
    expect(formatDate(value, pattern)).toBe(text);
  });
});

describe('date lines', () => {
  const created = '2024-11-02T09:15:00Z';
  it.each([
    [{ date: '2025-03-07T18:30:00Z', created_at: created }, '|', '07 Mar 2025 | 18:30'],
    [{ date: '2025-03-07T18:30:00Z', created_at: created }, '·', '07 Mar 2025 · 18:30'],
    [{ date: '2025-03-07T00:00:00Z', created_at: created }, '|', '07 Mar 2025 | TBD'],
    [{ date: '2025-03-07T00:00:00.000Z', created_at: created }, '·', '07 Mar 2025 · TBD'],
    [{ date: null, created_at: created }, '|', '02 Nov 2024 | 09:15'],
    [{ created_at: created }, '·', '02 Nov 2024 · 09:15'],
    [{ date: 'soon', created_at: created }, '|', 'Invalid date'],
  ] as const)('%j with %j', (match, separator, line) => {
    expect(formatDateLine(match, separator)).toBe(line);
  });
});

describe('relative time', () => {
  const now = Date.parse('2025-06-15T12:00:00Z');
  it.each([
    ['2025-06-15T11:59:30Z', 'just now'],
    ['2025-06-15T12:00:10Z', 'just now'],
    ['2025-06-15T11:59:00Z', '1m ago'],
    ['2025-06-15T11:00:01Z', '59m ago'],
    ['2025-06-15T11:00:00Z', '1h ago'],
    ['2025-06-14T12:00:01Z', '23h ago'],
    ['2025-06-14T12:00:00Z', '1d ago'],
    ['2025-06-08T12:00:01Z', '6d ago'],
    ['2025-06-08T12:00:00Z', '08 Jun 2025'],
    // Written without a zone: the back end's clock, read as UTC.
    ['2025-06-15 09:00:00', '3h ago'],
  ])('%j is %j', (value, text) => {
    expect(formatRelativeTime(value, now)).toBe(text);
  });
});

describe('scout file dates', () => {
  it.each([
    ['2025-03-07', true],
    ['1970-01-01T00:00:00Z', true],
    ['1969-12-31T23:59:59Z', false],
    ['0001-01-01', false],
    ['garbage', false],
    [null, false],
  ])('%j is valid: %j', (value, valid) => {
    expect(isValidScoutFileDate(value)).toBe(valid);
  });

  it.each([
    ['2025-03-07T18:00:00Z', '2025-03-10T18:00:00Z', false],
    ['2025-03-07T18:00:00Z', '2025-03-10T18:00:01Z', true],
    ['2025-03-12T00:00:00Z', '2025-03-07T18:00:00Z', true],
    ['garbage', '2025-03-07T18:00:00Z', false],
    ['2025-03-07T18:00:00Z', null, false],
  ])('%j and fixture %j disagree: %j', (file, fixtureDate, disagree) => {
    expect(datesDisagree(file, fixtureDate)).toBe(disagree);
  });
});

describe('set details', () => {
  it.each([
    [[[8, 5], [16, 14], [21, 19]] as ScorePair[], '8-5 → 16-14 → 21-19'],
    [[[8, 5], [16, 14]] as ScorePair[], '8-5 → 16-14'],
    [[[8, 5]] as ScorePair[], null],
    [[], null],
    [undefined, null],
  ])('partials %j print %j', (partials, text) => {
    expect(formatSetPartials(partials)).toBe(text);
  });

  it.each([
    [27, '27 min'],
    [0, null],
    [-3, null],
    [null, null],
  ])('a duration of %j prints %j', (minutes, text) => {
    expect(formatSetDuration(minutes)).toBe(text);
  });
});

import { describe, expect, it } from 'vitest';
import { formatSignedPercent } from '../metrics/formats';
import type { ScoutSummary, TeamStatistics } from '../scout/types';
import { PANEL_MATCH } from '../../test/analysisPanelHarness';
import { EMPTY_SKILL_RECORD } from './statsColumns';
import {
  displayedScoutFile,
  efficiencyRows,
  fileDateText,
  keyRateRows,
  mergedMatch,
  overviewTeamNames,
  requestedScoutId,
  scoutFileRows,
  setChips,
  setDetailLine,
  setsWonText,
  setWinner,
  sideFigures,
} from './overviewRows';

const SUMMARY: ScoutSummary = {
  set_score: [3, 1],
  sets: [
    { set_number: 2, score: [23, 25], partials: [[8, 6], [16, 14]], duration_minutes: 31 },
    { set_number: 1, score: [25, 20], partials: [[8, 5]], duration_minutes: 0 },
    { set_number: 3, score: null },
  ],
};

const team = (skills: TeamStatistics['skills'], rates: [number, number] = [0, 0]): TeamStatistics => ({
  team_name: '',
  sideout_rate: rates[0],
  breakpoint_rate: rates[1],
  skills,
});

describe('set chips and sets won', () => {
  it('lists a chip per scored set in play order', () => {
    expect(setChips(SUMMARY)).toEqual(['25:20', '23:25']);
    expect(setChips(null)).toEqual([]);
  });

  it.each([
    ['sets won by both', [3, 1], '3 – 1'],
    ['a side still at 0', [0, 2], '0 – 2'],
    ['nothing won yet', [0, 0], null],
    ['no score', null, null],
  ] as const)('prints the sets won: %s', (_case, setScore, text) => {
    expect(setsWonText({ set_score: setScore ? [setScore[0], setScore[1]] : null })).toBe(text);
  });

  it('gives each side its points per set and sets won, a dash when unknown', () => {
    expect(sideFigures(SUMMARY, 'home')).toEqual({ points: [25, 23], setsWon: '3' });
    expect(sideFigures(SUMMARY, 'away')).toEqual({ points: [20, 25], setsWon: '1' });
    expect(sideFigures({ sets: SUMMARY.sets }, 'home').setsWon).toBe('–');
    expect(sideFigures(undefined, 'away')).toEqual({ points: [], setsWon: '–' });
  });

  it.each([
    ['home ahead', [25, 20], 'home'],
    ['away ahead', [23, 25], 'away'],
    ['level', [10, 10], null],
    ['no score', null, null],
  ] as const)('finds the set winner: %s', (_case, score, winner) => {
    expect(setWinner({ score: score ? [score[0], score[1]] : null })).toBe(winner);
  });

  it.each([
    ['partials and duration', SUMMARY.sets![0]!, '8-6 → 16-14 · 31 min'],
    ['a single partial and no duration', SUMMARY.sets![1]!, null],
    ['duration only', { duration_minutes: 24 }, '24 min'],
  ])('writes the set detail line: %s', (_case, set, line) => {
    expect(setDetailLine(set)).toBe(line);
  });
});

describe('the file date', () => {
  it.each([
    ['the same day', '2025-03-01T18:00:00Z', '2025-03-01T20:00:00Z', '01 Mar 2025'],
    ['exactly three days apart', '2025-03-01T00:00:00Z', '2025-03-04T00:00:00Z', '01 Mar 2025'],
    ['more than three days apart', '2025-03-01T00:00:00Z', '2025-03-04T00:00:01Z', '01 Mar 2025 (fixture: 04 Mar 2025)'],
    ['a fixture without a date', '2025-03-01', null, '01 Mar 2025'],
    ['a zero date of the scouting software', '1899-12-30T00:00:00Z', '2025-03-04T00:00:00Z', null],
    ['an unreadable date', 'soon', '2025-03-04T00:00:00Z', null],
    ['no date', null, '2025-03-04T00:00:00Z', null],
  ])('%s', (_case, fileDate, fixtureDate, text) => {
    expect(fileDateText(fileDate, fixtureDate)).toBe(text);
  });
});

describe('efficiency and key rate rows', () => {
  const home = team({ service: { ...EMPTY_SKILL_RECORD, efficiency: 12.5 }, attack: { ...EMPTY_SKILL_RECORD, efficiency: -4 } }, [61.25, 30]);
  const away = team({ reception: { ...EMPTY_SKILL_RECORD, efficiency: 40 } }, [55, 28.04]);

  it('reads the serve from the service record and divides percents into fractions', () => {
    const rows = efficiencyRows(home, away);
    expect(rows.map((row) => [row.label, row.metric, row.home, row.away])).toEqual([
      ['Serve', 'serve.eff', 0.125, 0],
      ['Reception', 'reception.eff', 0, 0.4],
      ['Attack', 'attack.eff', -0.04, 0],
      ['Block', 'block.eff', 0, 0],
      ['Set', 'set.eff', 0, 0],
    ]);
  });

  it.each([
    [12.5, '+12.5%'],
    [-4, '-4.0%'],
    [0, '+0.0%'],
    [-0.01, '+0.0%'],
  ])('prints efficiency %d as a signed percent', (percent, text) => {
    const [row] = efficiencyRows(team({ service: { ...EMPTY_SKILL_RECORD, efficiency: percent } }), team({}), ['serve']);
    expect(formatSignedPercent(row!.home)).toBe(text);
  });

  it('compares side-out and break-point rates by their team metrics', () => {
    expect(keyRateRows(home, away)).toEqual([
      { label: 'Sideout', metric: 'team.sideout', home: 61.25, away: 55 },
      { label: 'Breakpoint', metric: 'team.breakpoint', home: 30, away: 28.04 },
    ]);
  });
});

describe('the displayed scout file and names', () => {
  it.each([
    ['the chosen file', 's2', 's2', 's2'],
    ['the primary when nothing is chosen', null, 's1', null],
    ['the primary chosen by id', 's1', 's1', null],
    ['the primary when the choice left the match', 'gone', 's1', null],
  ])('shows %s', (_case, chosen, shown, requested) => {
    const file = displayedScoutFile(PANEL_MATCH, chosen);
    expect(file?.id).toBe(shown);
    expect(requestedScoutId(file)).toBe(requested);
  });

  it('names the teams as the file writes them, else by the header rule', () => {
    const [primary, second] = PANEL_MATCH.scouts!;
    expect(overviewTeamNames(PANEL_MATCH, second, null, null)).toEqual({ home: 'Blu Team', away: 'Verde' });
    expect(overviewTeamNames(PANEL_MATCH, { ...second!, scout_away_name: '  ' }, { away_team: 'Blu (scout)' }, null)).toEqual({
      home: 'Blu Team',
      away: 'Blu (scout)',
    });
    expect(overviewTeamNames(PANEL_MATCH, primary, null, null)).toEqual({ home: 'Rosso Volley', away: 'Blu Team' });
  });

  it('merges the list item under the fetched detail, ignoring another match', () => {
    const item = { ...PANEL_MATCH, round: 'Round 3', scouts: undefined };
    const detail = { ...PANEL_MATCH, round: undefined, location: 'Arena' };
    expect(mergedMatch('m1', item, undefined)).toBe(item);
    expect(mergedMatch('m1', item, detail)).toMatchObject({ location: 'Arena', scouts: PANEL_MATCH.scouts });
    expect(mergedMatch('m2', item, undefined)).toBeUndefined();
    expect(mergedMatch('m1', 'not a match', detail)).toBe(detail);
  });
});

describe('the scout file card rows', () => {
  it('lists what the file and its header say, with the fixture date when they disagree', () => {
    const match = { ...PANEL_MATCH, date: '2025-03-10T19:30:00Z' };
    const file = { ...PANEL_MATCH.scouts![1]!, parsed_at: '2025-03-11T08:05:00Z', scouted_by: 'Anna' };
    const preview = { competition: 'Serie A', venue: ' ', referees: 'Rossi, Bianchi', match_date: '2025-03-01' };
    expect(scoutFileRows(match, file, preview)).toEqual([
      { label: 'Scheduled', value: 'Rosso Volley vs Blu Team' },
      { label: 'File says', value: 'Blu Team vs Verde' },
      { label: 'Competition', value: 'Serie A' },
      { label: 'Referees', value: 'Rossi, Bianchi' },
      { label: 'File date', value: '01 Mar 2025 (fixture: 10 Mar 2025)' },
      { label: 'Parsed', value: '11 Mar 2025 · 08:05' },
      { label: 'Scouted by', value: 'Anna' },
    ]);
  });

  it('keeps only the scheduled title when nothing else is known', () => {
    expect(scoutFileRows(PANEL_MATCH, undefined, undefined)).toEqual([{ label: 'Scheduled', value: 'Rosso Volley vs Blu Team' }]);
  });
});


import { describe, expect, it } from 'vitest';
import {
  afterTeamsChange,
  comparedRows,
  NO_MATCHING_SETS,
  rotationsEmptyText,
  SET_ONE_HINT,
  setsAnalyzedText,
  type RotationsChoice,
  type RotationsFilters,
} from './rotationsRules';
import type { StartingLineupRecord } from './teamRecords';

describe('empty rotations hint', () => {
  const none: RotationsFilters = { setNumber: 0, lastNMatches: null, outcome: null };
  it.each<[string, RotationsFilters, string | undefined]>([
    ['previous-set filter with Set 1', { ...none, setNumber: 1, outcome: { key: 'prev_set_won', value: true } }, SET_ONE_HINT],
    ['previous-set filter after a loss with Set 1', { ...none, setNumber: 1, outcome: { key: 'prev_set_won', value: false } }, SET_ONE_HINT],
    ['previous-set filter with Set 2', { ...none, setNumber: 2, outcome: { key: 'prev_set_won', value: true } }, NO_MATCHING_SETS],
    ['this-set filter with Set 1', { ...none, setNumber: 1, outcome: { key: 'won_set', value: true } }, NO_MATCHING_SETS],
    ['only a set', { ...none, setNumber: 4 }, NO_MATCHING_SETS],
    ['only the last five matches', { ...none, lastNMatches: 5 }, NO_MATCHING_SETS],
    ['no filter', none, undefined],
  ])('%s', (_case, filters, text) => {
    expect(rotationsEmptyText(filters)).toBe(text);
  });

  it.each([
    [0, '0 sets analyzed'],
    [1, '1 set analyzed'],
    [12, '12 sets analyzed'],
  ])('counts %i sets', (count, text) => {
    expect(setsAnalyzedText(count)).toBe(text);
  });
});

describe('rotations choice on a change of teams', () => {
  const one: RotationsChoice = { teamIds: ['ta'], setter: '#7', outcome: { key: 'won_set', value: true } };
  it.each<[string, string[], Omit<RotationsChoice, 'teamIds'>]>([
    ['another team resets the setter and keeps the outcome', ['tb'], { setter: 'all', outcome: one.outcome }],
    ['a second team keeps the setter of the first and drops the outcome', ['ta', 'tb'], { setter: '#7', outcome: null }],
    ['clearing resets the setter', [], { setter: 'all', outcome: one.outcome }],
  ])('%s', (_case, teamIds, expected) => {
    expect(afterTeamsChange(one, teamIds)).toEqual({ teamIds, ...expected });
  });
});

describe('two teams compared', () => {
  const bucket = (key: string, count: number, pct: number) => ({ key, count, pct, player_name: null });
  const setter = (key: string, count: number, pct: number, player_name: string) => ({ key, count, pct, player_name, by_zone: [], by_row: [] });
  const first: StartingLineupRecord = {
    total_sets: 4,
    by_zone: [bucket('Z6', 1, 0.25), bucket('Z1', 3, 0.75)],
    by_row: [bucket('back', 4, 1)],
    by_setter: [setter('#7', 4, 1, 'Rossi')],
  };
  const second: StartingLineupRecord = {
    total_sets: 2,
    by_zone: [bucket('Z4', 2, 1)],
    by_row: [bucket('front', 2, 1)],
    by_setter: [setter('#7', 1, 0.5, 'Bianchi'), setter('#12', 1, 0.5, 'Verdi')],
  };

  it('line zones up in court-zone order with a dash side where a team has none', () => {
    expect(comparedRows('zone', first, second).map((row) => [row.label, row.sides.map((side) => side?.count ?? null)])).toEqual([
      ['Z1', [3, null]],
      ['Z4', [null, 2]],
      ['Z6', [1, null]],
    ]);
  });

  it('relabel the rows front first', () => {
    expect(comparedRows('row', first, second).map((row) => row.label)).toEqual(['Front row', 'Back row']);
  });

  it("give each team's setters rows of their own, even under the same jersey", () => {
    expect(comparedRows('setter', first, second).map((row) => [row.bucket.player_name, row.sides.map((side) => side?.count ?? null)])).toEqual([
      ['Rossi', [4, null]],
      ['Bianchi', [null, 1]],
      ['Verdi', [null, 1]],
    ]);
  });

  it('still list the side that has data when the other has none', () => {
    expect(comparedRows('zone', null, second).map((row) => row.sides)).toEqual([[null, second.by_zone[0]]]);
  });
});

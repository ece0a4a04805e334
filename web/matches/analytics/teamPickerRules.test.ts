import { describe, expect, it } from 'vitest';
import { clearEntryLabel, nextTeamChoice, pickableTeamsOf, teamNameOf, teamPickerLabel, teamsByName, type TeamPickerMode } from './teamPickerRules';

const teams = [
  { id: 'tz', name: 'Volley Zeta Trento' },
  { id: 'ta', name: 'Aurora Pallavolo Bergamo' },
  { id: 'tb', name: '  ' },
];

describe('team picker', () => {
  it.each<[string, TeamPickerMode, string[], string, string[]]>([
    ['one: picks a team', 'one', [], 'ta', ['ta']],
    ['one: another team replaces the chosen one', 'one', ['ta'], 'tz', ['tz']],
    ['one: the chosen team again clears it', 'one', ['ta'], 'ta', []],
    ['two: adds a second team', 'two', ['ta'], 'tz', ['ta', 'tz']],
    ['two: a chosen team toggles off', 'two', ['ta', 'tz'], 'ta', ['tz']],
    ['two: a third team replaces the older of two', 'two', ['ta', 'tz'], 'tq', ['tz', 'tq']],
  ])('%s', (_case, mode, current, picked, expected) => {
    expect(nextTeamChoice(mode, current, picked)).toEqual(expected);
  });

  it.each<[string, TeamPickerMode, string[], string | undefined, string]>([
    ['nothing chosen, one team', 'one', [], undefined, 'Pick Team'],
    ['nothing chosen, two teams', 'two', [], undefined, 'Pick Team(s)'],
    ["nothing chosen, the view's own label", 'one', [], 'All Teams', 'All Teams'],
    ['one chosen', 'one', ['ta'], undefined, 'Aurora Pallavolo Bergamo'],
    ['one of two chosen', 'two', ['tz'], 'Pick Teams', 'Volley Zeta Trento'],
    ['two chosen: first words', 'two', ['ta', 'tz'], undefined, 'Aurora · Volley'],
    ['an unknown id', 'one', ['0123456789abcdef'], undefined, '01234567'],
  ])('labels %s', (_case, mode, value, emptyLabel, expected) => {
    expect(teamPickerLabel(mode, value, teams, emptyLabel)).toBe(expected);
  });

  it('names a team without a name by its id, and lists teams by name', () => {
    expect(teamNameOf('tb', teams)).toBe('tb');
    expect(teamsByName(teams).map((team) => team.id)).toEqual(['ta', 'tb', 'tz']);
  });

  it('offers "Clear" with two teams and the empty label with one', () => {
    expect(clearEntryLabel('two', 'Pick Teams')).toBe('Clear');
    expect(clearEntryLabel('one')).toBe('Pick Team');
    expect(clearEntryLabel('one', 'All Teams')).toBe('All Teams');
  });

  it("offers only the edition's teams that have data", () => {
    expect(pickableTeamsOf(teams, ['tz', 'elsewhere']).map((team) => team.id)).toEqual(['tz']);
    expect(pickableTeamsOf(teams, [])).toEqual([]);
  });
});

import { describe, expect, it } from 'vitest';
import { teamNameAbbreviation, withAbbreviations } from './abbreviations';
import type { Match } from './types';

describe('team name abbreviations', () => {
  it.each([
    ['Volley Milano', 'Vol'],
    ['AB', 'AB'],
    ['Z', 'Z'],
    ['', 'N/A'],
    [null, 'N/A'],
    [undefined, 'N/A'],
  ])('%j gives %j', (name, abbreviation) => {
    expect(teamNameAbbreviation(name)).toBe(abbreviation);
  });

  it('are added to a match for both sides, keeping every other field', () => {
    const match = {
      id: 'm1',
      home_team_name: 'Trentino',
      away_team_name: '',
      json_status: 'missing',
      created_at: '2025-01-01T00:00:00Z',
      is_private: false,
    } as Match;
    expect(withAbbreviations(match)).toEqual({ ...match, _home_team_name_abbr: 'Tre', _away_team_name_abbr: 'N/A' });
  });
});

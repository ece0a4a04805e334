import { describe, expect, it } from 'vitest';
import type { Match } from '../catalogue/types';
import type { ScoutPreview, ScoutSummary } from '../scout/types';
import { headerTeamNames, teamNameOf } from './teamNames';

const MATCH: Match = {
  id: 'm1',
  home_team_id: 'th',
  away_team_id: 'ta',
  home_team_name: 'Aurora Volley',
  away_team_name: 'Dolomiti',
  created_at: '2025-01-01T00:00:00Z',
  json_status: 'available',
  is_private: false,
};
const WITHOUT_FILES: Match = { ...MATCH, scouts: [] };
const WITH_FILES: Match = { ...MATCH, scouts: [{ id: 's1', is_primary: true }] };

describe('the team names of the header', () => {
  it.each<[string, Match, ScoutSummary | null, ScoutPreview | null, { home: string; away: string } | null]>([
    [
      "the summary's team before all else",
      WITH_FILES,
      { home_team: 'Aurora S', away_team: 'Dolo S', home_team_name: 'Other', away_team_name: 'Other' },
      { home_team: 'Aurora P', away_team: 'Dolo P' },
      { home: 'Aurora S', away: 'Dolo S' },
    ],
    ["the preview's team next", WITH_FILES, { home_team_name: 'Aurora N' }, { home_team: 'Aurora P', away_team: 'Dolo P' }, { home: 'Aurora P', away: 'Dolo P' }],
    ["then the summary's team name", WITH_FILES, { home_team_name: 'Aurora N', away_team_name: '  ' }, null, { home: 'Aurora N', away: 'Dolomiti' }],
    ["the fixture's names without scout data", WITHOUT_FILES, null, null, { home: 'Aurora Volley', away: 'Dolomiti' }],
    ['Home and Away when nothing names the teams', { ...WITHOUT_FILES, home_team_name: '', away_team_name: '' }, null, null, { home: 'Home', away: 'Away' }],
    ['skeletons while a match with files waits for both', WITH_FILES, null, null, null],
    ['skeletons while counted files wait for both', { ...MATCH, scout_count: 2 }, null, null, null],
  ])('takes %s', (_case, match, summary, preview, names) => {
    expect(headerTeamNames(match, summary, preview)).toEqual(names);
  });
});

describe("one side's name", () => {
  it("is the fixture's while a match with files still waits for its scout names", () => {
    expect([teamNameOf('home', WITH_FILES, null, null), teamNameOf('away', WITH_FILES, null, undefined)]).toEqual(['Aurora Volley', 'Dolomiti']);
    expect(teamNameOf('away', WITH_FILES, { away_team: ' Dolo S ' }, null)).toBe('Dolo S');
  });
});

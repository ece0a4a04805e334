import { describe, expect, it } from 'vitest';
import { sideAbbreviations, type TeamNaming } from './sideAbbreviations';

const match = { _home_team_name_abbr: 'Ros', _away_team_name_abbr: 'Blu' };
const none = { _home_team_name_abbr: '', _away_team_name_abbr: '' };

describe('team abbreviations of a point header', () => {
  const cases: [string, TeamNaming | null, TeamNaming | null, typeof match, string, string][] = [
    ['the summary abbreviations first', { home_team_abbr: 'RSV', away_team_abbr: 'BLV' }, { home_team_abbr: 'XXX', away_team_abbr: 'YYY' }, match, 'RSV', 'BLV'],
    ['then the preview abbreviations', { home_team: 'Rosso' }, { home_team_abbr: 'PRV', away_team_abbr: 'PAV' }, match, 'PRV', 'PAV'],
    ['then the summary team names, three letters upper-cased', { home_team: 'rosso volley', away_team: 'Blu' }, { home_team_name: 'Other' }, match, 'ROS', 'BLU'],
    ['then the preview team names', { home_team_name: 'Summary Name' }, { home_team: 'preview home', away_team: 'pa' }, match, 'PRE', 'PA'],
    ['then the summary long names before the preview long names', { home_team_name: 'alpha' }, { away_team_name: 'omega' }, match, 'ALP', 'OME'],
    ['blank values are skipped', { home_team_abbr: '  ', home_team: ' ' }, null, match, 'Ros', 'Blu'],
    ['then the catalogue abbreviations', null, null, match, 'Ros', 'Blu'],
    ['else fixed stand-ins', null, null, none, 'HOM', 'AWY'],
  ];

  it.each(cases)('%s', (_case, summary, preview, decorated, home, away) => {
    expect(sideAbbreviations(decorated, summary, preview)).toEqual({ home, away });
  });
});

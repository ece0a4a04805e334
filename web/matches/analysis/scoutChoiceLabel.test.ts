import { describe, expect, it } from 'vitest';
import type { ScoutFile } from '../catalogue/types';
import { scoutChoiceLabel } from './scoutChoiceLabel';

const match = {
  home_team_id: 'th',
  away_team_id: 'ta',
  home_team_name: 'Rosso Volley',
  away_team_name: 'Blu Team',
  _home_team_name_abbr: 'Ros',
  _away_team_name_abbr: 'Blu',
};

const file = (fields: Partial<ScoutFile>): ScoutFile => ({ id: 'f', is_primary: false, ...fields });

describe('scout file choice labels', () => {
  it.each([
    ['declared abbreviations', file({ home_team_abbr: 'RSV', away_team_abbr: 'BLV', uploaded_by_team_id: 'th' }), [], 'RSV · BLV'],
    ['one abbreviation is not enough', file({ home_team_abbr: 'RSV', is_primary: true }), [], 'Primary'],
    ['no uploading team, primary', file({ is_primary: true }), [], 'Primary'],
    ['no uploading team, other', file({}), [], 'External'],
    ['uploaded by the home team', file({ uploaded_by_team_id: 'th' }), [], 'Ros'],
    ['uploaded by the away team', file({ uploaded_by_team_id: 'ta', is_primary: true }), [], 'Blu'],
    ['uploaded by a team that does not play', file({ uploaded_by_team_id: 'tx' }), [], 'External'],
    ['the primary of two files of one team', file({ uploaded_by_team_id: 'th', is_primary: true }), [file({ uploaded_by_team_id: 'th' })], 'Ros (Primary)'],
    ['the other of two files of one team', file({ uploaded_by_team_id: 'th' }), [file({ uploaded_by_team_id: 'th', is_primary: true })], 'Ros (Secondary)'],
    ['a file from each team', file({ uploaded_by_team_id: 'th' }), [file({ uploaded_by_team_id: 'ta' })], 'Ros'],
  ])('%s', (_case, subject, others, label) => {
    expect(scoutChoiceLabel(subject, match, [subject, ...others])).toBe(label);
  });

  it('name the team in full when it has no abbreviation', () => {
    expect(scoutChoiceLabel(file({ uploaded_by_team_id: 'ta' }), { ...match, _away_team_name_abbr: '' }, [])).toBe('Blu Team');
  });
});

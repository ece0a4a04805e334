import { describe, expect, it } from 'vitest';
import { scoutFileLabels, scoutFileMarks, sortScoutFiles, videoLabel } from './matchFiles';

describe('scout file rows', () => {
  it.each([
    ['team, else scout, else a number', [{ team_name: 'Lions' }, { scouted_by: 'Marta' }, {}], ['Lions', 'Marta', 'Scout 3']],
    [
      'duplicates numbered from 1 in order',
      [{ team_name: 'Lions' }, { team_name: 'Tigers' }, { team_name: 'Lions', scouted_by: 'X' }],
      ['Lions (1)', 'Tigers', 'Lions (2)'],
    ],
    ['blank names fall through', [{ team_name: '  ', scouted_by: 'Marta' }, { scouted_by: 'Marta' }], ['Marta (1)', 'Marta (2)']],
  ])('%s', (_case, files, labels) => {
    expect(scoutFileLabels(files)).toEqual(labels);
  });

  it('sorts by upload time, then id', () => {
    const files = [
      { id: 'b', created_at: '2025-02-01T00:00:00Z' },
      { id: 'c', created_at: '2025-01-01T00:00:00Z' },
      { id: 'a', created_at: '2025-02-01T00:00:00Z' },
    ];
    expect(sortScoutFiles(files).map((file) => file.id)).toEqual(['c', 'a', 'b']);
  });

  it.each([
    ['a mismatch, primary', { team_match_status: 'mismatch', is_primary: true }, [
      ['warning', "This file's teams are not the two teams scheduled for this match."],
      ['primary', 'Primary scout'],
    ]],
    ['unrecognised teams', { team_match_status: 'unknown', is_primary: false }, [['info', 'Team names not recognised']]],
    ['a matching file', { team_match_status: 'ok', is_primary: false }, []],
  ] as const)('marks %s', (_case, file, marks) => {
    expect(scoutFileMarks(file).map((mark) => [mark.kind, mark.title])).toEqual(marks);
  });

  it('labels a video without a name "Untitled"', () => {
    expect([videoLabel({ label: 'Camera 2' }), videoLabel({ label: ' ' }), videoLabel({})]).toEqual(['Camera 2', 'Untitled', 'Untitled']);
  });
});

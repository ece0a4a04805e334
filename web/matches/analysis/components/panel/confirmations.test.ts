import { describe, expect, it } from 'vitest';
import { confirmationText, type Confirmation } from './confirmations';

describe('what each confirmation says', () => {
  it.each<[Confirmation, string, string[], string]>([
    [
      { kind: 'deleteAllScoutData' },
      'Delete Scout Data',
      [
        'Are you sure you want to delete the scout data? This will permanently remove all play-by-play and analysis data for this match. This action cannot be undone.',
      ],
      'Delete Scout Data',
    ],
    [
      { kind: 'deleteLegacyVideo' },
      'Remove Match Video',
      [
        'Are you sure you want to remove the video? This will break any existing synchronization points. The video file itself will be permanently deleted.',
      ],
      'Remove Video',
    ],
    [
      { kind: 'deleteScoutFile', scoutId: 's2', label: 'RSV · BLU' },
      'Delete Scout File',
      ['Delete the RSV · BLU scout file? This will permanently remove the file and its analysis data. This action cannot be undone.'],
      'Delete Scout File',
    ],
    [{ kind: 'deleteVideo', videoId: 'v2' }, 'Delete Video', ['Delete this video file? This action cannot be undone.'], 'Delete Video'],
    [
      {
        kind: 'setPrimary',
        file: { id: 's2', is_primary: false, team_match_status: 'partial', scout_home_name: ' Blu Team ', scout_away_name: null },
      },
      'Set As Primary',
      [
        'Set as primary despite the mismatch?',
        "Only one of this file's teams matches this match.",
        'The file declares: Blu Team vs —.',
        'The primary scout is the only file Edition analytics reads, so this would make it the source for this match.',
      ],
      'Set As Primary',
    ],
  ])('%j', (confirmation, title, lines, confirm) => {
    expect(confirmationText(confirmation)).toEqual({ title, lines, confirm });
  });
});

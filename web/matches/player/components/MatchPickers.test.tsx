import { fireEvent, render, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { DecoratedMatch, ScoutFile } from '../../catalogue/types';
import { ScoutPicker, VideoPicker } from './MatchPickers';

const MATCH: DecoratedMatch = {
  id: 'm1',
  home_team_id: 'th',
  away_team_id: 'ta',
  home_team_name: 'Aurora Volley',
  away_team_name: 'Dolomiti',
  _home_team_name_abbr: 'Aur',
  _away_team_name_abbr: 'Dol',
  created_at: '2025-01-01T00:00:00Z',
  json_status: 'available',
  is_private: false,
};

const file = (id: string, fields: Partial<ScoutFile> = {}): ScoutFile => ({ id, is_primary: false, ...fields });

function labelsOf(scouts: ScoutFile[], match: DecoratedMatch = MATCH) {
  render(<ScoutPicker match={{ ...match, scouts }} activeScoutId={null} onChoose={() => undefined} />);
  const row = screen.getByRole('group', { name: 'Scout file' });
  return within(row)
    .getAllByRole('button')
    .map((button) => button.textContent);
}

describe('scout file picker', () => {
  it.each<[string, ScoutFile[], string[]]>([
    [
      'files with both abbreviations',
      [file('a', { is_primary: true, home_team_abbr: 'AUR', away_team_abbr: 'DOL', uploaded_by_team_id: 'th' }), file('b', { home_team_abbr: 'AU2', away_team_abbr: 'DO2' })],
      ['AUR · DOL', 'AU2 · DO2'],
    ],
    ['one abbreviation is not enough', [file('a', { is_primary: true, home_team_abbr: 'AUR' }), file('b')], ['Primary', 'External']],
    ['files without uploading team', [file('a', { is_primary: true }), file('b')], ['Primary', 'External']],
    ['one file from each team', [file('a', { is_primary: true, uploaded_by_team_id: 'th' }), file('b', { uploaded_by_team_id: 'ta' })], ['Aur', 'Dol']],
    [
      'a team that plays neither side',
      [file('a', { is_primary: true, uploaded_by_team_id: 'tx' }), file('b', { uploaded_by_team_id: 'tx' })],
      ['Primary', 'External'],
    ],
    [
      'two files from one team',
      [file('a', { is_primary: true, uploaded_by_team_id: 'th' }), file('b', { uploaded_by_team_id: 'th' }), file('c', { uploaded_by_team_id: 'ta' })],
      ['Aur (Primary)', 'Aur (Secondary)', 'Dol'],
    ],
  ])('labels %s', (_case, scouts, labels) => {
    expect(labelsOf(scouts)).toEqual(labels);
  });

  it('names the uploading team in full when it has no abbreviation', () => {
    expect(labelsOf([file('a', { is_primary: true }), file('b', { uploaded_by_team_id: 'ta' })], { ...MATCH, _away_team_name_abbr: '' })).toEqual([
      'Primary',
      'Dolomiti',
    ]);
  });

  it('shows nothing for a single file', () => {
    const { container } = render(<ScoutPicker match={{ ...MATCH, scouts: [file('a', { is_primary: true })] }} activeScoutId={null} onChoose={() => undefined} />);
    expect(container.innerHTML).toBe('');
  });

  it('stars the primary, warns of a disagreeing file with its note or the default text, and chooses by id or null', () => {
    const onChoose = vi.fn();
    const scouts = [
      file('a', { is_primary: true, uploaded_by_team_id: 'th' }),
      file('b', { uploaded_by_team_id: 'ta', agrees_with_primary: false, disagreement_note: 'Set 2 differs' }),
      file('c', { agrees_with_primary: false }),
    ];
    render(<ScoutPicker match={{ ...MATCH, scouts }} activeScoutId="b" onChoose={onChoose} />);
    expect(screen.getAllByRole('img', { name: 'Primary scout' })).toHaveLength(1);
    expect(screen.getByRole('img', { name: 'Set 2 differs' }).getAttribute('title')).toBe('Set 2 differs');
    screen.getByRole('img', { name: 'Disagrees with the primary scout' });
    expect(screen.getByRole('button', { name: 'Dol' }).getAttribute('aria-pressed')).toBe('true');
    expect(screen.getByRole('button', { name: 'Aur' }).getAttribute('aria-pressed')).toBe('false');

    fireEvent.click(screen.getByRole('button', { name: 'Aur' }));
    fireEvent.click(screen.getByRole('button', { name: 'External' }));
    expect(onChoose.mock.calls).toEqual([[null], ['c']]);
  });

  it('offers "Set {label} as primary" on the other files only to users with the right', () => {
    const scouts = [file('a', { is_primary: true, uploaded_by_team_id: 'th' }), file('b', { uploaded_by_team_id: 'ta' })];
    const onMakePrimary = vi.fn();
    const { rerender } = render(<ScoutPicker match={{ ...MATCH, scouts }} activeScoutId={null} onChoose={() => undefined} />);
    expect(screen.queryByRole('button', { name: /as primary/ })).toBeNull();

    rerender(<ScoutPicker match={{ ...MATCH, scouts }} activeScoutId={null} onChoose={() => undefined} onMakePrimary={onMakePrimary} />);
    expect(screen.getAllByRole('button', { name: /as primary/ }).map((button) => button.getAttribute('aria-label'))).toEqual(['Set Dol as primary']);
    fireEvent.click(screen.getByRole('button', { name: 'Set Dol as primary' }));
    expect(onMakePrimary).toHaveBeenCalledWith('b');
  });
});

describe('video picker', () => {
  const videos = [
    { id: 'v1', label: 'Main camera', video_url: 'https://videos.test/1.mp4' },
    { id: 'v2', label: 'Tribune', video_url: 'https://videos.test/2.mp4' },
    { id: 'v3', video_url: 'https://videos.test/3.mp4' },
  ];

  it('numbers the videos without their labels, and choosing the first means null', () => {
    const onChoose = vi.fn();
    render(<VideoPicker match={{ ...MATCH, videos }} activeVideoId="v2" onChoose={onChoose} />);
    expect(screen.getAllByRole('button').map((button) => button.textContent)).toEqual(['Video 1', 'Video 2', 'Video 3']);
    expect(screen.getByRole('button', { name: 'Video 2' }).getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(screen.getByRole('button', { name: 'Video 1' }));
    fireEvent.click(screen.getByRole('button', { name: 'Video 3' }));
    expect(onChoose.mock.calls).toEqual([[null], ['v3']]);
  });

  it('marks the first video when the chosen one is unknown, and shows nothing for one video', () => {
    const { rerender, container } = render(<VideoPicker match={{ ...MATCH, videos }} activeVideoId="gone" onChoose={() => undefined} />);
    expect(screen.getByRole('button', { name: 'Video 1' }).getAttribute('aria-pressed')).toBe('true');
    rerender(<VideoPicker match={{ ...MATCH, videos: videos.slice(0, 1) }} activeVideoId={null} onChoose={() => undefined} />);
    expect(container.innerHTML).toBe('');
  });
});

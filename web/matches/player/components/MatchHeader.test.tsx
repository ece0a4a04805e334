import { render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { DecoratedMatch } from '../../catalogue/types';
import type { ScoutSummary } from '../../scout/types';
import { CompactMatchHeader, FullMatchHeader } from './MatchHeader';

const MATCH: DecoratedMatch = {
  id: 'm1',
  home_team_id: 'th',
  away_team_id: 'ta',
  home_team_name: 'Aurora Volley',
  away_team_name: 'Dolomiti',
  _home_team_name_abbr: 'Aur',
  _away_team_name_abbr: 'Dol',
  round: 'Round 1',
  edition_year: '2025-2026',
  created_at: '2025-01-01T00:00:00Z',
  json_status: 'available',
  is_private: false,
};
const WITH_FILES: DecoratedMatch = { ...MATCH, scouts: [{ id: 's1', is_primary: true }] };

describe('match header', () => {
  it('shows the full form with a box per set marked won or lost, the sets won and the picker rows', () => {
    const summary: ScoutSummary = {
      home_team: 'Aurora',
      away_team: 'Dolomiti',
      set_score: [2, 1],
      sets: [
        { set_number: 2, score: [20, 25] },
        { set_number: 1, score: [25, 18] },
        { set_number: 3, score: [15, 12] },
      ],
    };
    render(<FullMatchHeader match={WITH_FILES} summary={summary} preview={null} pickers={<div>pickers here</div>} />);
    expect(screen.getByText('Aurora')).toBeTruthy();
    expect(screen.getAllByLabelText(/^Set \d/).map((box) => box.getAttribute('aria-label'))).toEqual([
      'Set 1: 25, won',
      'Set 2: 20, lost',
      'Set 3: 15, won',
      'Set 1: 18, lost',
      'Set 2: 25, won',
      'Set 3: 12, lost',
    ]);
    expect(screen.getByLabelText('Sets won: 2')).toBeTruthy();
    expect(screen.getByLabelText('Sets won: 1')).toBeTruthy();
    expect(screen.getByText('pickers here')).toBeTruthy();
  });

  it('shows name skeletons in the full form while the scout names load', () => {
    const { container } = render(<FullMatchHeader match={WITH_FILES} summary={null} preview={null} />);
    expect(container.querySelectorAll('.ui-skeleton')).toHaveLength(2);
    expect(screen.queryByText('Aurora Volley')).toBeNull();
  });

  it.each([
    ['the sets won joined by an en dash', [3, 1] as [number, number], 'AUR3–1DOL'],
    ['no score before a set is won', [0, 0] as [number, number], 'AURvsDOL'],
  ])('shows the compact form with %s, the round and the season', (_case, setScore, teams) => {
    const onBack = vi.fn();
    const summary: ScoutSummary = { home_team_abbr: 'AUR', away_team_abbr: 'DOL', set_score: setScore };
    render(<CompactMatchHeader match={WITH_FILES} summary={summary} preview={null} onBack={onBack} />);
    expect(screen.getByRole('heading').textContent).toBe(teams);
    expect(screen.getByText('Round 1 · 2025-2026')).toBeTruthy();
    screen.getByRole('button', { name: 'Back' }).click();
    expect(onBack).toHaveBeenCalledTimes(1);
  });
});

import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { TooltipProvider } from '../../../../core/ui/Tooltip';
import { useThresholdPrefs } from '../../../metrics/thresholdStore';
import type { LeaderboardEntry } from '../../api/editionAnalyticsApi';
import { LeaderboardTable, type LeaderboardTableProps } from './LeaderboardTable';

function entry(player_number: number, player_name: string, team_id: string, efficiency: number): LeaderboardEntry {
  return {
    rank: player_number,
    user_id: null,
    player_number,
    player_name,
    team_id,
    role: 'MB',
    matches: 8,
    team_matches: 10,
    sets_played: 30,
    team_sets: 36,
    points_played: 1200,
    team_points: 1500,
    total: 60,
    efficiency,
    metric_value: efficiency,
    adjusted_efficiency: efficiency - 0.02,
    reliability: 'med',
    positive_pct: 0.4,
    kill_pct: null,
    error_pct: 0.08,
  } as LeaderboardEntry;
}

const TEAMS = [
  { id: 't1', name: 'Volley Aurora Milano', logo_url: 'https://cdn.example/aurora.png' },
  { id: 't2', name: 'Laguna Venezia Volley', logo_url: null },
];

function renderTable(props: Partial<LeaderboardTableProps> = {}) {
  const entries = [entry(7, 'Camilla Fabbri', 't1', 0.21), entry(11, 'Vittoria Barbieri', 't2', 0.3), entry(4, 'Nadia Ferri', 'gone', 0.1)];
  return render(
    <TooltipProvider>
      <LeaderboardTable skill="serve" metric="efficiency" entries={entries} teams={TEAMS} {...props} />
    </TooltipProvider>,
  );
}

const row = (name: string) => screen.getByText(name).closest('tr')!;
const cell = (name: string, column: string) => row(name).querySelector<HTMLElement>(`td.an-board__col--${column}`)!;

beforeEach(() => useThresholdPrefs.setState({ overrides: {}, revision: 0 }));

describe('leaderboard table', () => {
  it('shows each player with the team logo or letter, jersey, names and role pill', () => {
    renderTable();
    const camilla = within(row('Camilla Fabbri'));
    expect(camilla.getByRole('img', { name: 'Volley Aurora Milano' }).style.backgroundImage).toBe('url("https://cdn.example/aurora.png")');
    expect(camilla.getByLabelText('Jersey 7').textContent).toBe('7');
    expect(camilla.getByText('Volley Aurora Milano')).toBeTruthy();
    expect(camilla.getByTitle('Middle Blocker').textContent).toBe('MB');
    expect(within(row('Vittoria Barbieri')).getByRole('img', { name: 'Laguna Venezia Volley' }).textContent).toBe('L');
    // A team the edition does not list: the letter placeholder and no team line.
    expect(within(row('Nadia Ferri')).getByRole('img', { name: 'Logo' }).textContent).toBe('?');
    expect(cell('Nadia Ferri', 'player').textContent).toBe('?4Nadia FerriMB');
  });

  it('opens a player on click and on Enter or Space, and rows are not focusable without a handler', () => {
    const onPlayerClick = vi.fn();
    const { unmount } = renderTable({ onPlayerClick });
    fireEvent.click(cell('Camilla Fabbri', 'total'));
    fireEvent.keyDown(row('Vittoria Barbieri'), { key: 'Enter' });
    fireEvent.keyDown(row('Nadia Ferri'), { key: ' ' });
    fireEvent.keyDown(row('Nadia Ferri'), { key: 'a' });
    expect(onPlayerClick.mock.calls).toEqual([
      [7, 't1', 'Camilla Fabbri'],
      [11, 't2', 'Vittoria Barbieri'],
      [4, 'gone', 'Nadia Ferri'],
    ]);
    expect(row('Camilla Fabbri').tabIndex).toBe(0);
    unmount();
    renderTable();
    expect(row('Camilla Fabbri').hasAttribute('tabindex')).toBe(false);
    expect(row('Camilla Fabbri').className).not.toContain('an-board__row--link');
  });

  it('re-colours the rows once the user changes the cut-offs', () => {
    renderTable();
    const before = cell('Camilla Fabbri', 'metric').style.color;
    expect(cell('Camilla Fabbri', 'metric').textContent).toBe('21.0%');
    act(() => useThresholdPrefs.setState({ overrides: { 'serve.eff': { good: 0.9, fair: 0.8 } }, revision: 1 }));
    expect(cell('Camilla Fabbri', 'metric').style.color).not.toBe(before);
  });

  it('widens the ranked column for the long metric names and leaves out the efficiency-only columns', () => {
    const { container } = renderTable({ metric: 'positive_pct' });
    const widths = [...container.querySelectorAll('col')].map((col) => col.className.replace('an-board__width--', ''));
    expect(widths).toEqual(['rank', 'player', 'matches', 'sets', 'points', 'total', 'metric-wide', 'qual', 'positive', 'error']);
    expect(screen.getByRole('columnheader', { name: 'Positive %' })).toBeTruthy();
  });
});

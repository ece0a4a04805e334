import { fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { PANEL_MATCH } from '../../../../test/analysisPanelHarness';
import { panelTestServer } from '../../../../test/analysisPanelServer';
import { sendJson, startLoopbackServer } from '../../../../test/loopbackServer';
import type { DecoratedMatch } from '../../../catalogue/types';
import { MatchPreviewPane, type MatchPreviewPaneProps } from './MatchPreviewPane';

const { server, render } = panelTestServer(startLoopbackServer);

const DETAIL: DecoratedMatch = {
  ...PANEL_MATCH,
  round: 'Round 9',
  location: 'PalaRosso',
  date: '2025-04-02T18:00:00Z',
  scout_summary: {
    set_score: [3, 1],
    sets: [
      { set_number: 1, score: [25, 21] },
      { set_number: 2, score: [22, 25] },
      { set_number: 3, score: [25, 18] },
      { set_number: 4, score: [25, 23] },
    ],
  },
};

function renderPane(props: Partial<MatchPreviewPaneProps> = {}) {
  const onClose = vi.fn();
  render(<MatchPreviewPane matchId={null} mode="match" onClose={onClose} {...props} />);
  return onClose;
}

const pane = () => screen.getByRole('complementary');

describe('the match preview pane', () => {
  it('shows the active match: readiness chips, round, each team’s set points and sets won, date line and location', async () => {
    server.on('GET', '/matches/m1', (_req, res) => sendJson(res, 200, { data: DETAIL }));
    renderPane({ matchId: 'm1' });

    expect(await screen.findByText('Round 9')).toBeTruthy();
    expect(within(pane()).getByRole('heading').textContent).toBe('Match Preview');
    expect(within(screen.getByRole('list', { name: 'Readiness' })).getAllByRole('listitem').map((chip) => chip.textContent)).toEqual([
      'Video ready',
      'Scout ready',
    ]);
    const rows = within(screen.getByRole('table', { name: 'Score' }))
      .getAllByRole('row')
      .map((row) => [...row.children].map((cell) => cell.textContent));
    expect(rows).toEqual([
      ['Rosso Volley', '25', '22', '25', '25', '3'],
      ['Blu Team', '21', '25', '18', '23', '1'],
    ]);
    expect(screen.getByText('02 Apr 2025 · 18:00')).toBeTruthy();
    expect(screen.getByText('PalaRosso')).toBeTruthy();
  });

  it('shows what is still missing and a dash for unknown sets won', async () => {
    const bare = { ...PANEL_MATCH, videos: [], video_url: null, json_status: 'processing', scout_summary: null };
    server.on('GET', '/matches/m1', (_req, res) => sendJson(res, 200, { data: bare }));
    renderPane({ matchId: 'm1', mode: 'analytics' });

    expect(await screen.findByText('No video')).toBeTruthy();
    expect(screen.getByText('Scout pending')).toBeTruthy();
    // A match in analytics mode is still a match preview.
    expect(within(pane()).getByRole('heading').textContent).toBe('Match Preview');
    expect(screen.getAllByRole('cell', { name: 'Sets won' }).map((cell) => cell.textContent)).toEqual(['–', '–']);
  });

  it.each([
    ['match', 'Match Preview', 'No match selected', 'Click a match from the list to preview details'],
    ['analytics', 'Player Stats', 'Select a player', 'Click any player row to see their edition stats here'],
  ] as const)('without a match in %s mode', (mode, title, empty, hint) => {
    const onClose = renderPane({ mode });
    expect(within(pane()).getByRole('heading').textContent).toBe(title);
    expect(screen.getByText(empty)).toBeTruthy();
    expect(screen.getByText(hint)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Close panel' }));
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(server.requests).toEqual([]);
  });

  it('shows the player in place of the empty state in analytics mode only', () => {
    renderPane({ mode: 'analytics', playerSlot: <p>Player 12 of Rosso Volley</p> });
    expect(screen.getByText('Player 12 of Rosso Volley')).toBeTruthy();
    expect(screen.queryByText('Select a player')).toBeNull();
  });

  it('keeps the match empty state in match mode even with a player slot', () => {
    renderPane({ mode: 'match', playerSlot: <p>Player 12 of Rosso Volley</p> });
    expect(screen.queryByText('Player 12 of Rosso Volley')).toBeNull();
    expect(screen.getByText('No match selected')).toBeTruthy();
  });
});

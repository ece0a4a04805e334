import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { panelTestServer } from '../../../test/analysisPanelServer';
import { sendJson, startLoopbackServer } from '../../../test/loopbackServer';
import { TooltipProvider } from '../../../core/ui/Tooltip';
import { AnalyticsContent, type AnalyticsContentProps } from './AnalyticsContent';

const { server, render } = panelTestServer(startLoopbackServer);
const base = '/analytics/league-editions/e1';

function entry(player_number: number, player_name: string, matches: number, team_matches: number) {
  return {
    rank: player_number,
    user_id: null,
    player_number,
    player_name,
    team_id: 't1',
    role: 'OH',
    matches,
    team_matches,
    sets_played: 40,
    team_sets: 70,
    points_played: 900,
    team_points: 1500,
    total: 60,
    efficiency: 0.21,
    metric_value: 0.21,
    adjusted_efficiency: 0.19,
    reliability: 'high',
    positive_pct: 0.35,
    kill_pct: null,
    error_pct: 0.08,
  };
}

function serveEdition(leaderboard: unknown) {
  server.on('GET', `${base}/data-quality`, (_req, res) => sendJson(res, 200, { data: { matches_attributed: 12, matches_total: 30 } }));
  server.on('GET', `${base}/teams-with-data`, (_req, res) => sendJson(res, 200, { data: ['t1'] }));
  server.on('GET', '/teams', (_req, res) => sendJson(res, 200, { data: [{ id: 't1', name: 'Aurora Bergamo' }] }));
  server.on('GET', `${base}/leaderboard`, (_req, res) => sendJson(res, 200, { data: leaderboard }));
}

// The app gives every screen its tooltips' provider.
function renderContent(props: Partial<AnalyticsContentProps> = {}) {
  render(
    <TooltipProvider>
      <AnalyticsContent editionId="e1" {...props} />
    </TooltipProvider>,
  );
}

function leaderboardRequests() {
  return server.requests
    .filter((request) => request.pathname === `${base}/leaderboard`)
    .map((request) => new URL(request.url, 'http://loopback').searchParams);
}

describe('edition analytics', () => {
  it('shows only the refusal for an edition the caller is not a member of', async () => {
    server.on('GET', `${base}/data-quality`, (_req, res) => sendJson(res, 403, { message: "You're not a member of this league edition." }));
    server.on('GET', `${base}/teams-with-data`, (_req, res) => sendJson(res, 403, {}));
    server.on('GET', '/teams', (_req, res) => sendJson(res, 403, {}));
    server.on('GET', `${base}/leaderboard`, (_req, res) => sendJson(res, 403, {}));
    renderContent();
    await waitFor(() => expect(screen.queryByRole('tablist', { name: 'Analytics view' })).toBeNull());
    expect(screen.getByText('No access to this edition')).toBeTruthy();
    expect(screen.getByText("You're not a member of this league edition.")).toBeTruthy();
    expect(screen.queryByText('BETA')).toBeNull();
  });

  it('opens on the qualified leaderboard, marks a player below a quarter of the team’s matches and opens a clicked player', async () => {
    serveEdition({ entries: [entry(7, 'Rossi', 5, 20), entry(9, 'Bianchi', 4, 20)], total: 2, page: 1, page_size: 50 });
    const onPlayerClick = vi.fn();
    renderContent({ onPlayerClick });

    expect(await screen.findByText('12 of 30 matches have verified scout data')).toBeTruthy();
    expect(screen.getByText('BETA')).toBeTruthy();
    expect(screen.getByRole('tab', { name: 'Leaderboard' }).getAttribute('aria-selected')).toBe('true');

    const rossi = (await screen.findByText('Rossi')).closest('tr')!;
    const bianchi = screen.getByText('Bianchi').closest('tr')!;
    expect(within(rossi).queryByText('No')).toBeNull();
    expect(within(bianchi).getByText('No')).toBeTruthy();
    expect(rossi.querySelector('.an-board__col--matches')?.textContent).toBe('5/20 (25.0%)');
    expect(within(rossi).getByTitle('Sample size: high')).toBeTruthy();

    expect(Object.fromEntries(leaderboardRequests()[0]!)).toEqual({
      skill: 'serve',
      metric: 'efficiency',
      min_total: '10',
      min_matches: '3',
      limit: '50',
      page: '1',
    });

    fireEvent.click(rossi);
    expect(onPlayerClick).toHaveBeenCalledWith(7, 't1', 'Rossi');
  });

  it('shows eight skeleton rows while the page loads, then the empty text', async () => {
    let answer: () => void = () => {};
    const answered = new Promise<void>((resolve) => (answer = resolve));
    serveEdition({ entries: [], total: 0, page: 1, page_size: 50 });
    server.on('GET', `${base}/leaderboard`, async (_req, res) => {
      await answered;
      sendJson(res, 200, { data: { entries: [], total: 0, page: 1, page_size: 50 } });
    });
    renderContent();
    await waitFor(() => expect(screen.getAllByTestId('leaderboard-skeleton')).toHaveLength(8));
    answer();
    expect(await screen.findByText('No data yet')).toBeTruthy();
    expect(screen.getByText('Upload scout files to generate stats.')).toBeTruthy();
  });

  it('asks again for all players of the new skill when the filters change', async () => {
    serveEdition({ entries: [entry(7, 'Rossi', 5, 20)], total: 1, page: 1, page_size: 50 });
    renderContent();
    await screen.findByText('Rossi');
    fireEvent.click(screen.getByRole('radio', { name: 'All' }));
    await waitFor(() => expect(leaderboardRequests()).toHaveLength(2));
    fireEvent.click(screen.getByRole('radio', { name: 'Set' }));
    await waitFor(() => expect(leaderboardRequests()).toHaveLength(3));
    expect(Object.fromEntries(leaderboardRequests()[2]!)).toMatchObject({ skill: 'set', metric: 'efficiency', min_total: '20', min_matches: '0' });
  });
});

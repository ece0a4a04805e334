import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { sendJson, startLoopbackServer } from '../../../../test/loopbackServer';
import type { MatchPlayerStats } from '../../../analytics/types';
import { rally } from '../../fixtures/scoutFixture';
import { PANEL_MATCH } from '../../../../test/analysisPanelHarness';
import { panelTestServer } from '../../../../test/analysisPanelServer';
import { LIVE_BANNER, PlayersView } from './PlayersView';
import { statsRow } from './statsRowFixture';

const { server, render } = panelTestServer(startLoopbackServer);

const row = statsRow;

const SERVER_PLAYERS: MatchPlayerStats[] = [
  { player_number: 7, team_id: 'th', role: 'OH', pca: 5.1, pps: 58.4, rows: [row('attack', { total: 20, kills: 8, positive_pct: 0.4 })] },
  { player_number: 3, team_id: 'th', role: 'setter', pps: 71.2, rows: [row('set', { total: 40, positive_pct: 0.85 })] },
  { player_number: 12, team_id: 'th', role: 'MB', spi: 47.5, rows: [row('serve', { total: 12, aces: 3 }), row('block', { total: 6, kills: 3 })] },
  { player_number: 9, team_id: 'ta', role: 'OPP', pca: 9.3, rows: [row('attack', { total: 25, kills: 13, positive_pct: 0.52 })] },
];

// Two sets as scout lines: 9 kills in both, 2 aces in the second.
const SET1_ACTIONS = rally('p1', ['*07S+', 'a04R+', 'a09A#'], { setId: 'set1' });
const SET2_ACTIONS = [...rally('p2', ['a09A#'], { setId: 'set2' }), ...rally('p3', ['a02S#'], { setId: 'set2' })];

function serve(players: MatchPlayerStats[] | 'failure') {
  server.on('GET', '/analytics/matches/m1/player-stats', (_req, res) =>
    players === 'failure' ? sendJson(res, 500, { message: 'boom' }) : sendJson(res, 200, { data: { players } }),
  );
  server.on('GET', '/matches/m1/scout/summary', (_req, res) => sendJson(res, 200, { data: { home_team: 'Rosso Scout' } }));
  server.on('GET', '/matches/m1/scout/preview', (_req, res) => sendJson(res, 200, { data: {} }));
  server.on('GET', '/matches/m1/scout/sets', (_req, res) =>
    sendJson(res, 200, {
      data: [
        { id: 'set2', set_number: 2, video_sync_offset: 0 },
        { id: 'set1', set_number: 1, video_sync_offset: 0 },
      ],
    }),
  );
  server.on('GET', '/matches/scout/sets/set1/actions', (_req, res) => sendJson(res, 200, { data: SET1_ACTIONS }));
  server.on('GET', '/matches/scout/sets/set2/actions', (_req, res) => sendJson(res, 200, { data: SET2_ACTIONS }));
}

function renderPlayers(scoutId: string | null = null) {
  const onOpenPlayer = vi.fn();
  render(<PlayersView match={PANEL_MATCH} scoutId={scoutId} onOpenPlayer={onOpenPlayer} />);
  return onOpenPlayer;
}

const choose = (group: string, option: RegExp | string) =>
  fireEvent.click(within(screen.getByRole('radiogroup', { name: group })).getByRole('radio', { name: option }));
const listed = () =>
  within(screen.getByRole('region', { name: 'Players' }))
    .getAllByRole('button')
    .map((button) => button.getAttribute('aria-label'));
const header = () => screen.getByRole('region', { name: 'Players' }).querySelector('p')?.textContent;
const requestsTo = (pathname: string) => server.requests.filter((request) => request.pathname === pathname);

describe('the players view', () => {
  it('ranks the home side by points and switches team, skill and order', async () => {
    serve(SERVER_PLAYERS);
    renderPlayers();

    await screen.findByRole('region', { name: 'Players' });
    // Points: PCA 5.1 for 7, serve aces and kill blocks 3 + 3 for 12, nothing for 3.
    expect(listed()).toEqual(['Player 12', 'Player 7', 'Player 3']);
    expect(header()).toBe('3 players · ranked by points');
    expect(screen.getByText(/^Points scored this match/)).toBeTruthy();
    expect(screen.queryByText(LIVE_BANNER)).toBeNull();

    choose('Rank by', 'PPS');
    expect(listed()).toEqual(['Player 3', 'Player 7', 'Player 12']);
    expect(header()).toBe('3 players · ranked by PPS');
    expect(screen.getByText(/^One 0–100 rating, weighted by role/)).toBeTruthy();

    choose('Rank by', 'SPI');
    expect(screen.getByText(/^How much each server disrupts/)).toBeTruthy();
    choose('Rank by', 'PCA');
    expect(screen.getByText(/^Credit for the players who create points/)).toBeTruthy();
    expect(listed()).toEqual(['Player 7', 'Player 3', 'Player 12']);

    choose('Skill', 'Serve');
    expect(listed()).toEqual(['Player 12']);
    expect(screen.getByRole('button', { name: 'Player 12' }).textContent).not.toContain('BLK');

    choose('Team', /^Away/);
    expect(screen.getByText('No player stats available')).toBeTruthy();
    choose('Skill', 'All');
    expect(listed()).toEqual(['Player 9']);
    expect(header()).toBe('1 player · ranked by PCA');
  });

  it('names the teams as the match header does and shows a player\'s scores and lines', async () => {
    serve(SERVER_PLAYERS);
    renderPlayers();

    await screen.findByRole('region', { name: 'Players' });
    await waitFor(() => expect(screen.getByRole('radio', { name: 'Home · Rosso Scout' })).toBeTruthy());
    expect(screen.getByRole('radio', { name: 'Away · Blu Team' })).toBeTruthy();
    const seven = screen.getByRole('button', { name: 'Player 7' });
    expect(within(seven).getByTitle('Outside Hitter').textContent).toBe('OH');
    expect(within(seven).getByTitle(/^Point Creation Action/).textContent).toBe('PCA 5.1');
    expect(within(seven).getByTitle(/^Player Performance Score/).textContent).toBe('PPS 58');
    expect(seven.textContent).toContain('ATK20');
    expect(seven.textContent).toContain('40.0% kill');
    expect(within(screen.getByRole('button', { name: 'Player 12' })).getByTitle(/^Serve Pressure Index/).textContent).toBe('SPI 48');
  });

  it('opens the clicked player', async () => {
    serve(SERVER_PLAYERS);
    const onOpenPlayer = renderPlayers();
    fireEvent.click(await screen.findByRole('button', { name: 'Player 3' }));
    expect(onOpenPlayer).toHaveBeenCalledWith({ jersey: 3, teamId: 'th' });
  });

  it.each([
    ['the server has no player statistics', [] as MatchPlayerStats[]],
    ['the server cannot answer', 'failure' as const],
  ])('counts the players from every set\'s touches when %s', async (_case, answer) => {
    serve(answer);
    renderPlayers();

    expect(await screen.findByText(LIVE_BANNER)).toBeTruthy();
    // The home side: the server 7 only served.
    expect(listed()).toEqual(['Player 7']);
    choose('Team', /^Away/);
    // Two kills for 9 across both sets, an ace for 2, a reception for 4.
    expect(listed()).toEqual(['Player 9', 'Player 2', 'Player 4']);
    expect(screen.getByRole('button', { name: 'Player 9' }).textContent).toContain('100.0% kill');
  });

  it('counts the players of a secondary scout file without asking the server', async () => {
    serve(SERVER_PLAYERS);
    renderPlayers('s2');

    expect(await screen.findByText(LIVE_BANNER)).toBeTruthy();
    expect(requestsTo('/analytics/matches/m1/player-stats')).toEqual([]);
    expect(new URL(requestsTo('/matches/m1/scout/sets')[0]!.url, 'http://x').searchParams.get('scout_id')).toBe('s2');
  });

  it('says when there is nobody to show', async () => {
    serve([]);
    server.on('GET', '/matches/m1/scout/sets', (_req, res) => sendJson(res, 200, { data: [] }));
    renderPlayers();
    expect(await screen.findByText('No player stats available')).toBeTruthy();
    expect(screen.getByText('Stats are computed after scout data is processed.')).toBeTruthy();
  });
});

import { fireEvent, screen, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { renderWithApi } from '../../../test/analysisPanelHarness';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { PlayerDrawer } from './PlayerDrawer';
import { jerseyFromRoute, PlayerProfilePage } from './PlayerProfilePage';

let server: LoopbackServer;

beforeAll(async () => {
  server = await startLoopbackServer();
});
afterAll(() => server.close());

const row = (skill: string, match_id: string, counts: Record<string, number>) => ({ skill, match_id, positives: 0, errors: 0, ...counts });

const setStats = {
  player_name: 'Giulia Rossi',
  role: 'OPP',
  rows: [
    row('serve', 'm1', { total: 12, positives: 4, errors: 2, aces: 2, max_serve_streak: 4 }),
    row('serve', 'm2', { total: 10, positives: 3, errors: 1, aces: 1 }),
    row('attack', 'm1', { total: 20, kills: 10, errors: 2, blocks: 1 }),
    row('attack', 'm2', { total: 15, kills: 6, errors: 3 }),
  ],
};

const matches = [
  { id: 'm1', date: '2024-01-14', round: 'Round 1', home_team_id: 'th', home_team_name: 'Rosso Volley', away_team_id: 'ta', away_team_name: 'Blu Team', set_score: [3, 1] },
  { id: 'm2', date: '2024-02-03', round: 'Round 4', home_team_id: 'tv', home_team_name: 'Verde', away_team_id: 'th', away_team_name: 'Rosso Volley', set_score: [3, 2] },
];

beforeEach(() => {
  server.reset();
  server.on('GET', '/analytics/teams/th/players/7/set-stats', (_req, res) => sendJson(res, 200, { data: setStats }));
  server.on('GET', '/analytics/league-editions/e1/matches', (_req, res) => sendJson(res, 200, { data: matches }));
  server.on('GET', '/teams', (_req, res) => sendJson(res, 200, { data: [{ id: 'th', name: 'Rosso Volley', logo_url: null }] }));
});

const tableRows = () =>
  within(screen.getByRole('region', { name: 'Per Match' }))
    .getAllByRole('row')
    .slice(1)
    .map((tableRow) => within(tableRow).getAllByRole('cell').map((cell) => cell.textContent));

const figures = () =>
  [...screen.getByRole('region', { name: 'Summary' }).querySelectorAll('.an-profile__figure')].map((figure) => figure.textContent);

describe('player profile', () => {
  it('opens on the busiest skill with its sums and one row per match, newest first', async () => {
    renderWithApi(<PlayerDrawer jerseyNumber={7} teamId="th" editionId="e1" />, server.origin);
    expect(await screen.findByText('Giulia Rossi')).toBeTruthy();
    expect(screen.getByTitle('Opposite').textContent).toBe('OP');
    expect(await screen.findByText('Rosso Volley')).toBeTruthy();
    const skills = screen.getByRole('radiogroup', { name: 'Skill' });
    expect(within(skills).getAllByRole('radio').map((radio) => radio.textContent)).toEqual(['Serve', 'Attack']);
    expect(within(skills).getByRole('radio', { name: 'Attack' }).getAttribute('aria-checked')).toBe('true');
    expect(screen.getByText('Edition · 2 matches · 35 actions')).toBeTruthy();
    expect(figures()).toEqual(['Efficiency+28.6%', 'Kills16', 'Kill %45.7%', 'Err %14.3%']);
    await screen.findByText('Feb 3');
    expect(tableRows()).toEqual([
      ['Feb 3', 'Verde', '2-3', 'A', '15', '+20.0%'],
      ['Jan 14', 'Blu Team', '3-1', 'H', '20', '+35.0%'],
    ]);
    expect(server.requests.find((request) => request.url.includes('set-stats'))?.url).toBe(
      '/analytics/teams/th/players/7/set-stats?edition_id=e1&set_number=0',
    );

    fireEvent.click(within(skills).getByRole('radio', { name: 'Serve' }));
    expect(figures()).toEqual(['Efficiency+31.8%', 'Aces3', 'Ace %13.6%', 'Err %13.6%', 'Best Streak4']);
    expect(tableRows().map((cells) => cells[4])).toEqual(['10', '12']);
  });

  it('says when the chosen skill has no data', async () => {
    server.on('GET', '/analytics/teams/th/players/7/set-stats', (_req, res) => sendJson(res, 200, { data: { player_name: 'Giulia Rossi', rows: [] } }));
    renderWithApi(<PlayerDrawer jerseyNumber={7} teamId="th" editionId="e1" />, server.origin);
    expect(await screen.findByText('No data for this skill.')).toBeTruthy();
    expect(screen.queryByRole('radiogroup', { name: 'Skill' })).toBeNull();
  });

  it('shows four placeholder rows while the statistics load', async () => {
    server.on('GET', '/analytics/teams/th/players/7/set-stats', () => undefined);
    renderWithApi(<PlayerDrawer jerseyNumber={7} teamId="th" editionId="e1" />, server.origin);
    const loading = screen.getByLabelText('Loading player statistics');
    expect(loading.querySelectorAll('.ui-skeleton')).toHaveLength(4);
  });

  it.each([
    ['a jersey', { teamId: 'th', editionId: 'e1' }],
    ['a team', { jerseyNumber: 7, editionId: 'e1' }],
    ['an edition', { jerseyNumber: 7, teamId: 'th' }],
  ])('shows nothing without %s', (_case, props) => {
    renderWithApi(
      <div data-testid="drawer">
        <PlayerDrawer {...props} />
      </div>,
      server.origin,
    );
    expect(screen.getByTestId('drawer').childElementCount).toBe(0);
    expect(server.requests).toHaveLength(0);
  });

  it.each([
    ['7', 7],
    ['07', 7],
    ['0', 0],
    ['7a', null],
    ['-3', null],
    ['', null],
    [undefined, null],
  ])('reads the jersey %j from the address as %j', (value, jersey) => {
    expect(jerseyFromRoute(value)).toBe(jersey);
  });

  it.each([
    ['Back', '/app/home/analytics/e1'],
    ['Close', '/app/home'],
  ])('frames the page as "Player" whose %s button leads to %s', async (button, path) => {
    function Where() {
      return <p data-testid="where">{useLocation().pathname}</p>;
    }
    renderWithApi(
      <MemoryRouter initialEntries={['/app/home/analytics/e1', '/app/home/analytics/e1/players/th/7']} initialIndex={1}>
        <Routes>
          <Route path="/app/home/analytics/:editionId/players/:teamId/:playerNumber" element={<PlayerProfilePage />} />
          <Route path="*" element={<Where />} />
        </Routes>
      </MemoryRouter>,
      server.origin,
    );
    expect(screen.getByRole('heading', { name: 'Player' })).toBeTruthy();
    expect(await screen.findByText('Giulia Rossi')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: button }));
    expect(screen.getByTestId('where').textContent).toBe(path);
  });
});

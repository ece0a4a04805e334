import { QueryClientProvider } from '@tanstack/react-query';
import { fireEvent, render, screen, within } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiClientContext } from '../../../../core/api/apiClientContext';
import { createApiClient, type ApiClient } from '../../../../core/api/client';
import { createQueryClient } from '../../../../core/api/queryClient';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../../test/loopbackServer';
import { useAnalyticsTeamStore } from '../../stores/analyticsTeamStore';
import { OpponentView } from './OpponentView';
import { RotationsView } from './RotationsView';
import { SituationsView } from './SituationsView';
import { TacticalView } from './TacticalView';

let server: LoopbackServer;
let client: ApiClient;

beforeAll(async () => {
  server = await startLoopbackServer();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
});
afterAll(() => server.close());

const TEAMS = [
  { id: 'ta', name: 'Rosso Volley' },
  { id: 'tb', name: 'Blu Pallavolo' },
  { id: 'tc', name: 'Verde Senza Dati' },
];
const rotation = (setter_zone: number, point_diff: number, rallies: number) => ({
  setter_zone,
  zone: `Z${setter_zone}`,
  so_pct: 0.62,
  fbso_pct: 0.41,
  bp_pct: 0.33,
  point_diff,
  rallies,
});
const bucket = (key: string, count: number, pct: number) => ({ key, count, pct });
const split = (key: string, label: string, rallies: number, win_pct: number) => ({ key, label, rallies, win_pct, delta: win_pct - 0.5 });

function answer(path: string, body: (query: URLSearchParams, teamId: string) => unknown) {
  for (const team of TEAMS) {
    server.on('GET', `/api/v1/analytics/teams/${team.id}/${path}`, (request, response) =>
      sendJson(response, 200, { data: body(new URL(request.url, 'http://loopback').searchParams, team.id) }),
    );
  }
}

beforeEach(() => {
  server.reset();
  window.localStorage.clear();
  useAnalyticsTeamStore.setState({ teamsByEdition: {} });
  server.on('GET', '/api/v1/teams', (_request, response) => sendJson(response, 200, { data: TEAMS }));
  // The third team has no aggregated match, so no picker offers it.
  server.on('GET', '/api/v1/analytics/league-editions/e1/teams-with-data', (_request, response) => sendJson(response, 200, { data: ['ta', 'tb'] }));
});

function renderView(view: ReactNode) {
  render(
    <ApiClientContext.Provider value={client}>
      <QueryClientProvider client={createQueryClient()}>{view}</QueryClientProvider>
    </ApiClientContext.Provider>,
  );
}

/** Opens a menu by its trigger's accessible name and picks an entry, once the menu offers it. */
async function choose(trigger: RegExp, entry: string) {
  // A two-team picker stays open after a pick; another menu opens only once it is closed.
  const open = screen.queryByRole('menu');
  if (open) fireEvent.keyDown(open, { key: 'Escape' });
  await vi.waitFor(() => {
    if (!screen.queryByRole('menu')) fireEvent.keyDown(screen.getByRole('button', { name: trigger }), { key: 'Enter' });
    fireEvent.click(screen.getByRole('menuitemcheckbox', { name: new RegExp(`${entry}$`) }));
  });
}

const teamViewRequests = () => server.requests.filter((request) => request.pathname.startsWith('/api/v1/analytics/teams/')).map((request) => request.url);

describe('tactical view', () => {
  it('asks for a team, then shows its rates and rotations and remembers the team for the edition', async () => {
    answer('tactical', () => ({
      total_rallies: 140,
      so_pct: 0.6,
      fbso_pct: 0.42,
      bp_pct: 0.31,
      by_rotation: [rotation(1, 5, 40), rotation(4, -3, 18), rotation(6, 0, 30)],
    }));
    renderView(<TacticalView editionId="e1" />);
    expect(screen.getByText('Pick a team')).toBeTruthy();
    expect(screen.getByText(/which rotation wins or loses the team the most points \(REI\)/)).toBeTruthy();

    await choose(/^Teams: /, 'Rosso Volley');
    expect(await screen.findByText('140 rallies')).toBeTruthy();
    expect(useAnalyticsTeamStore.getState().teamsByEdition).toEqual({ e1: 'ta' });
    expect(screen.getByText('Side-Out %').nextSibling?.textContent).toBe('60.0%');
    const rows = within(screen.getByRole('table', { name: 'Rotations' })).getAllByRole('row').slice(1);
    expect(rows.map((row) => [row.textContent, row.getAttribute('data-tint')])).toEqual([
      ['Z140 rallies62.0%41.0%33.0%+5', 'best'],
      ['Z418 rallieslow n62.0%41.0%33.0%-3', 'worst'],
      ['Z630 rallies62.0%41.0%33.0%0', null],
    ]);
    const court = screen.getByRole('img', { name: 'Setter rotations on court' });
    expect(court.querySelector('[data-zone="4"]')?.textContent).toBe('Z4-362.0% SO');
    expect(court.querySelector('[data-zone="2"]')?.textContent).toBe('Z2—');
    expect(teamViewRequests()).toEqual(['/api/v1/analytics/teams/ta/tactical?edition_id=e1']);

    await choose(/^Matches: /, 'Last 5');
    await screen.findByText('140 rallies');
    expect(teamViewRequests().at(-1)).toBe('/api/v1/analytics/teams/ta/tactical?edition_id=e1&last_n_matches=5');
  });

  it('tints nothing when the team has a single rotation', async () => {
    useAnalyticsTeamStore.setState({ teamsByEdition: { e1: 'ta' } });
    answer('tactical', () => ({ total_rallies: 30, so_pct: 0.5, fbso_pct: 0.3, bp_pct: 0.4, by_rotation: [rotation(2, 7, 30)] }));
    renderView(<TacticalView editionId="e1" />);
    const table = await screen.findByRole('table', { name: 'Rotations' });
    expect(within(table).getAllByRole('row').slice(1).map((row) => row.getAttribute('data-tint'))).toEqual([null]);
  });

  it.each([
    ['no rally', { total_rallies: 0, by_rotation: [] }],
    ['an answer without figures', {}],
  ])('says there is no rotation data for %s', async (_case, body) => {
    useAnalyticsTeamStore.setState({ teamsByEdition: { e1: 'ta' } });
    answer('tactical', () => body);
    renderView(<TacticalView editionId="e1" />);
    expect(await screen.findByText("No rotation data yet for this team. Re-aggregate the edition's matches to populate it.")).toBeTruthy();
  });

  it('shows no team once the remembered one turns out not to be pickable, keeping the choice saved', async () => {
    useAnalyticsTeamStore.setState({ teamsByEdition: { e1: 'tc' } });
    answer('tactical', () => ({ total_rallies: 0 }));
    renderView(<TacticalView editionId="e1" />);
    await vi.waitFor(() => expect(screen.getByText('Pick a team')).toBeTruthy());
    expect(screen.getByRole('button', { name: 'Teams: Pick Team' })).toBeTruthy();
    expect(useAnalyticsTeamStore.getState().teamsByEdition).toEqual({ e1: 'tc' });
  });
});

describe('rotations view', () => {
  it('gives the set-1 hint for the previous-set filter on Set 1, and drops the outcome once a second team is chosen', async () => {
    answer('setter-start-distribution', (query) =>
      query.has('prev_set_won') ? { total_sets: 0 } : { total_sets: 3, by_zone: [bucket('Z1', 3, 1)], by_row: [bucket('back', 3, 1)], by_setter: [] },
    );
    renderView(<RotationsView editionId="e1" />);
    expect(screen.getByText(/Pick a second team to compare\.$/)).toBeTruthy();
    await choose(/^Teams: /, 'Rosso Volley');
    expect(await screen.findByText('3 sets analyzed')).toBeTruthy();

    await choose(/^Set: /, 'Set 1');
    await choose(/^Previous set: /, 'After a loss');
    expect(await screen.findByText('Set 1 has no previous set — pick Set 2–5 or All.')).toBeTruthy();
    expect(teamViewRequests().at(-1)).toBe('/api/v1/analytics/teams/ta/setter-start-distribution?edition_id=e1&set_number=1&prev_set_won=false');

    await choose(/^Set: /, 'Set 2');
    expect(await screen.findByText('No sets match these filters.')).toBeTruthy();

    await choose(/^Teams: /, 'Blu Pallavolo');
    expect(await screen.findAllByText('3 sets analyzed')).toHaveLength(2);
    expect(teamViewRequests().slice(-2).sort()).toEqual([
      '/api/v1/analytics/teams/ta/setter-start-distribution?edition_id=e1&set_number=2',
      '/api/v1/analytics/teams/tb/setter-start-distribution?edition_id=e1&set_number=2',
    ]);
  });

  it("compares two teams' start zones, rows and setters side by side", async () => {
    answer('setter-start-distribution', (_query, teamId) =>
      teamId === 'ta'
        ? {
            total_sets: 1,
            by_zone: [bucket('Z1', 1, 1)],
            by_row: [bucket('back', 1, 1)],
            by_setter: [{ ...bucket('#7', 1, 1), player_name: 'Rossi', role: 'setter' }],
          }
        : { total_sets: 0 },
    );
    renderView(<RotationsView editionId="e1" />);
    await choose(/^Teams: /, 'Rosso Volley');
    await choose(/^Teams: /, 'Blu Pallavolo');
    expect(await screen.findByText('1 set analyzed')).toBeTruthy();
    expect(screen.getByText('No data')).toBeTruthy();
    const rowsOf = (name: string) =>
      within(screen.getByRole('region', { name }))
        .getAllByRole('row')
        .slice(1)
        .map((row) => Array.from(row.children, (cell) => cell.textContent));
    expect(rowsOf('Setter start zone')).toEqual([['Z1', '100.0% (1)', '—']]);
    expect(rowsOf('Front / back row')).toEqual([['Back row', '100.0% (1)', '—']]);
    expect(rowsOf('Who sets')).toEqual([['7RossiS', '100.0% (1)', '—']]);
  });
});

describe('situations view', () => {
  it("compares two teams' win rates per situation, marking the better one and small samples", async () => {
    answer('contextual', (_query, teamId) =>
      teamId === 'ta'
        ? { baseline_win_pct: 0.52, total_rallies: 400, splits: [split('timeout', 'After a timeout', 25, 0.6)] }
        : { baseline_win_pct: 0.48, total_rallies: 380, splits: [split('timeout', 'After a timeout', 12, 0.5), split('fifth', 'Fifth set', 30, 0.55)] },
    );
    renderView(<SituationsView editionId="e1" />);
    await choose(/^Teams: /, 'Rosso Volley');
    expect(await screen.findByText('Baseline rally win rate')).toBeTruthy();
    await choose(/^Teams: /, 'Blu Pallavolo');
    expect(await screen.findByText('52.0% baseline · 400 rallies')).toBeTruthy();
    expect(screen.getByText('48.0% baseline · 380 rallies')).toBeTruthy();
    const rows = within(screen.getByRole('region', { name: 'Situation' })).getAllByRole('row').slice(1);
    expect(rows.map((row) => Array.from(row.children, (cell) => [cell.textContent, cell.hasAttribute('data-better')]))).toEqual([
      [
        ['After a timeout', false],
        ['60.0%25 rallies', true],
        ['50.0%12 rallieslow n', false],
      ],
      [
        ['Fifth set', false],
        ['——', false],
        ['55.0%30 rallies', false],
      ],
    ]);
  });

  it('says so when neither team met a situation', async () => {
    answer('contextual', () => ({ baseline_win_pct: 0.5, total_rallies: 100, splits: [] }));
    renderView(<SituationsView editionId="e1" />);
    await choose(/^Teams: /, 'Rosso Volley');
    await choose(/^Teams: /, 'Blu Pallavolo');
    expect(await screen.findAllByText('50.0% baseline · 100 rallies')).toHaveLength(2);
    expect(screen.getByText('None of these situations occurred in the selected matches.')).toBeTruthy();
  });
});

describe('opponent view', () => {
  it('shows the four sections of the remembered team', async () => {
    useAnalyticsTeamStore.setState({ teamsByEdition: { e1: 'ta' } });
    answer('setter-start-distribution', () => ({ total_sets: 0 }));
    answer('tactical', () => ({ total_rallies: 90, so_pct: 0.5, fbso_pct: 0.3, bp_pct: 0.4, by_rotation: [rotation(2, 7, 45)] }));
    answer('contextual', () => ({ baseline_win_pct: 0.5, total_rallies: 100, splits: [] }));
    answer('attack-zones', () => ({ total_attacks: 4, by_origin: [{ zone: 4, attempts: 4, kill_pct: 0.5 }], by_target: [] }));
    renderView(<OpponentView editionId="e1" />);
    expect(await screen.findByText("No starting-rotation data yet for this team. Re-aggregate the edition's matches to populate it.")).toBeTruthy();
    expect(await screen.findByText('90 rallies')).toBeTruthy();
    expect(await screen.findByText('4 attacks')).toBeTruthy();
    expect(screen.getAllByRole('heading', { level: 3 }).map((heading) => heading.textContent)).toEqual([
      'Rotations',
      'Tactical',
      'Situations',
      'Attack Heatmap',
    ]);
    expect(teamViewRequests().sort()).toEqual([
      '/api/v1/analytics/teams/ta/attack-zones?edition_id=e1',
      '/api/v1/analytics/teams/ta/contextual?edition_id=e1',
      '/api/v1/analytics/teams/ta/setter-start-distribution?edition_id=e1',
      '/api/v1/analytics/teams/ta/tactical?edition_id=e1',
    ]);
  });

  it('reads who sets as the lineup system even with two setters', async () => {
    useAnalyticsTeamStore.setState({ teamsByEdition: { e1: 'ta' } });
    const setter = (jersey: number, count: number, pct: number) => ({ ...bucket(`#${jersey}`, count, pct), player_name: `Setter ${jersey}`, by_zone: [], by_row: [] });
    answer('setter-start-distribution', () => ({
      total_sets: 4,
      by_zone: [bucket('Z1', 4, 1)],
      by_row: [bucket('back', 4, 1)],
      by_setter: [setter(3, 3, 0.75), setter(9, 1, 0.25)],
    }));
    answer('tactical', () => ({ total_rallies: 0 }));
    answer('contextual', () => ({ baseline_win_pct: 0, total_rallies: 0, splits: [] }));
    answer('attack-zones', () => ({ total_attacks: 0, by_origin: [], by_target: [] }));
    renderView(<OpponentView editionId="e1" />);
    const whoSets = await screen.findByRole('region', { name: 'Who sets' });
    expect(within(whoSets).getByText('Starting setter in the lineup — 5-1 one jersey, 6-2 two')).toBeTruthy();
    expect(within(whoSets).getAllByRole('listitem').map((line) => line.textContent)).toEqual(['3Setter 375.0% (3)', '9Setter 925.0% (1)']);
    expect(screen.queryByText('Tap a jersey to see only their start zones')).toBeNull();
  });

  it('asks for a team first', async () => {
    renderView(<OpponentView editionId="e1" />);
    expect(screen.getByText('One page for pre-match prep — rotations, tactical splits, situational performance, and attack zones for a single team.')).toBeTruthy();
  });
});

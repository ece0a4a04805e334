import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { TooltipProvider } from '../../../../core/ui/Tooltip';
import { PANEL_MATCH } from '../../../../test/analysisPanelHarness';
import { panelTestServer } from '../../../../test/analysisPanelServer';
import { sendJson, startLoopbackServer } from '../../../../test/loopbackServer';
import type { DecoratedMatch } from '../../../catalogue/types';
import { METRIC_COLOURS } from '../../../metrics/judge';
import type { MatchStatistics, ScoutSummary, SkillRecord, TeamStatistics } from '../../../scout/types';
import { EMPTY_SKILL_RECORD } from '../../statsColumns';
import { statsRow } from '../players/statsRowFixture';
import { MatchOverviewTab } from './MatchOverviewTab';

const { server, render } = panelTestServer(startLoopbackServer);

const skill = (efficiency: number): SkillRecord => ({ ...EMPTY_SKILL_RECORD, total: 10, efficiency });

const team = (name: string, rates: [number, number], skills: TeamStatistics['skills']): TeamStatistics => ({
  team_name: name,
  sideout_rate: rates[0],
  breakpoint_rate: rates[1],
  skills,
});

const HOME = team('Rosso Volley', [72.34, 41], { service: skill(35), reception: skill(20), attack: skill(48) });
const AWAY = team('Blu Team', [45, 12.5], { service: skill(-5), attack: skill(10) });
HOME.rotations = { '1': { sideout_rate: 70, breakpoint_rate: 40, point_diff: 3 } };

const STATS: MatchStatistics = {
  home: HOME,
  away: AWAY,
  sets: { '1': { home: team('', [0, 0], { service: skill(20), attack: skill(50) }), away: team('', [0, 0], { reception: skill(-12) }) } },
};

const SUMMARY: ScoutSummary = {
  set_score: [1, 1],
  sets: [
    { set_number: 2, score: [21, 25], partials: [], duration_minutes: 0 },
    { set_number: 1, score: [25, 18], partials: [[8, 4], [16, 10], [21, 15]], duration_minutes: 27 },
  ],
};

// The detail the server knows: the list item lacks its files, location and preview-facing fields.
const DETAIL: DecoratedMatch = {
  ...PANEL_MATCH,
  round: 'Round 4',
  date: '2025-03-10T19:30:00Z',
  scouts: [{ ...PANEL_MATCH.scouts![0]!, parsed_at: '2025-03-11T08:05:00Z', scouted_by: 'Anna', team_match_status: 'partial' }, PANEL_MATCH.scouts![1]!],
};

interface Answers {
  detail?: DecoratedMatch;
  stats?: MatchStatistics | null;
  summary?: ScoutSummary;
}

function serve({ detail = DETAIL, stats = STATS, summary = SUMMARY }: Answers = {}) {
  server.on('GET', '/matches/m1', (_req, res) => sendJson(res, 200, { data: detail }));
  server.on('GET', '/matches/m1/scout/summary', (_req, res) => sendJson(res, 200, { data: summary }));
  server.on('GET', '/matches/m1/scout/preview', (_req, res) =>
    sendJson(res, 200, { data: { competition: 'Serie A', referees: 'Rossi', match_date: '2025-03-01' } }),
  );
  server.on('GET', '/matches/m1/scout/stats', (_req, res) =>
    stats ? sendJson(res, 200, { data: stats }) : sendJson(res, 404, { message: 'No statistics' }),
  );
  server.on('GET', '/analytics/matches/m1/player-stats', (_req, res) =>
    sendJson(res, 200, { data: { players: [{ player_number: 7, team_id: 'th', role: 'OH', rows: [statsRow('attack', { total: 20, kills: 8 })] }] } }),
  );
}

function renderTab(props: { match?: unknown; scoutFileId?: string | null } = {}) {
  const actions = { onOpenAnalytics: vi.fn(), onOpenFullAnalysis: vi.fn() };
  const queryClient = render(
    <TooltipProvider>
      <MatchOverviewTab matchId="m1" {...props} {...actions} />
    </TooltipProvider>,
  );
  return { ...actions, queryClient };
}

const rowOf = (table: string, label: string) =>
  within(screen.getByRole('table', { name: table }))
    .getByRole('rowheader', { name: label })
    .closest('tr')!;
const cells = (row: HTMLElement) => within(row).getAllByRole('cell').map((cell) => [cell.textContent, cell.style.color]);
const requestsTo = (pathname: string) => server.requests.filter((request) => request.pathname === pathname);

describe('the match overview tab', () => {
  it('heads the match with its round, the file’s team names around the sets won, set chips and date line', async () => {
    serve();
    renderTab({ scoutFileId: 's2' });

    expect(await screen.findByText('1 – 1')).toBeTruthy();
    const heading = screen.getByRole('banner');
    expect(within(heading).getByText('Round 4')).toBeTruthy();
    // The chosen file writes its teams as "Blu Team" and "Verde".
    expect(within(heading).getByRole('heading').textContent).toBe('Blu Team1 – 1Verde');
    expect(within(screen.getByRole('list', { name: 'Set scores' })).getAllByRole('listitem').map((item) => item.textContent)).toEqual([
      '25:18',
      '21:25',
    ]);
    expect(within(heading).getByText('10 Mar 2025 · 19:30')).toBeTruthy();
    // Every scout request names the chosen file; the overview ignores the analysis filter.
    // The heading can come from the summary before the statistics are asked for.
    await waitFor(() => expect(requestsTo('/matches/m1/scout/stats')).not.toHaveLength(0));
    expect(new URL(requestsTo('/matches/m1/scout/stats')[0]!.url, 'http://x').search).toBe('?scout_id=s2');
  });

  it('shows the list item at once and says "vs" before any set is won', async () => {
    let answer: () => void = () => {};
    const held = new Promise<void>((resolve) => {
      answer = resolve;
    });
    server.on('GET', '/matches/m1', async (_req, res) => {
      await held;
      sendJson(res, 200, { data: { ...DETAIL, json_status: 'missing' } });
    });
    renderTab({ match: { ...PANEL_MATCH, json_status: 'missing', round: 'Round 1' } });

    expect(screen.getByText('Round 1')).toBeTruthy();
    expect(within(screen.getByRole('banner')).getByRole('heading').textContent).toBe('Rosso VolleyvsBlu Team');
    expect(screen.getByText('No scout data available')).toBeTruthy();
    answer();
    // The detail then takes over from the list item.
    expect(await screen.findByText('Round 4')).toBeTruthy();
  });

  it('shows the scout file card, key rates, efficiencies, team sections and players with statistics', async () => {
    serve();
    renderTab({ match: PANEL_MATCH });

    // The card reads the file from the detail, which follows the list item.
    await screen.findByText('Round 4');
    const card = await screen.findByRole('region', { name: 'Scout file' });
    const rows = within(card)
      .getAllByRole('term')
      .map((term) => [term.textContent, term.nextElementSibling?.textContent]);
    expect(rows).toEqual([
      ['Scheduled', 'Rosso Volley vs Blu Team'],
      ['Competition', 'Serie A'],
      ['Referees', 'Rossi'],
      ['File date', '01 Mar 2025 (fixture: 10 Mar 2025)'],
      ['Parsed', '11 Mar 2025 · 08:05'],
      ['Scouted by', 'Anna'],
    ]);
    expect(within(card).getByRole('note').textContent).toBe("Only one of this file's teams matches this match.");

    expect(cells(rowOf('Key Rates', 'Sideout'))).toEqual([
      ['72.3%', METRIC_COLOURS.green],
      ['45.0%', METRIC_COLOURS.red],
    ]);
    expect(cells(rowOf('Key Rates', 'Breakpoint'))[1]![0]).toBe('12.5%');
    expect(cells(rowOf('Efficiency', 'Serve'))).toEqual([
      ['+35.0%', METRIC_COLOURS.green],
      ['-5.0%', METRIC_COLOURS.red],
    ]);
    expect(
      within(screen.getByRole('table', { name: 'Efficiency' }))
        .getAllByRole('rowheader')
        .map((header) => header.textContent),
    ).toEqual(['Serve', 'Reception', 'Attack', 'Block', 'Set']);
    expect(cells(rowOf('Efficiency', 'Block'))[0]![0]).toBe('+0.0%');

    expect(screen.getByRole('region', { name: 'Rotation Stats' })).toBeTruthy();
    // A player opens as their profile over the match's edition.
    server.on('GET', '/analytics/teams/th/players/7/set-stats', (_req, res) =>
      sendJson(res, 200, { data: { player_name: 'Giulia Rossi', role: 'OH', rows: [{ skill: 'attack', match_id: 'm1', total: 20, positives: 8, errors: 2, kills: 8 }] } }),
    );
    server.on('GET', '/analytics/league-editions/e1/matches', (_req, res) => sendJson(res, 200, { data: [] }));
    server.on('GET', '/teams', (_req, res) => sendJson(res, 200, { data: [{ id: 'th', name: 'Rosso Volley' }] }));
    expect(await screen.findByRole('button', { name: 'Player 7' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Player 7' }));
    const player = screen.getByRole('region', { name: 'Player' });
    expect(within(player).getByLabelText('Jersey 7')).toBeTruthy();
    expect(await within(player).findByText('Giulia Rossi')).toBeTruthy();
    expect(await within(player).findByText('Edition · 1 match · 20 actions')).toBeTruthy();
    expect(requestsTo('/analytics/teams/th/players/7/set-stats').map((request) => request.url)).toEqual([
      '/analytics/teams/th/players/7/set-stats?edition_id=e1&set_number=0',
    ]);
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(screen.getByRole('region', { name: 'Key Rates' })).toBeTruthy();
  });

  it('says there is no scout data when the match has no statistics', async () => {
    serve({ stats: null });
    renderTab();
    expect(await screen.findByText('No scout data available')).toBeTruthy();
    expect(screen.queryByRole('region', { name: 'Scout file' })).toBeNull();
  });

  it('lists each set with its scores, how it went and its efficiencies on the Sets switch', async () => {
    serve();
    renderTab();
    await screen.findByRole('region', { name: 'Key Rates' });
    fireEvent.click(screen.getByRole('radio', { name: 'Sets' }));

    const first = await screen.findByRole('region', { name: 'Set 1' });
    expect([...first.querySelectorAll('[data-won]')].map((side) => side.textContent)).toEqual(['Rosso Volley25']);
    expect(within(first).getByText('8-4 → 16-10 → 21-15 · 27 min')).toBeTruthy();
    expect(
      within(first)
        .getAllByRole('rowheader')
        .map((header) => [header.textContent, ...cells(header.closest('tr')!).map(([text]) => text)]),
    ).toEqual([
      ['Serve', '+20.0%', '+0.0%'],
      ['Reception', '+0.0%', '-12.0%'],
      ['Attack', '+50.0%', '+0.0%'],
    ]);

    const second = screen.getByRole('region', { name: 'Set 2' });
    expect([...second.querySelectorAll('[data-won]')].map((side) => side.textContent)).toEqual(['Blu Team25']);
    expect(within(second).getByText('No data')).toBeTruthy();
    expect(screen.getAllByRole('region').map((region) => region.getAttribute('aria-label'))).toEqual(['Set 1', 'Set 2']);
  });

  it('says so when the summary has no sets', async () => {
    serve({ summary: { set_score: null, sets: [] } });
    const queryClient = renderTab().queryClient;
    await screen.findByRole('region', { name: 'Key Rates' });
    fireEvent.click(screen.getByRole('radio', { name: 'Sets' }));
    // Still so once every answer, the summary's included, has arrived.
    await waitFor(() => expect(queryClient.isFetching()).toBe(0));
    expect(screen.getByText('No set data available')).toBeTruthy();
  });

  it('goes back to analytics and on to the full analysis', async () => {
    serve();
    const actions = renderTab();
    fireEvent.click(screen.getByRole('button', { name: 'Analytics' }));
    fireEvent.click(screen.getByRole('button', { name: 'Full Analysis' }));
    expect(actions.onOpenAnalytics).toHaveBeenCalledTimes(1);
    expect(actions.onOpenFullAnalysis).toHaveBeenCalledTimes(1);
    await screen.findByRole('region', { name: 'Key Rates' });
  });

  it('says the match is not found when neither the list nor the server has it', async () => {
    server.on('GET', '/matches/m1', (_req, res) => sendJson(res, 404, { message: 'Not found' }));
    renderTab({ match: { ...PANEL_MATCH, id: 'other' } });
    expect(await screen.findByText('Match not found')).toBeTruthy();
  });
});

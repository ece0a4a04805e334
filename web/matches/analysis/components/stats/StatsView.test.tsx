import { act, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../../test/loopbackServer';
import { TooltipProvider } from '../../../../core/ui/Tooltip';
import { useAnalysisStore } from '../../../player/analysisStore';
import type { MatchStatistics, SkillRecord, TeamStatistics } from '../../../scout/types';
import { EMPTY_SKILL_RECORD } from '../../statsColumns';
import { SCROLL_AFTER_OPEN_MS } from './SkillCard';
import { StatsView } from './StatsView';
import { PANEL_MATCH } from '../../../../test/analysisPanelHarness';
import { panelTestServer } from '../../../../test/analysisPanelServer';

const { server, render } = panelTestServer(startLoopbackServer);
// Registered after the shared set-up, so it runs before the wait for requests.
afterEach(() => {
  vi.useRealTimers();
});

const skill = (fields: Partial<SkillRecord>): SkillRecord => ({ ...EMPTY_SKILL_RECORD, ...fields });

const HOME: TeamStatistics = {
  team_name: 'Rosso Volley',
  sideout_rate: 66.7,
  breakpoint_rate: 20,
  rotations: {
    '1': { sideout_rate: 70, breakpoint_rate: 40, point_diff: 3 },
    '4': { sideout_rate: 50, breakpoint_rate: 10, point_diff: -2 },
  },
  skills: {
    attack: skill({
      total: 20,
      points: 9,
      errors: 2,
      blocked: 1,
      success_rate: 45,
      efficiency: 30,
      error_rate: 10,
      blocked_rate: 5,
      zones: { '4': skill({ total: 8, points: 4, success_rate: 50, efficiency: 37.5, error_rate: 12.5 }) },
    }),
    service: skill({ total: 18, points: 2, errors: 3, success_rate: 11.1, efficiency: 5 }),
  },
};

const AWAY: TeamStatistics = {
  team_name: '',
  sideout_rate: 80,
  breakpoint_rate: 33.3,
  situations: {
    total_rallies: 45,
    baseline_win_pct: 0.5,
    splits: [{ key: 'after_timeout', label: 'After a timeout', rallies: 4, win_pct: 0.75, delta: 0.25 }],
  },
  skills: { attack: skill({ total: 22, points: 12, errors: 1, blocked: 2, success_rate: 54.5, efficiency: 40.9 }), set: skill({ total: 3, points: 1 }) },
};

const STATS: MatchStatistics = { home: HOME, away: AWAY };

function serveStats(stats: MatchStatistics | null = STATS) {
  const answer = (_req: unknown, res: Parameters<Parameters<LoopbackServer['on']>[2]>[1]) =>
    stats ? sendJson(res, 200, { data: stats }) : sendJson(res, 404, { message: 'No statistics' });
  server.on('GET', '/matches/m1/scout/stats', answer);
  server.on('POST', '/matches/m1/scout/stats', answer);
}

function renderStats(scoutId: string | null = null) {
  render(
    <TooltipProvider>
      <StatsView match={PANEL_MATCH} scoutId={scoutId} />
    </TooltipProvider>,
  );
}

const statsRequests = () => server.requests.filter((request) => request.pathname === '/matches/m1/scout/stats');

describe('the statistics request', () => {
  it('carries the stored filter of the match', async () => {
    serveStats();
    useAnalysisStore.getState().setSearchFilters('m1', { team: 'home', skills: ['attack', 'block'] });
    useAnalysisStore.getState().setSearchFilters('m2', { team: 'away' });
    renderStats('s2');

    await screen.findByText('Rotation Stats');
    expect(statsRequests().map((request) => [request.method, new URL(request.url, 'http://x').search])).toEqual([
      ['GET', '?team=home&skills=attack&skills=block&scout_id=s2'],
    ]);
  });

  it('carries the stored rotation conditions with the filter', async () => {
    serveStats();
    useAnalysisStore.getState().setSearchFilters('m1', { phase: 'SO' });
    useAnalysisStore.getState().setRotationConditions('m1', [{ team: 'home', type: 'setter_zone', player_num: 0, zone: 4 }]);
    renderStats();

    await screen.findByText('Rotation Stats');
    const [request] = statsRequests();
    expect(request?.method).toBe('POST');
    expect(JSON.parse(request!.body)).toEqual({
      phase: 'SO',
      rotation_conditions: [{ team: 'home', type: 'setter_zone', player_num: 0, zone: 4 }],
    });
  });

  it('says so when the match has no statistics', async () => {
    serveStats(null);
    renderStats();
    expect(await screen.findByText('No statistics available for this match.')).toBeTruthy();
  });
});

describe('the statistics view', () => {
  it('names both teams, the match record standing in for a missing name', async () => {
    serveStats();
    renderStats();
    await screen.findByText('Rotation Stats');
    expect(screen.getAllByText('Rosso Volley').length).toBeGreaterThan(0);
    expect(screen.getAllByText('Blu Team').length).toBeGreaterThan(0);
    expect(screen.getByText('Home')).toBeTruthy();
    expect(screen.getByText('Away')).toBeTruthy();
    expect(screen.getByText('vs')).toBeTruthy();
  });

  it('shows side-out and break-point rates of both sides', async () => {
    serveStats();
    renderStats();
    const sideOut = await screen.findByRole('region', { name: 'Side-out %' });
    expect(within(sideOut).getByText('66.7%')).toBeTruthy();
    expect(within(sideOut).getByText('80.0%')).toBeTruthy();
    const breakPoint = screen.getByRole('region', { name: 'Break-point %' });
    expect(within(breakPoint).getByText('20.0%')).toBeTruthy();
    expect(within(breakPoint).getByText('33.3%')).toBeTruthy();
  });

  it('lists rotations in court order with zeros for missing zones and signed differences', async () => {
    serveStats();
    renderStats();
    const home = await screen.findByRole('table', { name: 'HOME rotations' });
    const rows = within(home)
      .getAllByRole('row')
      .slice(1)
      .map((row) => Array.from(row.children, (cell) => cell.textContent));
    expect(rows).toEqual([
      ['Z1', '70.0%', '40.0%', '+3'],
      ['Z6', '0.0%', '0.0%', '0'],
      ['Z5', '0.0%', '0.0%', '0'],
      ['Z4', '50.0%', '10.0%', '-2'],
      ['Z3', '0.0%', '0.0%', '0'],
      ['Z2', '0.0%', '0.0%', '0'],
    ]);
    expect(within(screen.getByRole('table', { name: 'AWAY rotations' })).getAllByRole('row')).toHaveLength(7);
  });

  it('shows the team panels it has a record for, one per side, and leaves out the ones nobody has', async () => {
    serveStats();
    renderStats();
    const situations = await screen.findByRole('region', { name: 'Situations' });
    const away = within(situations).getByRole('region', { name: 'Situations · Blu Team' });
    expect(away.querySelector('.an-team-card__line')?.textContent).toBe('Baseline rally win rate 50.0% · 45 rallies');
    expect(within(away).getByText('After a timeout')).toBeTruthy();
    expect(within(away).getByText('+25.0%')).toBeTruthy();
    expect(within(away).getByText('low n')).toBeTruthy();
    const home = within(situations).getByRole('region', { name: 'Situations · Rosso Volley' });
    expect(within(home).getByText("No rally data yet for this team. Re-aggregate the edition's matches to populate it.")).toBeTruthy();
    expect(screen.queryByRole('region', { name: 'Starting Lineup' })).toBeNull();
    expect(screen.queryByRole('region', { name: 'Attack Zones' })).toBeNull();
  });

  it('shows the four main skill cards, and minor skills only when touched', async () => {
    serveStats();
    renderStats();
    await screen.findByText('Rotation Stats');
    const cards = screen.getAllByRole('button', { expanded: false }).map((button) => button.textContent);
    expect(cards).toEqual(['Attack', 'Service', 'Reception', 'Block', 'Set']);
    expect(screen.queryByRole('region', { name: 'Dig' })).toBeNull();
  });

  it('gives a card both sides\' points, success rate, errors, blocked attacks and efficiency', async () => {
    serveStats();
    renderStats();
    const attack = await screen.findByRole('region', { name: 'Attack' });
    expect(attack.textContent).toContain('9 / 20');
    expect(attack.textContent).toContain('Kill% 45.0%');
    expect(attack.textContent).toContain('Err: 2');
    expect(attack.textContent).toContain('Blo: 1');
    expect(attack.textContent).toContain('Eff: 30.0%');
    expect(attack.textContent).toContain('12 / 22');
    const service = screen.getByRole('region', { name: 'Service' });
    expect(service.textContent).toContain('Ace% 11.1%');
    expect(service.textContent).not.toContain('Blo:');
    expect(screen.getByRole('region', { name: 'Reception' }).textContent).toContain('Perf%');
    expect(screen.getByRole('region', { name: 'Set' }).textContent).toContain('Succ%');
  });

  it('opens a card\'s zone table from its header and brings the card into view a moment later', async () => {
    serveStats();
    renderStats();
    const attack = await screen.findByRole('region', { name: 'Attack' });
    const scrolled = vi.fn();
    attack.scrollIntoView = scrolled;
    vi.useFakeTimers();
    fireEvent.click(within(attack).getByRole('button', { name: 'Attack' }));

    const table = within(attack).getByRole('table', { name: 'Attack by zone' });
    const rows = within(table)
      .getAllByRole('row')
      .map((row) => Array.from(row.children, (cell) => cell.textContent));
    expect(rows[0]).toEqual(['ZONE', '', 'TOT', 'ERR%', 'BLO%', 'RA', 'TSO', 'TBP', 'RA#+', 'PTS%', 'EFF%']);
    // Zone 1 first, home then away; zone 4 is the home side's only recorded zone.
    expect(rows.slice(1, 3).map((row) => row.slice(0, 3))).toEqual([
      ['Z1', 'H', '-'],
      ['', 'A', '-'],
    ]);
    expect(rows[7]).toEqual(['Z4', 'H', '8', '12.5%', '0.0%', '0.0%', '0.0%', '0.0%', '0.0%', '50.0%', '37.5%']);
    expect(rows.slice(-2).map((row) => row.slice(0, 3))).toEqual([
      ['TOT', 'H', '20'],
      ['', 'A', '22'],
    ]);

    expect(scrolled).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(SCROLL_AFTER_OPEN_MS));
    expect(scrolled).toHaveBeenCalledTimes(1);

    fireEvent.click(within(attack).getByRole('button', { name: 'Attack' }));
    expect(within(attack).queryByRole('table')).toBeNull();
  });
});

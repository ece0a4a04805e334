import { QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { configure, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { createApiClient } from '../../../core/api/client';
import { createQueryClient } from '../../../core/api/queryClient';
import { ApiClientContext } from '../../../core/api/apiClientContext';
import { setWindowWide } from '../../../test/appHarness';
import type { Match } from '../../catalogue/types';
import type { ScoutAction, ScoutPoint, ScoutSet } from '../../scout/types';
import { MatchOverviewScreen } from './MatchOverviewScreen';

// A whole screen renders at once under jsdom; give it room on a busy machine.
configure({ asyncUtilTimeout: 5000 });
vi.setConfig({ testTimeout: 20_000 });

let server: LoopbackServer;
let queryClient: QueryClient | undefined;

beforeAll(async () => {
  server = await startLoopbackServer();
});
afterAll(() => server.close());
// Requests still on their way would land in the next test's record.
afterEach(async () => {
  const settled = queryClient;
  if (settled) await waitFor(() => expect(settled.isFetching()).toBe(0));
  queryClient = undefined;
});

const MATCH: Match = {
  id: 'm1',
  edition_id: 'e1',
  home_team_id: 'th',
  away_team_id: 'ta',
  home_team_name: 'Rosso Volley',
  away_team_name: 'Blu Team',
  round: 'Round 3',
  location: 'PalaRosso',
  date: '2025-03-08T18:30:00Z',
  created_at: '2025-01-01T00:00:00Z',
  json_status: 'available',
  is_private: false,
  scouts: [
    { id: 's1', is_primary: true, team_match_status: 'ok', home_team_abbr: 'RSV', away_team_abbr: 'BLU' },
    {
      id: 's2',
      is_primary: false,
      team_match_status: 'mismatch',
      uploaded_by_team_id: 'ta',
      scout_home_name: 'Blu Team',
      scout_away_name: 'Verde',
    },
  ],
  videos: [{ id: 'v1', video_url: 'https://videos.test/v1.mp4' }, { id: 'v2', label: 'Tribune camera', video_url: 'https://videos.test/v2.mp4' }],
};

const SUMMARY = {
  set_score: [1, 1],
  home_team_abbr: 'RSV',
  away_team_abbr: 'BLU',
  sets: [
    { set_number: 2, score: [19, 25], partials: [[19, 25]], duration_minutes: 0 },
    { set_number: 1, score: [25, 20], partials: [[8, 5], [16, 14], [25, 20]], duration_minutes: 24 },
  ],
};

const SETS: ScoutSet[] = [
  { id: 'set1', set_number: 1, video_sync_offset: 30 },
  { id: 'set2', set_number: 2, video_sync_offset: 0 },
];

function point(fields: Partial<ScoutPoint> & Pick<ScoutPoint, 'id' | 'point' | 'point_index'>): ScoutPoint {
  return {
    serving_team: 'home',
    rally_winner: 'home',
    rotation: { home_setter_number: 7, home_setter_zone: 1, away_setter_number: 12, away_setter_zone: 4 },
    timeouts: [],
    substitutions: [],
    lineup_updates: [],
    local_timestamp: '01.02.00',
    ...fields,
  };
}

// Sent out of order: rows follow the rally order within the set.
const SET1_POINTS: ScoutPoint[] = [
  point({
    id: 'p2',
    point: 'a1:1',
    point_index: 1,
    rally_winner: 'away',
    rotation: { home_setter_number: null, home_setter_zone: 6, away_setter_number: 12, away_setter_zone: 4 },
    timeouts: [{ team: 'away', local_timestamp: '01.03.00' }],
    substitutions: [{ team: 'home', sub_out: 4, sub_in: 15, local_timestamp: '01.03.10' }],
  }),
  point({ id: 'p1', point: '*1:0', point_index: 0 }),
];

function action(fields: Partial<ScoutAction> & Pick<ScoutAction, 'id' | 'point_id' | 'team' | 'player_number' | 'skill'>): ScoutAction {
  return { point: { set_id: 'set1' }, local_timestamp: '', action_index: 0, ...fields };
}

const SET1_ACTIONS: ScoutAction[] = [
  action({ id: 'a1', point_id: 'p1', team: 'home', player_number: 9, skill: 'service', skill_type: 'quick', result_action: 'exclamation', phase: 'BP', details: { from_zone: 1, to_zone: 5 }, local_timestamp: '01.02.03' }),
  action({ id: 'a2', point_id: 'p1', team: 'away', player_number: 3, skill: 'Reception', skill_type: 'high', result_action: 'Plus ', phase: 'SO', details: { to_zone: 5 }, local_timestamp: '01.02.05', action_index: 1 }),
  action({ id: 'a3', point_id: 'p1', team: 'away', player_number: 12, skill: 'set', skill_type: 'high', result_action: null, phase: 'SO', details: { setter_call: 'K1', set_type: 'F' }, action_index: 2 }),
  action({
    id: 'a4',
    point_id: 'p1',
    team: 'away',
    player_number: 8,
    skill: 'attack',
    skill_type: 'quick',
    result_action: 'double-plus',
    phase: 'SO',
    details: { from_zone: 4, to_zone: 1, num_blockers: 2, attack_combination: 'X5' } as ScoutAction['details'],
    local_timestamp: '01.02.09',
    action_index: 3,
  }),
  action({ id: 'a5', point_id: 'p2', team: 'home', player_number: 9, skill: 'service', skill_type: 'tense', result_action: 'double-minus', phase: 'BP', local_timestamp: '00:10' }),
];

const SECOND_FILE_SETS: ScoutSet[] = [{ id: 'set9', set_number: 1, video_sync_offset: 0 }];
const SECOND_FILE_POINTS: ScoutPoint[] = [point({ id: 'p9', point: '0:1', point_index: 0, serving_team: 'away', rally_winner: 'away' })];

const scoutIdOf = (url: string) => new URL(url, 'http://loopback').searchParams.get('scout_id');

function serveMatch(match: Match = MATCH) {
  server.on('GET', '/matches/m1', (_req, res) => sendJson(res, 200, { data: match }));
  server.on('GET', '/matches/m1/scout/sets', (req, res) =>
    sendJson(res, 200, { data: scoutIdOf(req.url) === 's2' ? SECOND_FILE_SETS : SETS }),
  );
  server.on('GET', '/matches/m1/scout/summary', (req, res) =>
    sendJson(res, 200, { data: scoutIdOf(req.url) === 's2' ? { ...SUMMARY, set_score: [0, 1], sets: [] } : SUMMARY }),
  );
  server.on('GET', '/matches/m1/scout/preview', (_req, res) => sendJson(res, 200, { data: { home_team: 'Rosso Volley' } }));
  server.on('GET', '/matches/scout/sets/set1/points', (_req, res) => sendJson(res, 200, { data: { points: SET1_POINTS } }));
  server.on('GET', '/matches/scout/sets/set1/actions', (_req, res) => sendJson(res, 200, { data: SET1_ACTIONS }));
  server.on('GET', '/matches/scout/sets/set2/points', (_req, res) => sendJson(res, 200, { data: [] }));
  server.on('GET', '/matches/scout/sets/set2/actions', (_req, res) => sendJson(res, 200, { data: [] }));
  server.on('GET', '/matches/scout/sets/set9/points', (_req, res) => sendJson(res, 200, { data: SECOND_FILE_POINTS }));
  server.on('GET', '/matches/scout/sets/set9/actions', (_req, res) => sendJson(res, 200, { data: [] }));
}

function renderScreen(path = '/app/home/m/m1') {
  const client = createApiClient({ baseURL: server.origin });
  queryClient = createQueryClient();
  // The detail is retried once; the retry need not wait.
  queryClient.setDefaultOptions({ queries: { ...queryClient.getDefaultOptions().queries, retryDelay: 0 } });
  const router = createMemoryRouter(
    [
      { path: '/app/home', element: <p>Home screen</p> },
      { path: '/app/home/m/:matchId', element: <MatchOverviewScreen /> },
    ],
    { initialEntries: [path] },
  );
  render(
    <QueryClientProvider client={queryClient}>
      <ApiClientContext.Provider value={client}>
        <RouterProvider router={router} />
      </ApiClientContext.Provider>
    </QueryClientProvider>,
  );
  return { router };
}

const requestsTo = (pathname: string) => server.requests.filter((request) => request.pathname === pathname);
const pointButton = (n: number) => screen.findByRole('button', { name: `Point ${n}` });
const pointActions = (n: number) => screen.findByRole('region', { name: `Point ${n} actions` });

beforeEach(() => {
  server.reset();
  setWindowWide(true);
});

describe('a match that cannot be opened', () => {
  it.each([
    ['does not exist', 404],
    ['is not shared with the user', 403],
    ['fails on the server', 500],
  ])('shows "Match not found" when it %s, with a way back to the matches', async (_case, status) => {
    server.on('GET', '/matches/m404', (_req, res) => sendJson(res, status, { message: 'Match not found' }));
    const { router } = renderScreen('/app/home/m/m404');

    expect(await screen.findByText('Match not found')).toBeTruthy();
    expect(screen.getByText("The match you are looking for does not exist or you don't have access to it.")).toBeTruthy();
    fireEvent.click(screen.getByRole('link', { name: 'Back to Matches' }));
    await waitFor(() => expect(router.state.location.pathname).toBe('/app/home'));
    expect(screen.getByText('Home screen')).toBeTruthy();
  });
});

describe('the match header and its files', () => {
  it.each([
    ['wide', true],
    ['narrow', false],
  ])('on a %s window show the title, date line, round, location and both teams', async (_case, wide) => {
    setWindowWide(wide);
    serveMatch();
    renderScreen();

    expect(await screen.findByRole('heading', { level: 1, name: 'Rosso Volley vs Blu Team' })).toBeTruthy();
    expect(screen.getByText('08 Mar 2025 · 18:30')).toBeTruthy();
    expect(screen.getByText('Round 3')).toBeTruthy();
    expect(screen.getByText('PalaRosso')).toBeTruthy();
    expect(screen.getByRole('img', { name: 'Rosso Volley' })).toBeTruthy();
    expect(screen.getByRole('img', { name: 'Blu Team' })).toBeTruthy();
  });

  it('summarise sets won and each set with its partial scores and length', async () => {
    serveMatch();
    renderScreen();

    const result = await screen.findByRole('region', { name: 'Result' });
    await waitFor(() => expect(within(result).getAllByRole('listitem')).toHaveLength(2));
    const [first, second] = within(result).getAllByRole('listitem');
    expect(first!.textContent).toBe('Set 125-2024 min8-5 → 16-14 → 25-20');
    // One pair is no progression, and a length of 0 is not a length.
    expect(second!.textContent).toBe('Set 219-25');
    expect(result.textContent).toContain('RSV1–1BLU');
  });

  it.each([
    ['no sets won and no sets', {}, 'RSV–BLU', []],
    ['sets won only', { set_score: [3, 1] }, 'RSV3–1BLU', []],
    ['empty parts', { set_score: null, sets: null }, 'RSV–BLU', []],
    ['a set without a score and one without a number', { sets: [{ duration_minutes: 12 }, { set_number: 1 }] }, 'RSV–BLU', ['Set 1', 'Set –12 min']],
    ['a set with a score but no sets won', { sets: [{ set_number: 2, score: [25, 23] }] }, 'RSV–BLU', ['Set 225-23']],
  ])('still show the screen with a partial summary: %s', async (_case, partial, sets, rows) => {
    serveMatch({ ...MATCH, scout_summary: null });
    server.on('GET', '/matches/m1/scout/summary', (_req, res) =>
      sendJson(res, 200, { data: { home_team_abbr: 'RSV', away_team_abbr: 'BLU', ...partial } }),
    );
    renderScreen();

    const result = await screen.findByRole('region', { name: 'Result' });
    expect(result.querySelector('.mo-summary__sets')!.textContent).toBe(sets);
    expect(within(result).queryAllByRole('listitem').map((item) => item.textContent)).toEqual(rows);
    expect(screen.getByRole('heading', { level: 1, name: 'Rosso Volley vs Blu Team' })).toBeTruthy();
    expect(await screen.findByRole('tab', { name: 'Set 1' })).toBeTruthy();
  });

  it('list the scout files with primary star and team check, and the videos by number or label', async () => {
    serveMatch();
    renderScreen();

    const files = await screen.findByRole('region', { name: 'Scout files' });
    const primary = within(files).getByRole('radio', { name: 'RSV · BLU' });
    const other = within(files).getByRole('radio', { name: 'Blu' });
    expect((primary as HTMLInputElement).checked).toBe(true);
    expect((other as HTMLInputElement).checked).toBe(false);
    expect(within(files).getAllByText('Primary')).toHaveLength(1);
    expect(within(files).getByText("This file's teams match this match.")).toBeTruthy();
    expect(within(files).getByText('Blu Team vs Verde')).toBeTruthy();
    expect(other.getAttribute('aria-describedby')).toBeTruthy();
    expect(document.getElementById(other.getAttribute('aria-describedby')!)!.textContent).toBe(
      "This file's teams are not the two teams scheduled for this match.",
    );

    const videos = screen.getByRole('region', { name: 'Videos' });
    expect(within(videos).getAllByRole('listitem').map((item) => item.textContent)).toEqual(['Video 1', 'Tribune camera']);
  });

  it('offer no choice of file when the match has a single one', async () => {
    serveMatch({ ...MATCH, scouts: [MATCH.scouts![0]!], videos: [] });
    renderScreen();

    const files = await screen.findByRole('region', { name: 'Scout files' });
    expect(within(files).queryByRole('radio')).toBeNull();
    expect(within(files).getByText('RSV · BLU')).toBeTruthy();
    expect(screen.queryByRole('region', { name: 'Videos' })).toBeNull();
  });
});

describe('scouting data states', () => {
  it('say the data is being processed while no sets exist yet', async () => {
    serveMatch({ ...MATCH, json_status: 'processing' });
    server.on('GET', '/matches/m1/scout/sets', (_req, res) => sendJson(res, 200, { data: [] }));
    renderScreen();

    expect(await screen.findByText('Scouting data is being processed...')).toBeTruthy();
    expect(screen.queryByRole('tab')).toBeNull();
  });

  it('show set tabs for a file still processing once its sets are there', async () => {
    serveMatch({ ...MATCH, json_status: 'processing' });
    renderScreen();

    expect(await screen.findByRole('tab', { name: 'Set 1' })).toBeTruthy();
    expect(screen.queryByText('Scouting data is being processed...')).toBeNull();
  });

  it('say no data is attached, without asking for any scouting data', async () => {
    serveMatch({ ...MATCH, json_status: 'missing', scouts: [], scout_summary: null });
    renderScreen();

    expect(await screen.findByText('No Scouting Data')).toBeTruthy();
    expect(screen.getByText('No scouting data has been attached to this match yet')).toBeTruthy();
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(server.requests.filter((request) => request.pathname.includes('/scout'))).toEqual([]);
  });

  it('report a failure to load the sets and load them again on request', async () => {
    serveMatch();
    let failing = true;
    server.on('GET', '/matches/m1/scout/sets', (_req, res) =>
      failing ? sendJson(res, 500, { message: 'Scout store offline' }) : sendJson(res, 200, { data: SETS }),
    );
    renderScreen();

    expect(await screen.findByText('Scout store offline')).toBeTruthy();
    failing = false;
    fireEvent.click(screen.getByRole('button', { name: 'Try Again' }));
    expect(await screen.findByRole('tab', { name: 'Set 1' })).toBeTruthy();
  });
});

describe('points and actions of a set', () => {
  it('open one tab per set, labelled by set number, with the first set chosen', async () => {
    serveMatch();
    renderScreen();

    const tabs = await screen.findAllByRole('tab');
    expect(tabs.map((tab) => tab.textContent)).toEqual(['Set 1', 'Set 2']);
    expect(tabs[0]!.getAttribute('aria-selected')).toBe('true');
    expect(requestsTo('/matches/scout/sets/set2/points')).toHaveLength(0);
  });

  it('label the tabs of a file that left out its first set by their own numbers, in play order', async () => {
    serveMatch();
    server.on('GET', '/matches/m1/scout/sets', (_req, res) =>
      sendJson(res, 200, {
        data: [
          { id: 'set9', set_number: 3, video_sync_offset: 0 },
          { id: 'set2', set_number: 2, video_sync_offset: 0 },
        ],
      }),
    );
    renderScreen();

    await waitFor(() => expect(screen.getAllByRole('tab').map((tab) => tab.textContent)).toEqual(['Set 2', 'Set 3']));
    expect(screen.getByRole('tab', { name: 'Set 2' }).getAttribute('aria-selected')).toBe('true');
    fireEvent.mouseDown(screen.getByRole('tab', { name: 'Set 3' }));
    expect(await pointButton(1)).toBeTruthy();
    expect(requestsTo('/matches/scout/sets/set9/points')).toHaveLength(1);
  });

  it('list the rallies in order with score, server, winner, setter zones, timeouts and substitutions', async () => {
    serveMatch();
    renderScreen();

    const first = await pointButton(1);
    const second = await pointButton(2);
    expect(first.getAttribute('aria-expanded')).toBe('false');
    // Marker characters before the score are not part of it.
    expect(first.textContent).toBe('7z1RSV1:0BLUz412');
    expect(second.textContent).toBe('-z6RSV1:1STBLUz412');
    expect(within(second).getByTitle('Away timeout').textContent).toBe('T');
    expect(within(second).getByTitle('Home substitution').textContent).toBe('S');
    expect(within(first).getByTitle('Home serving')).toBeTruthy();
  });

  it('open a rally onto its actions with their notation, context and times', async () => {
    serveMatch();
    renderScreen();

    const trigger = await pointButton(1);
    fireEvent.click(trigger);
    expect(trigger.getAttribute('aria-expanded')).toBe('true');
    const region = await pointActions(1);
    expect(trigger.getAttribute('aria-controls')).toBe(region.id);
    await waitFor(() => expect(within(region).getAllByRole('listitem')).toHaveLength(4));
    const [serve, reception, set, attack] = within(region).getAllByRole('listitem') as HTMLElement[];

    const chip = (row: HTMLElement, title: string) => within(row).getByTitle(title).textContent;
    expect([chip(serve!, 'Service'), chip(serve!, 'Quick'), chip(serve!, 'Poor'), chip(serve!, 'Break-point')]).toEqual(['S', 'Q', '!', 'BP']);
    expect(serve!.textContent).toContain('Z1→5');
    // 01.02.03 is 3723 s on the scout clock. No video time: without a player
    // there is no mapping from scout time to video time, only the set's offset.
    expect(serve!.textContent).toContain('scout 3723 s');
    expect(region.textContent).not.toMatch(/video/i);
    expect(within(serve!).getByTitle('RSV').textContent).toBe('9');

    // A result written "Plus " still reads "+".
    expect([chip(reception!, 'Reception'), chip(reception!, 'High'), chip(reception!, 'Positive'), chip(reception!, 'Side-out')]).toEqual(['R', 'H', '+', 'SO']);
    expect(reception!.textContent).toContain('Z→5');
    expect(within(reception!).getByTitle('BLU').textContent).toBe('3');

    expect(chip(set!, 'Set')).toBe('E');
    expect(set!.textContent).toContain('K1 F');
    expect(set!.textContent).not.toContain('scout');

    expect([chip(attack!, 'Attack'), chip(attack!, 'Quick'), chip(attack!, 'Perfect')]).toEqual(['A', 'Q', '#']);
    expect(attack!.textContent).toContain('Z4→1');
    expect(attack!.textContent).toContain('X5');
    expect(attack!.textContent).toContain('B2');
  });

  it("mark where a cone file's attack ended and a hole in the block", async () => {
    serveMatch();
    const coneAttack = action({
      id: 'c1',
      point_id: 'p1',
      team: 'home',
      player_number: 4,
      skill: 'attack',
      skill_type: 'high',
      result_action: 'plus',
      details: { from_zone: 2, to_zone: null, to_cone: 1, num_blockers: null, hole_block: true },
    });
    server.on('GET', '/matches/scout/sets/set1/actions', (_req, res) => sendJson(res, 200, { data: [coneAttack] }));
    renderScreen();

    fireEvent.click(await pointButton(1));
    const region = await pointActions(1);
    await waitFor(() => expect(within(region).getAllByRole('listitem')).toHaveLength(1));
    const attack = within(region).getByRole('listitem');
    expect(attack.textContent).toContain('Z2→C1');
    expect(attack.textContent).toContain('B hole');
    expect(attack.textContent).not.toContain('B-');
  });

  it('show the substitutions of a rally before its actions', async () => {
    serveMatch();
    renderScreen();

    fireEvent.click(await pointButton(2));
    const region = await pointActions(2);
    expect(within(region).getByRole('note', { name: 'Home substitution: 4 out, 15 in' })).toBeTruthy();
    await waitFor(() => expect(within(region).getAllByRole('listitem')).toHaveLength(1));
    const serve = within(region).getByRole('listitem');
    expect(within(serve).getByTitle('Error').textContent).toBe('=');
    expect(within(serve).getByTitle('Tense').textContent).toBe('T');
    // "00:10" reads as minutes and seconds.
    expect(serve.textContent).toContain('scout 10 s');
  });

  it('open and close all rallies of the set at once', async () => {
    serveMatch();
    renderScreen();

    await pointButton(2);
    fireEvent.click(screen.getByRole('button', { name: 'Expand all' }));
    expect((await pointButton(1)).getAttribute('aria-expanded')).toBe('true');
    expect((await pointButton(2)).getAttribute('aria-expanded')).toBe('true');
    const collapse = screen.getByRole('button', { name: 'Collapse all' });
    expect(collapse.getAttribute('aria-pressed')).toBe('true');

    fireEvent.click(collapse);
    expect((await pointButton(1)).getAttribute('aria-expanded')).toBe('false');
    expect(screen.queryByRole('region', { name: /actions$/ })).toBeNull();
  });

  it('say when a set holds no rallies', async () => {
    serveMatch();
    renderScreen();

    const second = await screen.findByRole('tab', { name: 'Set 2' });
    fireEvent.mouseDown(second);
    expect(await screen.findByText('No points matching the current filters.')).toBeTruthy();
  });

  it('report rallies that fail to load, and retry', async () => {
    serveMatch();
    let failing = true;
    server.on('GET', '/matches/scout/sets/set1/points', (_req, res) =>
      failing ? sendJson(res, 500, { message: 'boom' }) : sendJson(res, 200, { data: SET1_POINTS }),
    );
    renderScreen();

    expect(await screen.findByText('Failed to load set points')).toBeTruthy();
    failing = false;
    fireEvent.click(screen.getByRole('button', { name: 'Retry' }));
    expect(await pointButton(1)).toBeTruthy();
  });

  it('report actions that fail to load inside the open rally', async () => {
    serveMatch();
    server.on('GET', '/matches/scout/sets/set1/actions', (_req, res) => sendJson(res, 404, { message: 'gone' }));
    renderScreen();

    fireEvent.click(await pointButton(1));
    const region = await pointActions(1);
    expect(await within(region).findByText('Failed to load actions')).toBeTruthy();
  });
});

describe('choosing another scout file', () => {
  it('asks for that file by id and shows its sets; the primary again asks without an id', async () => {
    serveMatch();
    renderScreen();

    await pointButton(1);
    expect(requestsTo('/matches/m1/scout/sets').map((request) => scoutIdOf(request.url))).toEqual([null]);
    expect(requestsTo('/matches/m1/scout/summary').map((request) => scoutIdOf(request.url))).toEqual([null]);

    fireEvent.click(screen.getByRole('radio', { name: 'Blu' }));
    const onlyPoint = await screen.findByRole('button', { name: 'Point 1' });
    await waitFor(() => expect(onlyPoint.textContent).toContain('0:1'));
    expect(screen.queryByRole('button', { name: 'Point 2' })).toBeNull();
    expect(screen.getAllByRole('tab').map((tab) => tab.textContent)).toEqual(['Set 1']);
    expect(requestsTo('/matches/m1/scout/sets').map((request) => scoutIdOf(request.url))).toEqual([null, 's2']);
    await waitFor(() =>
      expect(requestsTo('/matches/m1/scout/summary').map((request) => scoutIdOf(request.url))).toEqual([null, 's2']),
    );
    expect(requestsTo('/matches/m1/scout/preview').map((request) => scoutIdOf(request.url))).toEqual([null, 's2']);
    await waitFor(() => expect(screen.getByRole('region', { name: 'Result' }).textContent).toContain('RSV0–1BLU'));

    fireEvent.click(screen.getByRole('radio', { name: 'RSV · BLU' }));
    expect(await pointButton(2)).toBeTruthy();
    expect((screen.getByRole('radio', { name: 'RSV · BLU' }) as HTMLInputElement).checked).toBe(true);
  });
});

describe('the notation legend', () => {
  it('opens with its explanation and the six tables in order', async () => {
    serveMatch();
    renderScreen();

    fireEvent.click(await screen.findByRole('button', { name: 'Action notation legend' }));
    const legend = await screen.findByRole('dialog', { name: 'Action Notation' });
    expect(
      within(legend).getByText('What the letters and symbols on each action row mean — e.g. S Q ! = Service · Quick tempo · Poor.'),
    ).toBeTruthy();
    const tables = within(legend).getAllByRole('table');
    expect(tables.map((table) => table.querySelector('caption')!.textContent)).toEqual([
      'Skill',
      'Tempo',
      'Result',
      'Phase',
      'Serve sequence',
      'Running stats',
    ]);
    const skill = within(tables[0]!).getByRole('row', { name: /^E Set/ });
    expect(skill.textContent).toBe('ESetThe set that feeds an attacker (coded E, not S, to avoid clashing with Service).');
    expect(within(tables[4]!).getAllByRole('row').slice(1).map((row) => row.firstChild!.textContent)).toEqual(['1st', '2nd', '3rd', '4th+']);

    fireEvent.click(within(legend).getByRole('button', { name: 'Close' }));
    await waitFor(() => expect(screen.queryByRole('dialog', { name: 'Action Notation' })).toBeNull());
  });
});

import { QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { configure, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../test/loopbackServer';
import { renderApp, resetShellStores, TEST_USER } from '../../test/appHarness';
import { ApiClientContext } from '../../core/api/apiClientContext';
import { createApiClient } from '../../core/api/client';
import { createQueryClient } from '../../core/api/queryClient';
import { AuthContext } from '../../core/auth/authContext';
import type { AuthContextValue } from '../../core/auth/types';
import type { Match } from '../../matches/catalogue/types';
import { DEFAULT_SAVED_ANALYSIS_STATE, INITIAL_SESSION_ANALYSIS_STATE, useAnalysisStore } from '../../matches/player/analysisStore';
import type { ScoutAction, ScoutPoint, ScoutSet } from '../../matches/scout/types';
import { AnalysisDataPanel } from './AnalysisDataPanel';

// The whole panel renders at once under jsdom; give it room on a busy machine.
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

// The panel's own parts, as the analysis screen would hold it: the signed-in
// user only decides whether the pickers offer to change the primary file.
function renderPanel() {
  const client = createApiClient({ baseURL: server.origin });
  queryClient = createQueryClient();
  const auth = { user: TEST_USER, isAuthenticated: true, isLoading: false } as AuthContextValue;
  render(
    <QueryClientProvider client={queryClient}>
      <ApiClientContext.Provider value={client}>
        <AuthContext.Provider value={auth}>
          <AnalysisDataPanel matchId="m1" />
        </AuthContext.Provider>
      </ApiClientContext.Provider>
    </QueryClientProvider>,
  );
}

const requestsTo = (pathname: string) => server.requests.filter((request) => request.pathname === pathname);
const pointButton = (n: number) => screen.findByRole('button', { name: `Point ${n}` });
const pointActions = (n: number) => screen.findByRole('region', { name: `Point ${n} actions` });

const openFiles = async () => fireEvent.click(await screen.findByRole('button', { name: /^Match files/ }));
const scoutPicker = () => screen.getByRole('group', { name: 'Scout file' });

beforeEach(() => {
  server.reset();
  useAnalysisStore.setState({ ...DEFAULT_SAVED_ANALYSIS_STATE, ...INITIAL_SESSION_ANALYSIS_STATE });
});

describe('the match, its result and its files', () => {
  it('show the teams by their full names, the date line and the location', async () => {
    serveMatch();
    renderPanel();

    expect(await screen.findByText('Rosso Volley vs Blu Team')).toBeTruthy();
    expect(screen.getByText('08 Mar 2025 · 18:30')).toBeTruthy();
    expect(screen.getByText('PalaRosso')).toBeTruthy();
  });

  it('summarise sets won and each set with its partial scores and length', async () => {
    serveMatch();
    renderPanel();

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
  ])('still show the panel with a partial summary: %s', async (_case, partial, sets, rows) => {
    serveMatch({ ...MATCH, scout_summary: null });
    server.on('GET', '/matches/m1/scout/summary', (_req, res) =>
      sendJson(res, 200, { data: { home_team_abbr: 'RSV', away_team_abbr: 'BLU', ...partial } }),
    );
    renderPanel();

    const result = await screen.findByRole('region', { name: 'Result' });
    expect(result.querySelector('.mo-summary__sets')!.textContent).toBe(sets);
    expect(within(result).queryAllByRole('listitem').map((item) => item.textContent)).toEqual(rows);
    expect(screen.getByText('Rosso Volley vs Blu Team')).toBeTruthy();
    expect(await screen.findByRole('tab', { name: 'Set 1' })).toBeTruthy();
  });

  it('fold the files under their counts, flagging a file whose teams need a look', async () => {
    serveMatch();
    renderPanel();

    const fold = await screen.findByRole('button', { name: /^Match files/ });
    expect(fold.getAttribute('aria-expanded')).toBe('false');
    expect(fold.textContent).toContain('2 scout files · 2 videos');
    expect(within(fold).getByRole('img', { name: "A scout file's teams need a look" })).toBeTruthy();
    expect(screen.queryByRole('region', { name: 'Scout files' })).toBeNull();

    fireEvent.click(fold);
    expect(fold.getAttribute('aria-expanded')).toBe('true');
    expect(fold.getAttribute('aria-controls')).toBeTruthy();
    expect(document.getElementById(fold.getAttribute('aria-controls')!)!.contains(screen.getByRole('region', { name: 'Scout files' }))).toBe(true);
    fireEvent.click(fold);
    expect(screen.queryByRole('region', { name: 'Scout files' })).toBeNull();
  });

  it('list the scout files with primary star, the file in use and team check, and the videos by number or label', async () => {
    serveMatch();
    renderPanel();
    await openFiles();

    const files = screen.getByRole('region', { name: 'Scout files' });
    const [primary, other] = within(files).getAllByRole('listitem');
    expect(primary!.textContent).toContain('RSV · BLU');
    expect(other!.textContent).toContain('Blu');
    expect(primary!.getAttribute('aria-current')).toBe('true');
    expect(other!.getAttribute('aria-current')).toBeNull();
    expect(within(files).getAllByText('Primary')).toHaveLength(1);
    expect(within(primary!).getByText('Primary')).toBeTruthy();
    expect(within(primary!).getByText("This file's teams match this match.")).toBeTruthy();
    expect(within(other!).getByText('Blu Team vs Verde')).toBeTruthy();
    expect(within(other!).getByText("This file's teams are not the two teams scheduled for this match.")).toBeTruthy();
    // Choosing is left to the picker row: the files offer no second chooser.
    expect(within(files).queryByRole('radio')).toBeNull();
    expect(within(files).queryByRole('button')).toBeNull();
    expect(within(scoutPicker()).getByRole('button', { name: 'RSV · BLU' }).getAttribute('aria-pressed')).toBe('true');
    expect(within(scoutPicker()).getByRole('button', { name: 'Blu' }).getAttribute('aria-pressed')).toBe('false');

    const videos = screen.getByRole('region', { name: 'Videos' });
    expect(within(videos).getAllByRole('listitem').map((item) => item.textContent)).toEqual(['Video 1', 'Tribune camera']);
  });

  it('offer no choice of file when the match has a single one', async () => {
    serveMatch({ ...MATCH, scouts: [MATCH.scouts![0]!], videos: [] });
    renderPanel();

    const fold = await screen.findByRole('button', { name: /^Match files/ });
    expect(fold.textContent).toContain('1 scout file');
    expect(fold.textContent).not.toContain('video');
    expect(within(fold).queryByRole('img')).toBeNull();
    fireEvent.click(fold);
    const files = screen.getByRole('region', { name: 'Scout files' });
    expect(screen.queryByRole('group', { name: 'Scout file' })).toBeNull();
    expect(within(files).queryByRole('radio')).toBeNull();
    expect(within(files).getByRole('listitem').getAttribute('aria-current')).toBeNull();
    expect(within(files).getByText('RSV · BLU')).toBeTruthy();
    expect(screen.queryByRole('region', { name: 'Videos' })).toBeNull();
  });
});

describe('in the analysis screen', () => {
  it('shows the round in the header above the video, and the match, its result, files and sets in the panel below it', async () => {
    serveMatch();
    resetShellStores();
    // Narrow: the panel stacks under the video, with no split to measure.
    const app = renderApp({ path: '/app/home/m/m1', apiOrigin: server.origin, signedIn: true, wide: false });
    queryClient = app.queryClient;

    await screen.findByTestId('match-video');
    const header = screen.getByRole('heading', { level: 1 }).closest('header')!;
    expect(within(header).getByText('Round 3')).toBeTruthy();
    await waitFor(() => expect(within(header).getByRole('heading', { level: 1 }).textContent).toBe('RSV1–1BLU'));

    const panel = document.querySelector('.as-data-panel') as HTMLElement;
    expect(within(panel).getByText('Rosso Volley vs Blu Team')).toBeTruthy();
    expect(within(panel).getByText('PalaRosso')).toBeTruthy();
    expect(within(panel).getByRole('group', { name: 'Scout file' })).toBeTruthy();
    expect((await within(panel).findByRole('region', { name: 'Result' })).textContent).toContain('RSV1–1BLU');
    expect(within(panel).getByRole('button', { name: /^Match files/ }).textContent).toContain('2 scout files · 2 videos');
    expect(await within(panel).findByRole('tab', { name: 'Set 1' })).toBeTruthy();
  });
});

describe('scouting data states', () => {
  it('say the data is being processed while no sets exist yet', async () => {
    serveMatch({ ...MATCH, json_status: 'processing' });
    server.on('GET', '/matches/m1/scout/sets', (_req, res) => sendJson(res, 200, { data: [] }));
    renderPanel();

    expect(await screen.findByText('Scouting data is being processed...')).toBeTruthy();
    expect(screen.queryByRole('tab')).toBeNull();
  });

  it('show set tabs for a file still processing once its sets are there', async () => {
    serveMatch({ ...MATCH, json_status: 'processing' });
    renderPanel();

    expect(await screen.findByRole('tab', { name: 'Set 1' })).toBeTruthy();
    expect(screen.queryByText('Scouting data is being processed...')).toBeNull();
  });

  it('say no data is attached, without asking for any scouting data', async () => {
    serveMatch({ ...MATCH, json_status: 'missing', scouts: [], scout_summary: null });
    renderPanel();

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
    renderPanel();

    expect(await screen.findByText('Scout store offline')).toBeTruthy();
    failing = false;
    fireEvent.click(screen.getByRole('button', { name: 'Try Again' }));
    expect(await screen.findByRole('tab', { name: 'Set 1' })).toBeTruthy();
  });
});

describe('points and actions of a set', () => {
  it('open one tab per set, labelled by set number, with the first set chosen', async () => {
    serveMatch();
    renderPanel();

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
    renderPanel();

    await waitFor(() => expect(screen.getAllByRole('tab').map((tab) => tab.textContent)).toEqual(['Set 2', 'Set 3']));
    expect(screen.getByRole('tab', { name: 'Set 2' }).getAttribute('aria-selected')).toBe('true');
    fireEvent.mouseDown(screen.getByRole('tab', { name: 'Set 3' }));
    expect(await pointButton(1)).toBeTruthy();
    expect(requestsTo('/matches/scout/sets/set9/points')).toHaveLength(1);
  });

  it('list the rallies in order with score, server, winner, setter zones, timeouts and substitutions', async () => {
    serveMatch();
    renderPanel();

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
    renderPanel();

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
    renderPanel();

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
    renderPanel();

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
    renderPanel();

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

  it("show a touch's moment in the video when it is clicked: its set's offset, less the padding before it", async () => {
    serveMatch();
    useAnalysisStore.getState().setInitialOffset('set1', 30);
    useAnalysisStore.getState().setPlaybackPaddingBefore(2);
    renderPanel();

    fireEvent.click(await pointButton(1));
    const region = await pointActions(1);
    const serve = await within(region).findByRole('button', { name: /scout 3723 s/ });
    expect(serve.getAttribute('title')).toBe('Show in the video');
    fireEvent.click(serve);
    expect(useAnalysisStore.getState().seekToTime).toBe(3723 + 30 - 2);
  });

  it('say when a set holds no rallies', async () => {
    serveMatch();
    renderPanel();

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
    renderPanel();

    expect(await screen.findByText('Failed to load set points')).toBeTruthy();
    failing = false;
    fireEvent.click(screen.getByRole('button', { name: 'Retry' }));
    expect(await pointButton(1)).toBeTruthy();
  });

  it('report actions that fail to load inside the open rally', async () => {
    serveMatch();
    server.on('GET', '/matches/scout/sets/set1/actions', (_req, res) => sendJson(res, 404, { message: 'gone' }));
    renderPanel();

    fireEvent.click(await pointButton(1));
    const region = await pointActions(1);
    expect(await within(region).findByText('Failed to load actions')).toBeTruthy();
  });
});

describe('choosing another scout file', () => {
  it('asks for that file by id and shows its sets, result and files; the primary again asks without an id', async () => {
    serveMatch();
    renderPanel();

    await pointButton(1);
    expect(requestsTo('/matches/m1/scout/sets').map((request) => scoutIdOf(request.url))).toEqual([null]);
    expect(requestsTo('/matches/m1/scout/summary').map((request) => scoutIdOf(request.url))).toEqual([null]);

    fireEvent.click(within(scoutPicker()).getByRole('button', { name: 'Blu' }));
    expect(useAnalysisStore.getState().activeScoutId).toBe('s2');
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
    await openFiles();
    const [primary, other] = within(screen.getByRole('region', { name: 'Scout files' })).getAllByRole('listitem');
    expect(other!.getAttribute('aria-current')).toBe('true');
    expect(primary!.getAttribute('aria-current')).toBeNull();

    fireEvent.click(within(scoutPicker()).getByRole('button', { name: 'RSV · BLU' }));
    expect(await pointButton(2)).toBeTruthy();
    expect(within(scoutPicker()).getByRole('button', { name: 'RSV · BLU' }).getAttribute('aria-pressed')).toBe('true');
    expect(primary!.getAttribute('aria-current')).toBe('true');
  });

  it('treats a choice that names no other file of the match as the primary', async () => {
    serveMatch();
    useAnalysisStore.getState().setActiveScoutId('s1');
    renderPanel();

    expect(await pointButton(2)).toBeTruthy();
    expect(requestsTo('/matches/m1/scout/sets').map((request) => scoutIdOf(request.url))).toEqual([null]);
    expect(within(scoutPicker()).getByRole('button', { name: 'RSV · BLU' }).getAttribute('aria-pressed')).toBe('true');
  });
});

describe('the notation legend', () => {
  it('opens with its explanation and the six tables in order', async () => {
    serveMatch();
    renderPanel();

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

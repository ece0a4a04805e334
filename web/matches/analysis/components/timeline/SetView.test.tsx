import { QueryClientProvider } from '@tanstack/react-query';
import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { sendJson, startLoopbackServer } from '../../../../test/loopbackServer';
import { ApiClientContext } from '../../../../core/api/apiClientContext';
import { createApiClient } from '../../../../core/api/client';
import { createQueryClient } from '../../../../core/api/queryClient';
import { AppToaster } from '../../../../core/toast/AppToaster';
import { toast } from '../../../../core/toast/toast';
import { useAnalysisStore } from '../../../player/analysisStore';
import type { ScoutAction, ScoutPoint, SequenceEntry } from '../../../scout/types';
import { rawActions, STUTTGART_MATCH, STUTTGART_SET_1, STUTTGART_SET_2, STUTTGART_SETS } from '../../fixtures/scoutFixture';
import { panelTestServer } from '../../../../test/analysisPanelServer';
import { ExpandAllButton } from './ExpandAllButton';
import { SearchResultsList } from './SearchResultsList';
import { SetView } from './SetView';

const { server, track } = panelTestServer(startLoopbackServer);

const MATCH = STUTTGART_MATCH;
const [SET_1, SET_2] = [STUTTGART_SET_1, STUTTGART_SET_2];
// The raw actions as the back end sends them; the client decorates them.
const raw = (set: typeof SET_1) => rawActions(set.actions);

/** The 11th (last) attack of home #7 in set 1, hand-counted in the running statistics tests. */
const LAST_ATTACK_OF_7 = SET_1.actions.filter((a) => a.team === 'home' && a.player_number === 7 && a._skill_abbr === 'A').at(-1)!;
const FIRST_SERVE = SET_1.actions.find((a) => a._skill_abbr === 'S')!;

function serveMatch() {
  server.on('GET', '/matches/m1/scout/sets', (_req, res) => sendJson(res, 200, { data: STUTTGART_SETS.map(({ id, set_number }) => ({ id, set_number, video_sync_offset: 0 })) }));
  server.on('GET', '/matches/m1/scout/summary', (_req, res) => sendJson(res, 200, { data: { home_team_abbr: 'STU', away_team_abbr: 'SSC' } }));
  server.on('GET', '/matches/m1/scout/preview', (_req, res) => sendJson(res, 200, { data: {} }));
  for (const set of [SET_1, SET_2]) {
    server.on('GET', `/matches/scout/sets/${set.id}/points`, (_req, res) => sendJson(res, 200, { data: set.points }));
    server.on('GET', `/matches/scout/sets/${set.id}/actions`, (_req, res) => sendJson(res, 200, { data: raw(set) }));
  }
  for (const kind of ['serve', 'reception', 'attack', 'setter']) {
    server.on('GET', `/matches/m1/scout/${kind}-sequence`, (_req, res) => sendJson(res, 200, { data: [] }));
  }
  server.on('GET', '/matches/m1/scout/attack-chart', (_req, res) => sendJson(res, 200, { data: [] }));
}

function renderTimeline(setId: string, scope: 'match' | 'set' = 'set') {
  const client = createApiClient({ baseURL: server.origin });
  const queryClient = track(createQueryClient());
  const tree = (id: string, mode: 'match' | 'set') => (
    <QueryClientProvider client={queryClient}>
      <ApiClientContext.Provider value={client}>
        <AppToaster />
        <ExpandAllButton setId={id} />
        <div data-analysis-panel="">
          <SetView match={MATCH} setId={id} scoutId={null} scope={mode} />
        </div>
      </ApiClientContext.Provider>
    </QueryClientProvider>
  );
  const view = render(tree(setId, scope));
  return { rerender: (id: string, mode: 'match' | 'set' = scope) => view.rerender(tree(id, mode)) };
}

const pointButton = (n: number) => screen.findByRole('button', { name: `Point ${n}` });
const openRegions = () => screen.queryAllByRole('region', { name: /^Point \d+ actions$/ });
const rowOf = (actionId: string, { hidden = false } = {}) => screen.getByRole('checkbox', { name: `Select action ${actionId}`, hidden }).closest('li')!;
const store = () => useAnalysisStore.getState();

async function openPointOf(actionId: string) {
  const index = SET_1.points.findIndex((point) => point.id === actionId.replace(/-action-\d+$/, ''));
  fireEvent.click(await pointButton(index + 1));
  return screen.findByRole('checkbox', { name: `Select action ${actionId}` });
}

beforeEach(() => {
  // Toasts live in one list for the whole page; start each test without the last one's.
  toast.dismiss();
  window.localStorage.clear();
});

describe('a set tab', () => {
  it('lists the points in order, records them, and opens and closes them all', async () => {
    serveMatch();
    renderTimeline('set-1');

    expect(await pointButton(SET_1.points.length)).toBeTruthy();
    expect(store().pointIdsBySet['set-1']).toEqual(SET_1.points.map((point) => point.id));
    const toggle = screen.getByRole('button', { name: 'Expand all' });
    expect([toggle.textContent, toggle.getAttribute('aria-pressed')]).toEqual(['Expand', 'false']);

    fireEvent.click(toggle);
    expect(openRegions()).toHaveLength(SET_1.points.length);
    const collapse = screen.getByRole('button', { name: 'Collapse all' });
    expect([collapse.textContent, collapse.getAttribute('aria-pressed')]).toEqual(['Collapse', 'true']);

    fireEvent.click(collapse);
    expect(openRegions()).toHaveLength(0);
    // One open point is enough to offer closing, but the button is not pressed.
    fireEvent.click(await pointButton(3));
    expect(screen.getByRole('button', { name: 'Collapse all' }).getAttribute('aria-pressed')).toBe('false');
    expect(within(openRegions()[0]!).getAllByRole('listitem').length).toBeGreaterThan(0);
  });

  it('keeps each set its own open points when switching sets', async () => {
    serveMatch();
    const view = renderTimeline('set-1');
    fireEvent.click(await pointButton(2));
    expect(store().expandedPointIds['set-1']).toEqual([SET_1.points[1]!.id]);

    view.rerender('set-2');
    expect(await pointButton(SET_2.points.length)).toBeTruthy();
    expect(openRegions()).toHaveLength(0);
    expect(screen.getByRole('button', { name: 'Expand all' })).toBeTruthy();

    view.rerender('set-1');
    await waitFor(() => expect(openRegions()).toHaveLength(1));
    expect(screen.getByRole('region', { name: 'Point 2 actions' })).toBeTruthy();
  });

  it('says a set has no points, and that its points failed until Retry brings them', async () => {
    serveMatch();
    server.on('GET', '/matches/scout/sets/set-2/points', (_req, res) => sendJson(res, 200, { data: [] }));
    server.on('GET', '/matches/scout/sets/set-1/points', (_req, res) => sendJson(res, 404, { message: 'gone' }));
    const view = renderTimeline('set-2');
    expect(await screen.findByText('No points matching the current filters.')).toBeTruthy();

    view.rerender('set-1');
    expect(await screen.findByText('Failed to load set points')).toBeTruthy();
    server.on('GET', '/matches/scout/sets/set-1/points', (_req, res) => sendJson(res, 200, { data: SET_1.points }));
    fireEvent.click(screen.getByRole('button', { name: 'Retry' }));
    expect(await pointButton(1)).toBeTruthy();
  });

  it('says when a point\'s actions failed to load', async () => {
    serveMatch();
    server.on('GET', '/matches/scout/sets/set-1/actions', (_req, res) => sendJson(res, 404, { message: 'gone' }));
    renderTimeline('set-1', 'match');
    fireEvent.click(await pointButton(1));
    expect(await screen.findByText('Failed to load actions')).toBeTruthy();
  });

  it('shows the header of a point with the running RA and TA of the set', async () => {
    serveMatch();
    renderTimeline('set-1');
    const last = await pointButton(SET_1.points.length);
    // Hand-counted at the end of set 1: home RA 4/15, TA 5/19; away TA 6/14, RA 2/19.
    expect(last.textContent).toMatch(/RA 26\.7%.*·.*TA 26\.3%/);
    expect(last.textContent).toMatch(/TA 42\.9%.*·.*RA 10\.5%/);
    expect(within(last).getByText('z' + SET_1.points.at(-1)!.rotation!.home_setter_zone)).toBeTruthy();
    expect(within(last).getAllByText('STU')).toHaveLength(1);
  });

  it('shows an action row with its notation, running statistics, phase and video time', async () => {
    serveMatch();
    useAnalysisStore.setState({ initialOffsets: { 'set-1': 30 } });
    renderTimeline('set-1');
    await openPointOf(LAST_ATTACK_OF_7.id);
    const row = rowOf(LAST_ATTACK_OF_7.id);
    // 11 attacks: 3 kills, 1 error, 1 blocked → (3 − 1 − 1) / 11.
    expect(row.textContent).toContain('T:11');
    expect(row.textContent).toContain('E:9.1%');
    expect(Array.from(row.querySelectorAll('.tl-dot')).map((dot) => dot.getAttribute('title'))).toEqual(['Bad', 'Kill', 'Error', 'Blocked', 'Bad']);
    expect(within(row).getByTitle('STU')).toBeTruthy();
    expect(within(row).getByText(LAST_ATTACK_OF_7.phase!)).toBeTruthy();
    expect(within(row).getByRole('button', { name: 'Sync Action' })).toBeTruthy();
  });

  it('plays from an action: the mapped time less the padding, by click, Enter or Space', async () => {
    serveMatch();
    useAnalysisStore.setState({ initialOffsets: { 'set-1': 30 }, playbackPaddingBefore: 2 });
    renderTimeline('set-1');
    await openPointOf(FIRST_SERVE.id);
    const [h, m, s] = FIRST_SERVE.local_timestamp.split('.').map(Number) as [number, number, number];
    const expected = h * 3600 + m * 60 + s + 30 - 2;

    fireEvent.click(rowOf(FIRST_SERVE.id));
    expect(store().seekToTime).toBe(expected);
    act(() => store().setSeekToTime(null));
    fireEvent.keyDown(rowOf(FIRST_SERVE.id), { key: 'Enter' });
    expect(store().seekToTime).toBe(expected);
    // An override of the action wins over the mapping.
    act(() => store().setActionOverride(FIRST_SERVE.id, 1.5));
    fireEvent.keyDown(rowOf(FIRST_SERVE.id), { key: ' ' });
    expect(store().seekToTime).toBe(0);
  });

  it('selects one action or all actions of a point for the playlist', async () => {
    serveMatch();
    renderTimeline('set-1');
    const box = await openPointOf(FIRST_SERVE.id);
    fireEvent.click(box);
    expect([store().playlistMatchId, store().selectedActionIds]).toEqual(['m1', [FIRST_SERVE.id]]);

    const pointBox = screen.getAllByRole('checkbox', { name: 'Select all actions in point' })[0]!;
    fireEvent.click(pointBox);
    const pointIds = SET_1.actions.filter((a) => a.point_id === FIRST_SERVE.point_id).map((a) => a.id);
    expect(store().selectedActionIds).toEqual(pointIds);
    expect((pointBox as HTMLInputElement).checked).toBe(true);
    fireEvent.click(pointBox);
    expect(store().selectedActionIds).toEqual([]);
  });

  it('uses the server sequences in match scope, with the serve streak chip', async () => {
    serveMatch();
    const entry: SequenceEntry = {
      action_id: FIRST_SERVE.id,
      cumulative: { total: 4, efficiency: 0.25, ace_pct: 0.5, positive_pct: 0, kill_pct: 0 },
      last_results: ['#', '='],
      trend_arrow: 'up',
      sequence_position: 2,
    };
    server.on('GET', '/matches/m1/scout/serve-sequence', (_req, res) => sendJson(res, 200, { data: [entry] }));
    renderTimeline('set-1', 'match');
    await openPointOf(FIRST_SERVE.id);
    const row = rowOf(FIRST_SERVE.id);
    await waitFor(() => expect(row.textContent).toContain('A:50.0%'));
    expect(row.textContent).toContain('T:4');
    expect(row.textContent).toContain('E:25.0%');
    expect(row.textContent).toContain('↑');
    expect(within(row).getByText('2nd').getAttribute('title')).toBe('Second serve');
    expect(Array.from(row.querySelectorAll('.tl-dot')).map((dot) => dot.getAttribute('title'))).toEqual(['#', '=']);
  });
});

describe('a hand-scouted set', () => {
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
  const POINTS: ScoutPoint[] = [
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

  const ACTIONS: ScoutAction[] = [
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

  /** One set of two rallies, its file naming the teams RSV and BLU; the server has no running statistics. */
  function serveSet(actions: ScoutAction[] = ACTIONS) {
    serveMatch();
    server.on('GET', '/matches/m1/scout/sets', (_req, res) => sendJson(res, 200, { data: [{ id: 'set1', set_number: 1, video_sync_offset: 0 }] }));
    server.on('GET', '/matches/m1/scout/summary', (_req, res) => sendJson(res, 200, { data: { home_team_abbr: 'RSV', away_team_abbr: 'BLU' } }));
    server.on('GET', '/matches/scout/sets/set1/points', (_req, res) => sendJson(res, 200, { data: POINTS }));
    server.on('GET', '/matches/scout/sets/set1/actions', (_req, res) => sendJson(res, 200, { data: actions }));
  }

  const pointActions = (n: number) => screen.findByRole('region', { name: `Point ${n} actions` });
  const rowsOf = (region: HTMLElement) => within(region).getAllByRole('listitem');
  const chip = (row: HTMLElement, title: string) => within(row).getByTitle(title).textContent;

  it('lists the rallies in order with score, server, winner, setter zones, timeouts and substitutions', async () => {
    serveSet();
    // Match scope with an empty attack chart: the headers carry no running RA and TA.
    renderTimeline('set1', 'match');

    const first = await pointButton(1);
    const second = await pointButton(2);
    expect(first.getAttribute('aria-expanded')).toBe('false');
    // Marker characters before the score are not part of it.
    await waitFor(() => expect(first.textContent).toBe('7z1RSV1:0BLUz412'));
    expect(second.textContent).toBe('-z6RSV1:1STBLUz412');
    expect(within(second).getByTitle('Away timeout').textContent).toBe('T');
    expect(within(second).getByTitle('Home substitution').textContent).toBe('S');
    expect(within(first).getByTitle('Home serving')).toBeTruthy();
  });

  it('opens a rally onto its actions with their notation, context and video times', async () => {
    serveSet();
    useAnalysisStore.setState({ initialOffsets: { set1: 30 } });
    renderTimeline('set1', 'match');

    const trigger = await pointButton(1);
    fireEvent.click(trigger);
    expect(trigger.getAttribute('aria-expanded')).toBe('true');
    const region = await pointActions(1);
    expect(trigger.getAttribute('aria-controls')).toBe(region.id);
    await waitFor(() => expect(rowsOf(region)).toHaveLength(4));
    const [serve, reception, set, attack] = rowsOf(region) as HTMLElement[];

    expect([chip(serve!, 'Service'), chip(serve!, 'Quick'), chip(serve!, 'Poor'), chip(serve!, 'Break-point')]).toEqual(['S', 'Q', '!', 'BP']);
    expect(serve!.textContent).toContain('Z1→5');
    // 01.02.03 is 3723 s on the scout clock, 30 s later in the video.
    expect(serve!.textContent).toContain('1:02:33');
    // The jersey is titled with the side's abbreviation as the file names it.
    expect((await within(serve!).findByTitle('RSV')).textContent).toBe('9');

    // A result written "Plus " still reads "+".
    expect([chip(reception!, 'Reception'), chip(reception!, 'High'), chip(reception!, 'Positive'), chip(reception!, 'Side-out')]).toEqual(['R', 'H', '+', 'SO']);
    expect(reception!.textContent).toContain('Z→5');
    expect(within(reception!).getByTitle('BLU').textContent).toBe('3');

    expect(chip(set!, 'Set')).toBe('E');
    expect(set!.textContent).toContain('K1 F');
    // Without a timestamp a touch has no moment in the video.
    expect(set!.querySelector('.tl-action__time')).toBeNull();

    expect([chip(attack!, 'Attack'), chip(attack!, 'Quick'), chip(attack!, 'Perfect')]).toEqual(['A', 'Q', '#']);
    expect(attack!.textContent).toContain('Z4→1');
    expect(attack!.textContent).toContain('X5');
    expect(attack!.textContent).toContain('B2');
  });

  it("marks where a cone file's attack ended and a hole in the block", async () => {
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
    serveSet([coneAttack]);
    renderTimeline('set1', 'match');

    fireEvent.click(await pointButton(1));
    const region = await pointActions(1);
    await waitFor(() => expect(rowsOf(region)).toHaveLength(1));
    const attack = rowsOf(region)[0]!;
    expect(attack.textContent).toContain('Z2→C1');
    expect(attack.textContent).toContain('B hole');
    expect(attack.textContent).not.toContain('B-');
  });

  it('shows the substitutions of a rally before its actions', async () => {
    serveSet();
    renderTimeline('set1', 'match');

    fireEvent.click(await pointButton(2));
    const region = await pointActions(2);
    const substitution = within(region).getByRole('note', { name: 'Home substitution: 4 out, 15 in' });
    await waitFor(() => expect(rowsOf(region)).toHaveLength(1));
    const serve = rowsOf(region)[0]!;
    expect(substitution.compareDocumentPosition(serve) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    expect(within(serve).getByTitle('Error').textContent).toBe('=');
    expect(within(serve).getByTitle('Tense').textContent).toBe('T');
    // "00:10" reads as minutes and seconds.
    expect(serve.textContent).toContain('0:10');
  });
});

describe('re-aligning the video at an action', () => {
  async function openSheet() {
    serveMatch();
    useAnalysisStore.setState({ currentVideoTime: 123.4, analysisMatchId: 'm1' });
    renderTimeline('set-1', 'match');
    await openPointOf(FIRST_SERVE.id);
    fireEvent.click(within(rowOf(FIRST_SERVE.id)).getByRole('button', { name: 'Sync Action' }));
    return screen.findByRole('dialog', { name: `Sync Action: service #${FIRST_SERVE.player_number}` });
  }

  it('pauses and offers three choices over the data panel; Escape closes', async () => {
    const sheet = await openSheet();
    expect(store().pauseRequested).toBe(true);
    expect(sheet.closest('[data-analysis-panel]')).toBeTruthy();
    expect(within(sheet).getByText('Adjust video synchronization for this set.')).toBeTruthy();
    expect(within(sheet).getAllByRole('button').map((button) => button.textContent)).toEqual([
      '',
      'Apply to this and remainingSegmented sync (Delta propagation)',
      'Apply only this actionIsolated fix (No propagation)',
      'Reset syncRestore defaults',
    ]);
    fireEvent.keyDown(sheet, { key: 'Escape' });
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  });

  it('applies to this and the remaining actions: a manual anchor, and the sets are asked for again', async () => {
    const sheet = await openSheet();
    const setsAsked = server.requests.filter((r) => r.pathname === '/matches/m1/scout/sets').length;
    fireEvent.click(within(sheet).getByRole('button', { name: /^Apply to this and remaining/ }));
    expect(store().manualSyncPoints.m1).toEqual([{ localTimestamp: FIRST_SERVE.local_timestamp, videoOffsetSeconds: 123.4 }]);
    expect(await screen.findByText('Sync applied to this and remaining actions (Match-Wide)')).toBeTruthy();
    await waitFor(() => expect(server.requests.filter((r) => r.pathname === '/matches/m1/scout/sets').length).toBeGreaterThan(setsAsked));
    expect(screen.queryByRole('dialog')).toBeNull();
    // The row's sync button now tells the action is anchored.
    const button = within(rowOf(FIRST_SERVE.id)).getByRole('button', { name: 'Sync Action' });
    expect(button.className).toContain('--anchored');
    expect(button.getAttribute('data-sync-state')).toBe('anchored');
  });

  it('applies to this action only: an override', async () => {
    const sheet = await openSheet();
    fireEvent.click(within(sheet).getByRole('button', { name: /^Apply only this action/ }));
    expect(store().individualActionOverrides).toEqual({ [FIRST_SERVE.id]: 123.4 });
    expect(await screen.findByText('Sync applied to this action only (Isolated)')).toBeTruthy();
    const button = within(rowOf(FIRST_SERVE.id)).getByRole('button', { name: 'Sync Action' });
    expect(button.className).toContain('--override');
    expect(button.getAttribute('data-sync-state')).toBe('override');
  });

  it('resets: clears the alignment and stores offset 0 for the set', async () => {
    useAnalysisStore.setState({ manualSyncPoints: { m1: [{ localTimestamp: '1', videoOffsetSeconds: 4 }] }, individualActionOverrides: { x: 3 } });
    const sheet = await openSheet();
    // The sheet hides the rows from the accessibility tree while it is open.
    const button = within(rowOf(FIRST_SERVE.id, { hidden: true })).getByRole('button', { name: 'Sync Action', hidden: true });
    expect(button.getAttribute('data-sync-state')).toBe('anchored');
    server.on('PATCH', '/matches/scout/sets/set-1/offset', (_req, res) => sendJson(res, 200, { data: {} }));
    useAnalysisStore.setState({ initialOffsets: { 'set-1': 40 } });
    fireEvent.click(within(sheet).getByRole('button', { name: /^Reset sync/ }));

    expect(await screen.findByText('Sync reset to default')).toBeTruthy();
    const patch = server.requests.find((r) => r.method === 'PATCH')!;
    expect([patch.pathname, JSON.parse(patch.body)]).toEqual(['/matches/scout/sets/set-1/offset', { video_sync_offset: 0 }]);
    expect([store().manualSyncPoints, store().individualActionOverrides, store().initialOffsets['set-1']]).toEqual([{}, {}, 0]);
    expect(button.getAttribute('data-sync-state')).toBe('default');
  });

  it('says when the reset offset could not be stored, and nothing more', async () => {
    const sheet = await openSheet();
    server.on('PATCH', '/matches/scout/sets/set-1/offset', (_req, res) => sendJson(res, 403, { message: 'Not yours' }));
    useAnalysisStore.setState({ initialOffsets: { 'set-1': 40 } });
    fireEvent.click(within(sheet).getByRole('button', { name: /^Reset sync/ }));

    expect(await screen.findByText('Failed to reset sync offset')).toBeTruthy();
    expect(screen.queryByText('Sync reset to default')).toBeNull();
    expect(store().initialOffsets['set-1']).toBe(40);
  });
});

describe('search results', () => {
  it('list the found actions with the same rows, or say none were found', async () => {
    serveMatch();
    const client = createApiClient({ baseURL: server.origin });
    const queryClient = track(createQueryClient());
    const found = [LAST_ATTACK_OF_7];
    const tree = (actions: typeof found) => (
      <QueryClientProvider client={queryClient}>
        <ApiClientContext.Provider value={client}>
          <SearchResultsList match={MATCH} scoutId={null} actions={actions} />
        </ApiClientContext.Provider>
      </QueryClientProvider>
    );
    const view = render(tree(found));
    const row = rowOf(LAST_ATTACK_OF_7.id);
    // Without server entries the match-wide counts stand in, once every set has arrived.
    await waitFor(() => expect(row.textContent).toContain('T:11'));
    view.rerender(tree([]));
    expect(screen.getByText('No actions found matching your filters.')).toBeTruthy();
  });
});

import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { sendJson, startLoopbackServer } from '../../../../test/loopbackServer';
import { useAnalysisStore } from '../../../player/analysisStore';
import type { ScoutAction } from '../../../scout/types';
import { PANEL_MATCH } from '../../../../test/analysisPanelHarness';
import { panelTestServer } from '../../../../test/analysisPanelServer';
import { AdvancedFilters } from './AdvancedFilters';

const { server, render } = panelTestServer(startLoopbackServer);

const SEARCH_PATH = '/matches/m1/scout/actions/search';

function action(id: string, player_number: number, skill = 'attack'): ScoutAction {
  return { id, point_id: 'p1', team: 'home', player_number, skill, local_timestamp: '', action_index: 0, point: { set_id: 'set1' } };
}

const ALL_ACTIONS = [action('a1', 12), action('a2', 3, 'service'), action('a3', 7), action('a4', 3)];
const FOUND = [action('a3', 7)];

/** Every action of the match answers the empty search; anything else answers `found`. */
function serveSearch(found: ScoutAction[] | 'fail' = FOUND) {
  server.on('GET', SEARCH_PATH, (req, res) => {
    if (filterKeys(req.url).length === 0) return sendJson(res, 200, { data: ALL_ACTIONS });
    if (found === 'fail') return sendJson(res, 500, { message: 'search store offline' });
    return sendJson(res, 200, { data: found });
  });
  server.on('POST', SEARCH_PATH, (_req, res) =>
    found === 'fail' ? sendJson(res, 500, { message: 'search store offline' }) : sendJson(res, 200, { data: found }),
  );
}

function renderFilters(scoutId: string | null = null) {
  const onClose = vi.fn();
  render(<AdvancedFilters match={PANEL_MATCH} scoutId={scoutId} onClose={onClose} />);
  return onClose;
}

const button = (name: string) => screen.getByRole('button', { name });
const apply = () => screen.getByRole('button', { name: /Apply Filters|Searching/ }) as HTMLButtonElement;
/** Query fields beside the scout file: none for the request that lists every action of the match. */
const filterKeys = (url: string) => [...new URL(url, 'http://loopback').searchParams.keys()].filter((key) => key !== 'scout_id');
const searches = () =>
  server.requests.filter((r) => r.pathname === SEARCH_PATH && (r.method === 'POST' || filterKeys(r.url).length > 0));

describe('the form', () => {
  it('offers every field, the players of the match ascending, and counts per section', async () => {
    serveSearch();
    renderFilters();

    expect(screen.getByText('Filter match actions by team, skill, or court metrics.')).toBeTruthy();
    const players = await screen.findByRole('group', { name: 'Player' });
    expect(within(players).getAllByRole('button').map((b) => b.textContent)).toEqual(['#3', '#7', '#12']);
    expect(within(screen.getByRole('group', { name: 'Skill' })).getAllByRole('button').map((b) => b.textContent)).toEqual([
      'Service', 'Reception', 'Attack', 'Rec Attack', 'Trans Attack', 'Block', 'Dig', 'Set', 'Freeball',
    ]);
    expect(screen.getByRole('radiogroup', { name: 'Team' }).textContent).toBe('Both TeamsHomeAway');
    expect(screen.getByRole('radiogroup', { name: 'Phase' }).textContent).toBe('All PhasesSideout (SO)Breakpoint (BP)');
    expect(screen.getByRole('radiogroup', { name: 'Blockers' }).textContent).toBe('Any0123');
    expect(screen.getByPlaceholderText('e.g. X1, V5')).toBeTruthy();
    expect(screen.getByText('Add conditions to filter by court rotation state (e.g. setter zone, player position).')).toBeTruthy();

    fireEvent.click(button('Attack'));
    fireEvent.click(button('Block'));
    fireEvent.click(button('#7'));
    const skill = screen.getByRole('heading', { name: /^Skill/ });
    expect(skill.textContent).toBe('Skill2');
    expect(screen.getByRole('heading', { name: /^Player/ }).textContent).toBe('Player1');
    expect(screen.getByRole('heading', { name: /^Team/ }).textContent).toBe('Team');
  });

  it('keeps the setter zones per side, "All" clearing the side shown, with a note of the other side', async () => {
    serveSearch();
    renderFilters();
    const zones = () => screen.getByRole('group', { name: /setter zones$/ });

    fireEvent.click(within(zones()).getByRole('button', { name: '4' }));
    fireEvent.click(within(zones()).getByRole('button', { name: '1' }));
    expect(within(zones()).getByRole('button', { name: 'All' }).getAttribute('aria-pressed')).toBe('false');
    fireEvent.click(within(screen.getByRole('radiogroup', { name: 'Setter zone side' })).getByRole('radio', { name: 'Away' }));
    expect(screen.getByText('Home also filtered: Z1, Z4')).toBeTruthy();
    expect(within(zones()).getByRole('button', { name: 'All' }).getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(within(zones()).getByRole('button', { name: '6' }));

    fireEvent.click(within(screen.getByRole('radiogroup', { name: 'Setter zone side' })).getByRole('radio', { name: 'Home' }));
    expect(screen.getByText('Away also filtered: Z6')).toBeTruthy();
    fireEvent.click(within(zones()).getByRole('button', { name: 'All' }));
    expect(within(zones()).getAllByRole('button').filter((b) => b.getAttribute('aria-pressed') === 'true').map((b) => b.textContent)).toEqual(['All']);
    expect(screen.getByRole('heading', { name: /^Setter Zone/ }).textContent).toBe('Setter Zone1');
  });

  it('adds up to four rotation conditions, offering the values of each type and resetting them when the type changes', async () => {
    serveSearch();
    renderFilters();

    for (let n = 0; n < 4; n += 1) fireEvent.click(button('+ Add'));
    expect((button('+ Add') as HTMLButtonElement).disabled).toBe(true);
    const first = screen.getByRole('group', { name: 'Condition 1' });
    expect((within(first).getByRole('combobox', { name: 'Condition 1 team' }) as HTMLSelectElement).value).toBe('home');
    expect((within(first).getByRole('combobox', { name: 'Condition 1 type' }) as HTMLSelectElement).value).toBe('setter_zone');
    expect(within(first).queryByRole('spinbutton')).toBeNull();

    fireEvent.change(within(first).getByRole('combobox', { name: 'Condition 1 type' }), { target: { value: 'player_in_zone' } });
    fireEvent.change(within(first).getByRole('spinbutton', { name: 'Condition 1 jersey' }), { target: { value: '9' } });
    fireEvent.change(within(first).getByRole('combobox', { name: 'Condition 1 zone' }), { target: { value: '3' } });
    expect((within(first).getByPlaceholderText('#?') as HTMLInputElement).value).toBe('9');

    fireEvent.change(within(first).getByRole('combobox', { name: 'Condition 1 type' }), { target: { value: 'setter_player' } });
    expect((within(first).getByPlaceholderText('#?') as HTMLInputElement).value).toBe('');
    expect(within(first).queryByRole('combobox', { name: 'Condition 1 zone' })).toBeNull();

    fireEvent.click(button('Remove condition 2'));
    expect(screen.getAllByRole('group', { name: /^Condition \d$/ })).toHaveLength(3);
    expect(screen.getByRole('heading', { name: /^Rotation Conditions/ }).textContent).toBe('Rotation Conditions3');
  });
});

describe('Apply Filters', () => {
  it('searches the chosen scout file, stores filter, conditions and results, closes and shows the results', async () => {
    serveSearch();
    useAnalysisStore.getState().setActiveTabId('set1');
    const onClose = renderFilters('s2');

    expect(apply().disabled).toBe(true);
    fireEvent.click(await screen.findByRole('button', { name: '#7' }));
    fireEvent.click(button('Rec Attack'));
    fireEvent.click(within(screen.getByRole('radiogroup', { name: 'Phase' })).getByRole('radio', { name: 'Breakpoint (BP)' }));
    expect(screen.getByText('The attack kind chosen searches Sideout (SO) only.')).toBeTruthy();
    fireEvent.click(apply());

    await waitFor(() => expect(onClose).toHaveBeenCalled());
    const [request] = searches();
    const query = new URL(request!.url, 'http://loopback').searchParams;
    expect([...query.entries()]).toEqual([
      ['skills', 'attack'],
      ['phase', 'SO'],
      ['player_numbers', '7'],
      ['scout_id', 's2'],
    ]);
    const state = useAnalysisStore.getState();
    expect(state.searchFiltersByMatch.m1).toEqual({ skills: ['attack'], phase: 'SO', player_numbers: [7] });
    expect(state.rotationConditionsByMatch.m1).toEqual([]);
    expect(state.searchResultsByMatch.m1!.map((a) => a.id)).toEqual(['a3']);
    expect(state.activeTabId).toBe('search');
  });

  it('sends rotation conditions in the body, and leaves the Stats tab showing', async () => {
    serveSearch([]);
    useAnalysisStore.getState().setActiveTabId('stats');
    const onClose = renderFilters();

    fireEvent.click(button('+ Add'));
    fireEvent.change(screen.getByRole('combobox', { name: 'Condition 1 zone' }), { target: { value: '2' } });
    fireEvent.click(apply());

    await waitFor(() => expect(onClose).toHaveBeenCalled());
    const [request] = searches();
    expect(request!.method).toBe('POST');
    expect(JSON.parse(request!.body)).toEqual({ rotation_conditions: [{ team: 'home', type: 'setter_zone', player_num: 0, zone: 2 }] });
    const state = useAnalysisStore.getState();
    expect(state.searchResultsByMatch.m1).toEqual([]);
    expect(state.activeTabId).toBe('stats');
  });

  it('says it is searching and refuses a second click meanwhile', async () => {
    let answer: (() => void) | undefined;
    server.on('GET', SEARCH_PATH, (req, res) => {
      if (filterKeys(req.url).length === 0) return sendJson(res, 200, { data: ALL_ACTIONS });
      answer = () => sendJson(res, 200, { data: FOUND });
    });
    const onClose = renderFilters();

    fireEvent.click(button('Dig'));
    fireEvent.click(apply());
    await waitFor(() => expect(apply().textContent).toBe('Searching...'));
    expect(apply().disabled).toBe(true);
    await waitFor(() => expect(answer).toBeDefined());
    answer!();
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(searches()).toHaveLength(1);
  });

  it('changes nothing when the search fails', async () => {
    serveSearch('fail');
    const store = useAnalysisStore.getState();
    store.setSearchFilters('m1', { team: 'away' });
    store.setSearchResults('m1', []);
    store.setActiveTabId('set1');
    const onClose = renderFilters();

    fireEvent.click(button('Block'));
    fireEvent.click(apply());
    await waitFor(() => expect(apply().textContent).toBe('Apply Filters'));
    expect(onClose).not.toHaveBeenCalled();
    const state = useAnalysisStore.getState();
    expect(state.searchFiltersByMatch.m1).toEqual({ team: 'away' });
    expect(state.searchResultsByMatch.m1).toEqual([]);
    expect(state.activeTabId).toBe('set1');
    // The form keeps what the user chose, to try again.
    expect(button('Block').getAttribute('aria-pressed')).toBe('true');
  });

  it('cannot apply exactly the stored search, and can once something differs', async () => {
    serveSearch();
    useAnalysisStore.getState().setSearchFilters('m1', { skills: ['attack'], team: 'home' });
    useAnalysisStore.getState().setRotationConditions('m1', [{ team: 'away', type: 'setter_zone', player_num: 0, zone: 4 }]);
    renderFilters();

    expect(button('Attack').getAttribute('aria-pressed')).toBe('true');
    expect((screen.getByRole('combobox', { name: 'Condition 1 zone' }) as HTMLSelectElement).value).toBe('4');
    expect(apply().disabled).toBe(true);
    fireEvent.click(button('Set'));
    expect(apply().disabled).toBe(false);
    fireEvent.click(button('Set'));
    expect(apply().disabled).toBe(true);
  });

  it('applying an emptied form clears the stored search', async () => {
    serveSearch();
    const store = useAnalysisStore.getState();
    store.setSearchFilters('m1', { team: 'home' });
    store.setSearchResults('m1', []);
    const onClose = renderFilters();

    fireEvent.click(within(screen.getByRole('radiogroup', { name: 'Team' })).getByRole('radio', { name: 'Both Teams' }));
    fireEvent.click(apply());

    expect(onClose).toHaveBeenCalled();
    const state = useAnalysisStore.getState();
    expect(state.searchFiltersByMatch.m1).toEqual({});
    expect(state.searchResultsByMatch.m1).toBeUndefined();
    expect(searches()).toHaveLength(0);
  });
});

describe('Clear All', () => {
  it('drops the stored search and its results and closes', async () => {
    serveSearch();
    const store = useAnalysisStore.getState();
    store.setSearchFilters('m1', { skills: ['block'] });
    store.setRotationConditions('m1', [{ team: 'home', type: 'setter_zone', player_num: 0, zone: 1 }]);
    store.setSearchResults('m1', []);
    store.setSearchResults('m2', []);
    const onClose = renderFilters();

    fireEvent.click(button('Clear All'));
    expect(onClose).toHaveBeenCalled();
    const state = useAnalysisStore.getState();
    expect(state.searchFiltersByMatch.m1).toEqual({});
    expect(state.rotationConditionsByMatch.m1).toEqual([]);
    expect(state.searchResultsByMatch).toEqual({ m2: [] });
  });

  it('with nothing stored only closes', async () => {
    serveSearch();
    const onClose = renderFilters();
    const before = useAnalysisStore.getState();

    fireEvent.click(within(screen.getByRole('radiogroup', { name: 'Team' })).getByRole('radio', { name: 'Home' }));
    fireEvent.click(button('Clear All'));
    expect(onClose).toHaveBeenCalled();
    const after = useAnalysisStore.getState();
    expect(after.searchFiltersByMatch).toBe(before.searchFiltersByMatch);
    expect(after.rotationConditionsByMatch).toBe(before.rotationConditionsByMatch);
    expect(after.searchResultsByMatch).toBe(before.searchResultsByMatch);
  });
});

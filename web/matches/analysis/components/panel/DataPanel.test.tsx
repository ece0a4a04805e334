import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { describe, expect, it } from 'vitest';
import { sendJson, startLoopbackServer } from '../../../../test/loopbackServer';
import type { User } from '../../../../core/auth/types';
import type { DecoratedMatch } from '../../../catalogue/types';
import { useAnalysisStore } from '../../../player/analysisStore';
import type { ScoutPoint, ScoutSet } from '../../../scout/types';
import { DataPanel } from './DataPanel';
import { PANEL_MATCH, PANEL_USER, SUPER_ADMIN } from '../../../../test/analysisPanelHarness';
import { panelTestServer } from '../../../../test/analysisPanelServer';

const { server, render } = panelTestServer(startLoopbackServer);

// Sent out of play order: the tabs follow the set numbers.
const SETS: ScoutSet[] = [
  { id: 'set2', set_number: 2, video_sync_offset: 0 },
  { id: 'set1', set_number: 1, video_sync_offset: 0 },
];

function serve(match: DecoratedMatch = PANEL_MATCH, sets: ScoutSet[] = SETS) {
  server.on('GET', '/matches/m1', (_req, res) => sendJson(res, 200, { data: match }));
  server.on('GET', '/matches/m1/scout/sets', (_req, res) => sendJson(res, 200, { data: sets }));
  server.on('GET', '/matches/m1/scout/stats', (_req, res) => sendJson(res, 404, { message: 'none' }));
  server.on('GET', '/teams/my-memberships', (_req, res) => sendJson(res, 200, { data: [] }));
  for (const set of sets) {
    server.on('GET', `/matches/scout/sets/${set.id}/points`, (_req, res) => sendJson(res, 200, { data: [] }));
    server.on('GET', `/matches/scout/sets/${set.id}/actions`, (_req, res) =>
      sendJson(res, 200, { data: set.id === 'set2' ? [{ id: 'a9', point_id: 'p9', team: 'home', player_number: 4, skill: 'attack', local_timestamp: '', action_index: 0, point: { set_id: 'set2' } }] : [] }),
    );
  }
}

function renderPanel(user: User | null = PANEL_USER) {
  // The playlist view links to the playlist's own page.
  return render(
    <MemoryRouter>
      <DataPanel matchId="m1" />
    </MemoryRouter>,
    user,
  );
}

const tabNames = () => screen.getAllByRole('tab').map((tab) => tab.textContent);
const selectedTab = () => screen.getAllByRole('tab').find((tab) => tab.getAttribute('aria-selected') === 'true')?.textContent;
const requestsTo = (pathname: string) => server.requests.filter((request) => request.pathname === pathname);
const scoutIdOf = (url: string) => new URL(url, 'http://loopback').searchParams.get('scout_id');
const openMenu = async () => {
  fireEvent.click(await screen.findByRole('button', { name: 'More actions' }));
  return screen.findByRole('menu');
};

describe('tabs', () => {
  it('offer Stats, Players, the scope and one tab per set by list position; a set of another match gives way to the first set', async () => {
    serve();
    useAnalysisStore.getState().setActiveTabId('set-of-another-match');
    renderPanel();

    await waitFor(() => expect(tabNames()).toEqual(['Stats', 'Players', 'Set 1', 'Set 2']));
    await waitFor(() => expect(selectedTab()).toBe('Set 1'));
    expect(useAnalysisStore.getState().activeTabId).toBe('set1');
    expect(screen.getByRole('radiogroup', { name: 'Statistics scope' }).textContent).toBe('MatchSet');
    expect(screen.getByRole('button', { name: 'Expand all' })).toBeTruthy();

    fireEvent.click(screen.getByRole('tab', { name: 'Stats' }));
    expect(useAnalysisStore.getState().activeTabId).toBe('stats');
    expect(screen.queryByRole('button', { name: 'Expand all' })).toBeNull();
    fireEvent.click(within(screen.getByRole('radiogroup', { name: 'Statistics scope' })).getByRole('radio', { name: 'Set' }));
    expect(useAnalysisStore.getState().statsAccumulationMode).toBe('set');
  });

  it('show only Stats for an available match without sets', async () => {
    serve(PANEL_MATCH, []);
    useAnalysisStore.getState().setActiveTabId('players');
    renderPanel();

    await waitFor(() => expect(useAnalysisStore.getState().activeTabId).toBe('stats'));
    expect(tabNames()).toEqual(['Stats']);
    expect(screen.queryByRole('radiogroup', { name: 'Statistics scope' })).toBeNull();
  });

  it('add "Search ({n})" while results are stored, mark a set holding a selected action, and count the stored filter', async () => {
    serve();
    const store = useAnalysisStore.getState();
    store.setSearchResults('m1', []);
    store.setSearchFilters('m1', { skills: ['attack'], team: 'home' });
    store.toggleActionSelection('m1', 'a9');
    const client = renderPanel();
    await client.prefetchQuery({
      queryKey: ['scout', 'set-actions', 'set2', null],
      queryFn: () => [{ id: 'a9' }],
    });

    await waitFor(() => expect(tabNames()).toEqual(['Stats', 'Players', 'Set 1', 'Set 2', 'Search (0)']));
    await waitFor(() => expect(screen.getByRole('tab', { name: 'Set 2' }).className).toContain('dp-tab--highlighted'));
    expect(screen.getByRole('tab', { name: 'Set 1' }).className).not.toContain('dp-tab--highlighted');
    expect(screen.getByRole('button', { name: /Advanced Filters/ }).textContent).toContain('2');
    fireEvent.click(screen.getByRole('tab', { name: 'Search (0)' }));
    expect(await screen.findByText('No actions found matching your filters.')).toBeTruthy();
  });
});

describe('set tabs of a file that left out its first set', () => {
  it('follow play order, and only the chosen set asks for its points', async () => {
    serve(PANEL_MATCH, [
      { id: 'set9', set_number: 3, video_sync_offset: 0 },
      { id: 'set2', set_number: 2, video_sync_offset: 0 },
    ]);
    useAnalysisStore.getState().setActiveTabId('set-of-another-match');
    renderPanel();

    await waitFor(() => expect(tabNames()).toEqual(['Stats', 'Players', 'Set 1', 'Set 2']));
    await waitFor(() => expect(useAnalysisStore.getState().activeTabId).toBe('set2'));
    expect(selectedTab()).toBe('Set 1');
    await waitFor(() => expect(requestsTo('/matches/scout/sets/set2/points')).toHaveLength(1));
    expect(requestsTo('/matches/scout/sets/set9/points')).toHaveLength(0);

    fireEvent.click(screen.getByRole('tab', { name: 'Set 2' }));
    expect(useAnalysisStore.getState().activeTabId).toBe('set9');
    await waitFor(() => expect(requestsTo('/matches/scout/sets/set9/points')).toHaveLength(1));
  });
});

describe('choosing another scout file', () => {
  const point = (id: string, score: string, index: number): ScoutPoint => ({
    id,
    point: score,
    point_index: index,
    serving_team: 'home',
    rally_winner: 'home',
    local_timestamp: '',
  });
  const OTHER_FILE_SETS: ScoutSet[] = [{ id: 'set9', set_number: 1, video_sync_offset: 0 }];

  /** The primary file has two rallies in its first set; the other file a single set with one. */
  function serveTwoFiles() {
    serve();
    server.on('GET', '/matches/m1/scout/sets', (req, res) => sendJson(res, 200, { data: scoutIdOf(req.url) === 's2' ? OTHER_FILE_SETS : SETS }));
    server.on('GET', '/matches/scout/sets/set1/points', (_req, res) => sendJson(res, 200, { data: [point('p1', '1:0', 0), point('p2', '2:0', 1)] }));
    server.on('GET', '/matches/scout/sets/set9/points', (_req, res) => sendJson(res, 200, { data: [point('p9', '0:1', 0)] }));
    server.on('GET', '/matches/scout/sets/set9/actions', (_req, res) => sendJson(res, 200, { data: [] }));
  }

  // Parts of the panel that mount later may ask for a list again: which files were asked for is what counts.
  const scoutIdsAskedFor = (pathname: string) => [...new Set(requestsTo(pathname).map((request) => scoutIdOf(request.url)))];
  const pointButton = (n: number) => screen.findByRole('button', { name: `Point ${n}` });
  const fileChoice = (menu: HTMLElement, label: string) => within(within(menu).getByRole('group', { name: label })).getByRole('menuitemcheckbox');

  it('asks for that file by id and shows its sets; the primary again asks without an id', async () => {
    serveTwoFiles();
    // A set tab of one file gives way to the first set of the other.
    useAnalysisStore.getState().setActiveTabId('set1');
    renderPanel();

    await pointButton(2);
    expect(scoutIdsAskedFor('/matches/m1/scout/sets')).toEqual([null]);

    fireEvent.click(fileChoice(await openMenu(), 'Blu'));
    expect(useAnalysisStore.getState().activeScoutId).toBe('s2');
    const onlyPoint = await pointButton(1);
    await waitFor(() => expect(onlyPoint.textContent).toContain('0:1'));
    expect(screen.queryByRole('button', { name: 'Point 2' })).toBeNull();
    expect(tabNames()).toEqual(['Stats', 'Players', 'Set 1']);
    expect(scoutIdsAskedFor('/matches/m1/scout/sets')).toEqual([null, 's2']);
    await waitFor(() => expect(scoutIdsAskedFor('/matches/m1/scout/summary')).toEqual([null, 's2']));
    expect(scoutIdsAskedFor('/matches/m1/scout/preview')).toEqual([null, 's2']);
    expect(fileChoice(await openMenu(), 'Blu').getAttribute('aria-checked')).toBe('true');

    fireEvent.click(fileChoice(screen.getByRole('menu'), 'RSV · BLU'));
    expect(await pointButton(2)).toBeTruthy();
    expect(fileChoice(await openMenu(), 'RSV · BLU').getAttribute('aria-checked')).toBe('true');
    expect(scoutIdsAskedFor('/matches/m1/scout/sets')).toEqual([null, 's2']);
  });

  it('treats a choice of the primary file itself as no choice', async () => {
    serveTwoFiles();
    useAnalysisStore.getState().setActiveScoutId('s1');
    useAnalysisStore.getState().setActiveTabId('set1');
    renderPanel();

    expect(await pointButton(2)).toBeTruthy();
    expect(scoutIdsAskedFor('/matches/m1/scout/sets')).toEqual([null]);
    expect(fileChoice(await openMenu(), 'RSV · BLU').getAttribute('aria-checked')).toBe('true');
  });
});

describe('the selection', () => {
  it('counts in the Playlist switch, opens the playlist view and clears', async () => {
    serve();
    const store = useAnalysisStore.getState();
    store.toggleActionSelection('m1', 'a1');
    store.toggleActionSelection('m1', 'a2');
    renderPanel();

    const views = await screen.findByRole('radiogroup', { name: 'Panel view' });
    expect(within(views).getAllByRole('radio').map((radio) => radio.textContent)).toEqual(['Actions', 'Playlist (2)']);
    fireEvent.click(screen.getByRole('button', { name: 'View selected actions in playlist' }));
    expect(useAnalysisStore.getState().dataPanelView).toBe('playlist');
    const playlist = screen.getByRole('region', { name: 'Playlist' });
    expect(within(playlist).getByRole('link', { name: 'Open playlist page' }).getAttribute('href')).toBe('/app/home/m/m1/playlist');
    fireEvent.click(within(playlist).getByRole('button', { name: 'Back to analysis' }));
    expect(useAnalysisStore.getState().dataPanelView).toBe('actions');
    fireEvent.click(within(views).getByRole('radio', { name: 'Playlist (2)' }));
    expect(useAnalysisStore.getState().dataPanelView).toBe('playlist');

    fireEvent.click(within(views).getByRole('radio', { name: 'Actions' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Clear selection' }));
    expect(useAnalysisStore.getState().selectedActionIds).toEqual([]);
    expect(within(views).getAllByRole('radio').map((radio) => radio.textContent)).toEqual(['Actions', 'Playlist']);
    expect(screen.queryByRole('button', { name: 'Clear selection' })).toBeNull();
  });

  it('of another match counts for nothing here', async () => {
    serve();
    useAnalysisStore.getState().toggleActionSelection('m2', 'a1');
    renderPanel();

    const views = await screen.findByRole('radiogroup', { name: 'Panel view' });
    expect(within(views).getByRole('radio', { name: 'Playlist' })).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'View selected actions in playlist' })).toBeNull();
  });
});

describe('scouting data states', () => {
  it('say the data is being processed while no sets exist yet', async () => {
    serve({ ...PANEL_MATCH, json_status: 'processing' }, []);
    renderPanel();

    expect(await screen.findByText('Scouting data is being processed...')).toBeTruthy();
    expect(screen.queryByRole('tab')).toBeNull();
  });

  it('show the set tabs of a file still processing once its sets are there', async () => {
    serve({ ...PANEL_MATCH, json_status: 'processing' });
    renderPanel();

    expect(await screen.findByRole('tab', { name: 'Set 1' })).toBeTruthy();
    expect(screen.queryByText('Scouting data is being processed...')).toBeNull();
  });

  it.each<[string, User, string, boolean]>([
    ['a manager is offered the upload', SUPER_ADMIN, 'Click here or use the menu to upload a scout file', true],
    ['anyone else is told', PANEL_USER, 'No scouting data has been attached to this match yet', false],
  ])('without scout data: %s', async (_case, user, text, upload) => {
    serve({ ...PANEL_MATCH, json_status: 'missing', scouts: [], videos: [] }, []);
    renderPanel(user);

    expect(await screen.findByText('No Scouting Data')).toBeTruthy();
    expect(await screen.findByText(text)).toBeTruthy();
    expect(server.requests.filter((request) => request.pathname.includes('/scout'))).toEqual([]);
    const button = screen.queryByRole('button', { name: 'Upload Scout File' });
    expect(Boolean(button)).toBe(upload);
    if (!button) {
      expect((screen.getByRole('button', { name: 'More actions' }) as HTMLButtonElement).disabled).toBe(true);
      expect(screen.getByRole('button', { name: 'More actions' }).getAttribute('title')).toBe("You don't have permission to manage match media");
      return;
    }
    fireEvent.click(button);
    expect(screen.getByRole('heading', { name: 'Upload New Scout' })).toBeTruthy();
    // A match without sets starts its analysis with its first file.
    expect(screen.getByRole('button', { name: 'Start Analysis' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(await screen.findByText('No Scouting Data')).toBeTruthy();
  });

  it('returns to the primary file when the chosen one is no longer among the match files', async () => {
    serve();
    useAnalysisStore.getState().setActiveScoutId('s-gone');
    renderPanel();

    await waitFor(() => expect(useAnalysisStore.getState().activeScoutId).toBeNull());
  });
});

describe('"More actions"', () => {
  it('lists the files with their marks and choices, and the entries a manager gets', async () => {
    serve();
    renderPanel(SUPER_ADMIN);
    await screen.findByRole('tab', { name: 'Set 1' });

    const menu = await openMenu();
    const primary = within(menu).getByRole('group', { name: 'RSV · BLU' });
    const other = within(menu).getByRole('group', { name: 'Blu' });
    expect(within(primary).getByRole('menuitemcheckbox').getAttribute('aria-checked')).toBe('true');
    expect(within(primary).getByRole('img', { name: 'Primary scout' })).toBeTruthy();
    expect(within(other).getByRole('img', { name: "This file's teams are not the two teams scheduled for this match." })).toBeTruthy();
    expect(within(primary).queryByRole('menuitem', { name: 'Set as primary' })).toBeNull();
    expect(within(other).getAllByRole('menuitem').map((item) => item.textContent)).toEqual([
      'Set as primary',
      'Re-upload this scout file',
      'Delete scout',
    ]);
    const video = within(menu).getByRole('group', { name: 'Video 1' });
    expect(within(video).getByRole('menuitemcheckbox').getAttribute('aria-checked')).toBe('true');
    const entries = within(menu).getAllByRole('menuitem').map((item) => item.textContent);
    expect(entries.slice(-3)).toEqual(['Add Video', 'Upload New Scout', 'Re-aggregate Stats']);
    expect(entries).not.toContain('Delete Scout File');

    fireEvent.click(within(other).getByRole('menuitemcheckbox'));
    expect(useAnalysisStore.getState().activeScoutId).toBe('s2');
  });

  it('asks before making a file primary whose teams do not match, and re-uploads a file under its label', async () => {
    serve();
    renderPanel(SUPER_ADMIN);
    await screen.findByRole('tab', { name: 'Set 1' });

    let menu = await openMenu();
    fireEvent.click(within(within(menu).getByRole('group', { name: 'Blu' })).getByRole('menuitem', { name: 'Set as primary' }));
    expect(screen.getByRole('heading', { name: 'Set As Primary' })).toBeTruthy();
    expect(screen.getByText('Set as primary despite the mismatch?')).toBeTruthy();
    expect(screen.getByText(/would make it the source for this match\.$/)).toBeTruthy();
    expect(server.requests.filter((request) => request.method === 'POST')).toEqual([]);
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));

    menu = await openMenu();
    fireEvent.click(within(within(menu).getByRole('group', { name: 'Blu' })).getByRole('menuitem', { name: 'Re-upload this scout file' }));
    expect(screen.getByRole('heading', { name: 'Re-upload: Blu' })).toBeTruthy();
    expect(screen.getByText('Upload a new .dvw file for "Blu". The existing file stays until you delete it.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Upload File' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));

    menu = await openMenu();
    fireEvent.click(within(menu).getByRole('menuitem', { name: 'Upload New Scout' }));
    expect(screen.getByRole('heading', { name: 'Upload New Scout' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Upload Scout' })).toBeTruthy();
  });

  it('opens the video upload when the player asks for it, titled by whether the match has videos', async () => {
    serve({ ...PANEL_MATCH, videos: [] });
    renderPanel();
    await screen.findByRole('tab', { name: 'Set 1' });

    act(() => useAnalysisStore.getState().setVideoUploadDialogOpen(true));
    expect(await screen.findByRole('heading', { name: 'Upload Match Video' })).toBeTruthy();
    expect(useAnalysisStore.getState().isVideoUploadDialogOpen).toBe(false);
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(screen.queryByRole('heading', { name: 'Upload Match Video' })).toBeNull();
    expect(await screen.findByRole('tab', { name: 'Stats' })).toBeTruthy();
  });

  it('opens "Advanced Filters" from the toolbar and goes back without storing anything', async () => {
    serve();
    renderPanel();

    fireEvent.click(await screen.findByRole('button', { name: /Advanced Filters/ }));
    expect(screen.getByText('Filter match actions by team, skill, or court metrics.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Dig' }));
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(useAnalysisStore.getState().searchFiltersByMatch).toEqual({});
    fireEvent.click(await screen.findByRole('button', { name: /Advanced Filters/ }));
    expect(screen.getByRole('button', { name: 'Dig' }).getAttribute('aria-pressed')).toBe('false');
  });
});

describe('player sub-view', () => {
  it("opens a player of the Players tab as the player's profile in the match's edition, and goes back", async () => {
    serve();
    server.on('GET', '/analytics/matches/m1/player-stats', (_req, res) =>
      sendJson(res, 200, {
        data: [{ player_number: 7, team_id: 'th', role: 'OH', rows: [{ match_id: 'm1', set_number: 0, skill: 'attack', total: 12, positives: 5, errors: 1, error_pct: 0.08, positive_pct: 0.42, kills: 5 }] }],
      }),
    );
    server.on('GET', '/analytics/teams/th/players/7/set-stats', (_req, res) =>
      sendJson(res, 200, { data: { player_name: 'Giulia Rossi', role: 'OH', rows: [{ skill: 'attack', match_id: 'm1', total: 12, positives: 5, errors: 1, kills: 5 }] } }),
    );
    server.on('GET', '/analytics/league-editions/e1/matches', (_req, res) => sendJson(res, 200, { data: [] }));
    server.on('GET', '/teams', (_req, res) => sendJson(res, 200, { data: [{ id: 'th', name: 'Rosso Volley' }] }));
    useAnalysisStore.getState().setActiveTabId('players');
    renderPanel();

    fireEvent.click(await screen.findByRole('button', { name: 'Player 7' }));
    const subView = screen.getByRole('region', { name: 'Player' });
    expect(within(subView).getByRole('heading', { name: 'Player' })).toBeTruthy();
    expect(await within(subView).findByText('Giulia Rossi')).toBeTruthy();
    expect(await within(subView).findByText('Edition · 1 match · 12 actions')).toBeTruthy();
    expect(requestsTo('/analytics/teams/th/players/7/set-stats').map((request) => request.url)).toEqual([
      '/analytics/teams/th/players/7/set-stats?edition_id=e1&set_number=0',
    ]);

    fireEvent.click(within(subView).getByRole('button', { name: 'Back' }));
    expect(await screen.findByRole('button', { name: 'Player 7' })).toBeTruthy();
  });
});

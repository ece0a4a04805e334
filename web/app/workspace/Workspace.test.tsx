import { act, configure, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { tabKey, useWorkspace, type WorkspaceTab } from '../../core/shell/workspaceStore';
import { withAbbreviations } from '../../matches/catalogue/abbreviations';
import { matchDetailQuery } from '../../matches/catalogue/api/matchQueries';
import type { Match } from '../../matches/catalogue/types';
import { DEFAULT_SAVED_ANALYSIS_STATE, INITIAL_SESSION_ANALYSIS_STATE, useAnalysisStore } from '../../matches/player/analysisStore';
import { renderApp, resetShellStores, TEST_USER, type AppHarness } from '../../test/appHarness';
import { unusedLoopbackOrigin } from '../../test/loopbackServer';
import type { User } from '../../core/auth/types';

// The whole program renders under jsdom; give it room on a busy machine.
configure({ asyncUtilTimeout: 5000 });
vi.setConfig({ testTimeout: 20_000 });

let offline: string;
beforeAll(async () => {
  offline = await unusedLoopbackOrigin();
});
beforeEach(() => {
  resetShellStores();
  window.localStorage.removeItem('rallyscope-workspace');
  useWorkspace.setState({ leftPanelOpen: true, rightPanelOpen: true, panelLayout: null });
});

const ADMIN: User = { ...TEST_USER, role: 'admin' };
const match = (id: string, label: string): WorkspaceTab => ({ type: 'match', matchId: id, label });

const strip = () => screen.getByRole('tablist', { name: 'Workspace tabs' });
const tabNames = () => within(strip()).getAllByRole('tab').map((tab) => tab.getAttribute('title'));
const selectedTab = () => within(strip()).getByRole('tab', { selected: true }).getAttribute('title');
const tabNamed = (title: string) => within(strip()).getAllByRole('tab').find((tab) => tab.getAttribute('title') === title)!;

async function openWorkspace(path = '/app/home', user: User = ADMIN) {
  const harness = renderApp({ path, apiOrigin: offline, signedIn: true, wide: true, user });
  await screen.findByRole('tablist', { name: 'Workspace tabs' });
  return harness;
}

describe('the workspace on a wide window', () => {
  it('shows the tab strip with the analytics tab, the three panes and its bar controls', async () => {
    await openWorkspace();
    expect(tabNames()).toEqual(['Analytics']);
    expect(selectedTab()).toBe('Analytics');
    expect(within(strip()).queryByRole('button', { name: /^Close/ })).toBeNull();
    for (const pane of ['ws-left', 'ws-center', 'ws-right']) expect(document.getElementById(pane)).not.toBeNull();
    expect(screen.getByText('Select a match')).toBeTruthy();
    // Analytics without a match previews players.
    expect(screen.getByRole('complementary', { name: 'Player Stats' })).toBeTruthy();

    const titleLeft = document.querySelector('[data-slot="title-left"]') as HTMLElement;
    expect(within(titleLeft).getByText('Rallyscope')).toBeTruthy();
    expect(within(titleLeft).getByText('Global / Unlinked')).toBeTruthy();
    expect(within(titleLeft).getByRole('button', { name: 'View analytics' })).toBeTruthy();
    expect(screen.getByRole('button', { name: /^Search/ }).textContent).toContain('⌘K');
    const statusLeft = document.querySelector('[data-slot="status-left"]') as HTMLElement;
    expect(within(statusLeft).getByRole('button', { name: 'Hide match list' })).toBeTruthy();
    const statusRight = document.querySelector('[data-slot="status-right"]') as HTMLElement;
    expect(within(statusRight).getByRole('button', { name: 'Settings' }).getAttribute('title')).toBe('App settings (⌘,)');
    expect(within(statusRight).getByRole('button', { name: 'Hide right panel' })).toBeTruthy();
  });

  it.each([
    ['My Teams', 'My Teams', null],
    ['Search Members', 'Search Members', null],
    ['Admin Console', 'Admin Console', null],
    ['Audit Logs', 'Admin Console', 'admin-audit-logs'],
  ])('opens %s from the account menu as a tab, staying on the home address', async (entry, tab, panel) => {
    const harness = await openWorkspace();
    fireEvent.keyDown(screen.getByRole('button', { name: 'Account' }), { key: 'Enter' });
    fireEvent.click(screen.getByRole('menuitem', { name: entry }));
    await waitFor(() => expect(selectedTab()).toBe(tab));
    expect(tabNames()).toEqual(['Analytics', tab]);
    expect(harness.pathname()).toBe('/app/home');
    await waitFor(() => expect(new URLSearchParams(harness.router.state.location.search).get('panel')).toBe(panel));
  });

  it('offers only My Teams to a user who is no administrator', async () => {
    await openWorkspace('/app/home', TEST_USER);
    fireEvent.keyDown(screen.getByRole('button', { name: 'Account' }), { key: 'Enter' });
    const menu = screen.getByRole('menu');
    expect(within(menu).getAllByRole('menuitem').map((item) => item.textContent)).toEqual(['My Teams', 'Sign out']);
    expect(within(menu).queryByText('Super admin')).toBeNull();
  });

  it('opens the administration tab the address names, with its initial values, once', async () => {
    const harness = await openWorkspace('/app/home?panel=admin-team-detail&panel_edition=7&panel_team=9&panel_tab=squad&q=1');
    await waitFor(() => expect(selectedTab()).toBe('Admin Console'));
    expect(useWorkspace.getState().tabs[1]).toEqual({
      type: 'admin',
      initialView: 'admin-team-detail',
      initialEditionId: '7',
      initialLeagueId: null,
      initialTeamId: '9',
      initialUserId: null,
      initialMatchId: null,
      initialTab: 'squad',
    });
    // A view of its own later writes itself over the old one, replacing the entry.
    act(() => useWorkspace.getState().openTab({ ...(useWorkspace.getState().tabs[1] as WorkspaceTab & { type: 'admin' }), initialView: 'admin-users', initialTeamId: null, initialTab: null }));
    await waitFor(() => expect(harness.router.state.location.search).toBe('?panel=admin-users&panel_edition=7&q=1'));
    expect(harness.router.state.historyAction).toBe('REPLACE');
    act(() => useWorkspace.getState().close(1));
    await waitFor(() => expect(harness.router.state.location.search).toBe('?q=1'));
  });

  it('ignores a panel value that names no administration view', async () => {
    await openWorkspace('/app/home?panel=settings');
    expect(tabNames()).toEqual(['Analytics']);
  });
});

describe('the tab strip', () => {
  async function withTabs() {
    await openWorkspace();
    act(() => {
      const { openTab } = useWorkspace.getState();
      openTab(match('1', 'Pallavolo Padova – Trentino Volley'));
      openTab(match('2', 'Modena – Perugia'));
      openTab(match('3', 'Verona – Monza'), { preview: true });
    });
  }

  it('shows shortened labels with the whole one as title, and a close button per closable tab', async () => {
    await withTabs();
    expect(tabNames()).toEqual(['Analytics', 'Pallavolo Padova – Trentino Volley', 'Modena – Perugia', 'Verona – Monza']);
    expect(tabNamed('Pallavolo Padova – Trentino Volley').textContent).toBe('Pallavolo Pad… – Trentino Voll…');
    fireEvent.click(screen.getByRole('button', { name: 'Close Modena – Perugia' }));
    expect(tabNames()).toEqual(['Analytics', 'Pallavolo Padova – Trentino Volley', 'Verona – Monza']);
  });

  it('activates on click, Enter and Space, and keeps a preview tab on double click', async () => {
    await withTabs();
    fireEvent.click(tabNamed('Analytics'));
    expect(selectedTab()).toBe('Analytics');
    fireEvent.keyDown(tabNamed('Modena – Perugia'), { key: 'Enter' });
    expect(selectedTab()).toBe('Modena – Perugia');
    fireEvent.keyDown(tabNamed('Pallavolo Padova – Trentino Volley'), { key: ' ' });
    expect(selectedTab()).toBe('Pallavolo Padova – Trentino Volley');
    expect(useWorkspace.getState().previewKey).toBe('match:3');
    fireEvent.doubleClick(tabNamed('Verona – Monza'));
    expect(useWorkspace.getState().previewKey).toBeNull();
  });

  it('moves a tab dragged over another at once, and the click that ends the drag does not activate', async () => {
    await withTabs();
    act(() => useWorkspace.getState().setActiveIndex(0));
    const dragged = tabNamed('Verona – Monza');
    fireEvent.pointerDown(dragged, { button: 0, pointerType: 'mouse' });
    fireEvent.pointerMove(tabNamed('Pallavolo Padova – Trentino Volley'), { pointerType: 'mouse' });
    expect(tabNames()).toEqual(['Analytics', 'Verona – Monza', 'Pallavolo Padova – Trentino Volley', 'Modena – Perugia']);
    fireEvent.pointerUp(dragged, { pointerType: 'mouse' });
    fireEvent.click(dragged);
    expect(selectedTab()).toBe('Analytics');
    fireEvent.click(dragged);
    expect(selectedTab()).toBe('Verona – Monza');
  });

  it('has a context menu whose entries are disabled where they would do nothing', async () => {
    await withTabs();
    const entries = () =>
      within(screen.getByRole('menu', { name: 'Tab actions' }))
        .getAllByRole('menuitem')
        .map((item) => `${item.textContent}${item.getAttribute('aria-disabled') ? ' (disabled)' : ''}`);

    fireEvent.contextMenu(tabNamed('Analytics'), { clientX: 20, clientY: 60 });
    expect(entries()).toEqual(['Close (disabled)', 'Close others', 'Close to the right', 'Close all', 'Pin tab (disabled)']);
    fireEvent.keyDown(screen.getByRole('menu'), { key: 'Escape' });

    fireEvent.contextMenu(tabNamed('Verona – Monza'), { clientX: 300, clientY: 60 });
    expect(entries()).toEqual(['Close', 'Close others', 'Close to the right (disabled)', 'Close all', 'Keep open', 'Pin tab']);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Pin tab' }));
    expect(tabNames()).toEqual(['Analytics', 'Verona – Monza', 'Pallavolo Padova – Trentino Volley', 'Modena – Perugia']);
    expect(within(strip()).queryByRole('button', { name: 'Close Verona – Monza' })).toBeNull();

    fireEvent.contextMenu(tabNamed('Verona – Monza'), { clientX: 300, clientY: 60 });
    expect(entries()).toEqual(['Close (disabled)', 'Close others', 'Close to the right', 'Close all', 'Unpin tab']);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Close all' }));
    expect(tabNames()).toEqual(['Analytics', 'Verona – Monza']);
    expect(selectedTab()).toBe('Verona – Monza');
  });
});

describe('the panes', () => {
  it('hides and shows the match list from the status bar, the edge button and Ctrl+\\', async () => {
    await openWorkspace();
    fireEvent.click(screen.getByRole('button', { name: 'Hide match list' }));
    expect(document.getElementById('ws-left')).toBeNull();
    const showButtons = screen.getAllByRole('button', { name: 'Show match list' });
    expect(showButtons).toHaveLength(2);
    fireEvent.click(showButtons.find((button) => button.classList.contains('ws-panes__edge'))!);
    expect(document.getElementById('ws-left')).not.toBeNull();
    fireEvent.keyDown(window, { key: '\\', code: 'Backslash', ctrlKey: true });
    expect(useWorkspace.getState().leftPanelOpen).toBe(false);
    fireEvent.keyDown(window, { key: '\\', code: 'Backslash', ctrlKey: true });
    expect(useWorkspace.getState().leftPanelOpen).toBe(true);
  });

  it('shows the right pane for match and analytics tabs only, and its toggle follows what is shown', async () => {
    await openWorkspace();
    fireEvent.click(screen.getByRole('button', { name: 'Hide right panel' }));
    expect(document.getElementById('ws-right')).toBeNull();
    fireEvent.keyDown(window, { key: '\\', code: 'Backslash', ctrlKey: true, altKey: true });
    expect(document.getElementById('ws-right')).not.toBeNull();

    act(() => useWorkspace.getState().openTab({ type: 'my-teams' }));
    expect(document.getElementById('ws-right')).toBeNull();
    // Not shown here, so the toggle offers to show it; it stays open for match tabs.
    expect(screen.getByRole('button', { name: 'Show right panel' })).toBeTruthy();
    expect(useWorkspace.getState().rightPanelOpen).toBe(true);

    fireEvent.click(tabNamed('Analytics'));
    fireEvent.click(screen.getByRole('button', { name: 'Close panel' }));
    expect(document.getElementById('ws-right')).toBeNull();
    expect(screen.getByRole('button', { name: 'Show right panel' })).toBeTruthy();
  });
});

describe('video tabs', () => {
  const fixture = (id: string, round: string, home: string, away: string): Match => ({
    id,
    edition_id: 'e1',
    home_team_id: `${id}-home`,
    away_team_id: `${id}-away`,
    home_team_name: home,
    away_team_name: away,
    round,
    edition_year: '2025-2026',
    created_at: '2025-01-01T00:00:00Z',
    json_status: 'missing',
    is_private: false,
    // The panel gives a chosen file that the match does not list back to the primary.
    scouts: [`${id}-primary`, 'como-scout', 'first-scout', 'second-scout'].map((file, index) => ({ id: file, is_primary: index === 0 })),
  });
  const COMO = fixture('m1', 'Round 1', 'Pallavolo Lago Como', 'Volley Aurora Milano');
  const NAPOLI = fixture('m2', 'Round 2', 'Vesuvio Napoli', 'Dolomiti Trento');
  const videoTab = (match: Match, scoutFileId?: string): WorkspaceTab => ({
    type: 'video',
    matchId: match.id,
    label: `${match.home_team_name} – ${match.away_team_name}`,
    scoutFileId,
  });
  const store = () => useAnalysisStore.getState();
  /** The matches' details as a fetch leaves them, so the screens open without asking. */
  const seedDetails = (harness: AppHarness) => {
    for (const match of [COMO, NAPOLI]) harness.queryClient.setQueryData(matchDetailQuery(match.id, harness.client).queryKey, withAbbreviations(match));
  };
  /** The kept tab holding the screen whose header names the round. */
  const screenOf = async (round: string) => (await screen.findByText(`${round} · 2025-2026`)).closest<HTMLElement>('.ws-center__tab')!;
  const activate = (tab: WorkspaceTab) =>
    act(() => useWorkspace.getState().setActiveIndex(useWorkspace.getState().tabs.findIndex((open) => tabKey(open) === tabKey(tab))));

  beforeEach(() => {
    useAnalysisStore.setState({ ...DEFAULT_SAVED_ANALYSIS_STATE, ...INITIAL_SESSION_ANALYSIS_STATE });
  });

  it('stay mounted side by side, each coming forward with its own analysis state', async () => {
    const harness = await openWorkspace();
    seedDetails(harness);

    act(() => useWorkspace.getState().openTab(videoTab(COMO, 'como-scout')));
    const como = await screenOf('Round 1');
    expect(store()).toMatchObject({ analysisMatchId: 'm1', activeScoutId: 'como-scout' });
    act(() => {
      store().setActiveVideoId('como-video');
      store().setSyncPoints([{ localTimestamp: '18.02.10', videoOffsetSeconds: 12 }]);
    });

    act(() => useWorkspace.getState().openTab(videoTab(NAPOLI)));
    const napoli = await screenOf('Round 2');
    expect(napoli.hidden).toBe(false);
    expect(como.isConnected && como.hidden).toBe(true);
    expect(store()).toMatchObject({ analysisMatchId: 'm2', activeScoutId: null, activeVideoId: null, syncPoints: [] });
    act(() => store().setActiveVideoId('napoli-video'));

    // The same screens, not new ones, each with the state it was left with.
    activate(videoTab(COMO));
    expect(como.hidden).toBe(false);
    expect(napoli.isConnected && napoli.hidden).toBe(true);
    expect(await screenOf('Round 1')).toBe(como);
    expect(store()).toMatchObject({
      analysisMatchId: 'm1',
      activeScoutId: 'como-scout',
      activeVideoId: 'como-video',
      syncPoints: [{ localTimestamp: '18.02.10', videoOffsetSeconds: 12 }],
    });

    activate(videoTab(NAPOLI));
    expect(await screenOf('Round 2')).toBe(napoli);
    expect(store()).toMatchObject({ analysisMatchId: 'm2', activeVideoId: 'napoli-video' });
  });

  it('take a file chosen anew for a tab already open, keeping the rest of its state', async () => {
    const harness = await openWorkspace();
    seedDetails(harness);
    act(() => useWorkspace.getState().openTab(videoTab(COMO, 'first-scout')));
    await screenOf('Round 1');
    act(() => store().setActiveVideoId('como-video'));
    act(() => useWorkspace.getState().openTab(videoTab(NAPOLI)));
    await screenOf('Round 2');

    act(() => useWorkspace.getState().openTab(videoTab(COMO, 'second-scout')));
    await waitFor(() => expect(store()).toMatchObject({ analysisMatchId: 'm1', activeScoutId: 'second-scout', activeVideoId: 'como-video' }));
  });

  it('close with their back button, the next video tab taking over the analysis state', async () => {
    const harness = await openWorkspace();
    seedDetails(harness);
    act(() => useWorkspace.getState().openTab(videoTab(COMO, 'como-scout')));
    await screenOf('Round 1');
    act(() => useWorkspace.getState().openTab(videoTab(NAPOLI)));
    const napoli = await screenOf('Round 2');

    fireEvent.click(within(napoli).getByRole('button', { name: 'Back' }));
    expect(tabNames()).toEqual(['Analytics', 'Pallavolo Lago Como – Volley Aurora Milano']);
    expect((await screenOf('Round 1')).hidden).toBe(false);
    expect(store()).toMatchObject({ analysisMatchId: 'm1', activeScoutId: 'como-scout' });
  });
});

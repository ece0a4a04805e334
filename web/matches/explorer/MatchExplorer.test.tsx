import { act, configure, fireEvent, renderHook, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { User } from '../../core/auth/types';
import { resetWorkspaceTabs, useWorkspace } from '../../core/shell/workspaceStore';
import { AppToaster } from '../../core/toast/AppToaster';
import { PANEL_USER, renderWithApi, SUPER_ADMIN } from '../../test/analysisPanelHarness';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../test/loopbackServer';
import type { Match } from '../catalogue/types';
import { testLeague } from './fixtures/leagues';
import { dropTargetHandler, setDropHover } from '../uploads/dropTargets';
import { clearUpload, useUploadTasks } from '../uploads/uploadTasks';
import { installFakeHost } from '../../test/fakeHost';
import { MatchExplorer } from './MatchExplorer';
import { INITIAL_EXPLORER_VIEW, useExplorerView } from './stores/explorerViewStore';
import { EMPTY_TREE_PREFS, useTreePrefs } from './stores/treePrefsStore';

configure({ asyncUtilTimeout: 5000 });
// The whole tree renders under jsdom; give it room on a busy machine.
vi.setConfig({ testTimeout: 20_000 });

// The home route owns the selection; here the test plays the route.
const selection = vi.hoisted(() => ({ editionId: null as string | null }));
vi.mock('../home/hooks/useSelectedEdition', () => ({ useSelectedEdition: () => selection.editionId }));
const useHomeSelectionForTests = (editionId: string | null) => {
  selection.editionId = editionId;
};

const LEAGUES = [
  testLeague('a1', 'Serie A1', [{ id: 'a1-25', edition_year: '2025/26' }]),
  testLeague('bl', 'Bundesliga', [
    { id: 'bl-25', edition_year: '2025/26' },
    { id: 'bl-24', edition_year: '2024/25' },
  ], { country: 'Germany' }),
];

function fixture(id: string, home: string, away: string, fields: Partial<Match> = {}): Match {
  return {
    id,
    edition_id: 'a1-25',
    home_team_id: `${id}-h`,
    away_team_id: `${id}-a`,
    home_team_name: home,
    away_team_name: away,
    created_at: '2025-01-01T00:00:00Z',
    date: '2025-10-05T18:00:00Z',
    round: 'Round 1',
    json_status: 'available',
    is_private: false,
    scout_count: 2,
    video_count: 1,
    ...fields,
  };
}

const M1 = fixture('m1', 'Conegliano', 'Scandicci');
const M1_DETAIL: Match = {
  ...M1,
  scouts: [
    { id: 's-new', is_primary: false, team_name: 'Conegliano', created_at: '2025-10-06T00:00:00Z', team_match_status: 'mismatch', uploaded_by_user_id: PANEL_USER.id },
    { id: 's-old', is_primary: true, team_name: 'Conegliano', created_at: '2025-10-05T00:00:00Z' },
    { id: 's-away', is_primary: false, scouted_by: 'Marta', created_at: '2025-10-07T00:00:00Z', team_match_status: 'swapped' },
  ],
  videos: [{ id: 'v1', label: 'Main camera', video_url: 'https://videos.test/v1.mp4' }],
};
const M2 = fixture('m2', 'Novara', 'Milano', { date: '2025-10-12T18:00:00Z', scout_count: 0, video_count: 0 });
const PRIVATE = fixture('p1', PANEL_USER.first_name ?? 'Ana', 'Local Club', {
  edition_id: null,
  is_private: true,
  opponent_name: 'Local Club',
  owner_user_id: PANEL_USER.id,
});

function LocationProbe() {
  const location = useLocation();
  return <output data-testid="location">{location.pathname}</output>;
}

describe('match explorer', () => {
  let server: LoopbackServer;

  beforeAll(async () => {
    server = await startLoopbackServer();
  });
  afterAll(() => server.close());

  beforeEach(() => {
    server.reset();
    resetWorkspaceTabs();
    useTreePrefs.setState({ ...EMPTY_TREE_PREFS });
    useExplorerView.setState({ ...INITIAL_EXPLORER_VIEW });
    useHomeSelectionForTests(null);
    server.on('GET', '/leagues', (_req, res) => sendJson(res, 200, { data: LEAGUES }));
    server.on('GET', '/match-video-uploads/in-progress', (_req, res) => sendJson(res, 200, { data: [] }));
    server.on('GET', '/teams/my-memberships', (_req, res) => sendJson(res, 200, { data: [] }));
    server.on('GET', '/matches/by-edition/a1-25', (_req, res) => sendJson(res, 200, { data: [M1, M2] }));
    server.on('GET', '/matches/by-edition/bl-25', (_req, res) => sendJson(res, 200, { data: [] }));
    server.on('GET', '/matches/m1', (_req, res) => sendJson(res, 200, { data: M1_DETAIL }));
    server.on('GET', '/matches/m2', (_req, res) => sendJson(res, 200, { data: { ...M2, scouts: [], videos: [] } }));
    server.on('GET', '/private-environment/matches', (_req, res) => sendJson(res, 200, { data: [PRIVATE] }));
  });

  const show = (user: User = PANEL_USER) =>
    renderWithApi(
      <MemoryRouter initialEntries={['/app/home']}>
        <Routes>
          <Route
            path="*"
            element={
              <>
                <MatchExplorer />
                <LocationProbe />
                <AppToaster />
              </>
            }
          />
        </Routes>
      </MemoryRouter>,
      server.origin,
      user,
    );

  const tree = () => screen.getByRole('tree', { name: 'Leagues' });
  const rowsAtLevel = (level: number) =>
    within(tree())
      .getAllByRole('treeitem')
      .filter((row) => row.getAttribute('aria-level') === String(level));
  const item = (name: string) => within(tree()).findByRole('treeitem', { name });
  const menuEntries = async (row: HTMLElement) => {
    fireEvent.contextMenu(row, { clientX: 20, clientY: 20 });
    const menu = await screen.findByRole('menu', { name: 'Explorer actions' });
    return Array.from(menu.children).map((entry) =>
      entry.getAttribute('role') === 'separator' ? '—' : `${entry.textContent}${entry.hasAttribute('data-disabled') ? ' (disabled)' : ''}`,
    );
  };

  async function openSerieA() {
    fireEvent.click(await item('Serie A1'));
    return item('Conegliano vs Scandicci');
  }

  it('groups leagues by country, opens a league on click and its match and files as tabs', async () => {
    show();
    await item('Serie A1');
    const groups = rowsAtLevel(2);
    expect(groups.map((group) => group.getAttribute('aria-label'))).toEqual(['Germany', 'Italy']);

    const match = await openSerieA();
    expect(screen.getByTestId('location').textContent).toBe('/app/home/s/a1-25');
    expect(useTreePrefs.getState()).toMatchObject({ expandedLeagueIds: ['a1'], expandedEditionIds: ['a1-25'] });
    // Newest first; the second match has no files, so both chips are dimmed at 0.
    const matches = rowsAtLevel(4);
    expect(matches.map((row) => row.getAttribute('aria-label'))).toEqual(['Novara vs Milano', 'Conegliano vs Scandicci']);
    expect(within(matches[0]!).getByTitle('0 scout files').className).toContain('dim');
    expect(within(match).getByTitle('2 scout files')).toBeTruthy();
    expect(within(match).getByTitle('1 video')).toBeTruthy();

    fireEvent.doubleClick(match);
    expect(useWorkspace.getState().tabs.at(-1)).toMatchObject({ type: 'match', matchId: 'm1', label: 'Conegliano – Scandicci' });
    expect(useWorkspace.getState().previewKey).toBeNull();

    fireEvent.click(match);
    const oldFile = await item('Conegliano (1)');
    const newFile = await item('Conegliano (2)');
    expect(within(oldFile).getByTitle('Primary scout')).toBeTruthy();
    expect(within(newFile).getByTitle("This file's teams are not the two teams scheduled for this match.")).toBeTruthy();
    expect(await item('Main camera')).toBeTruthy();
    // The match's tab shows the primary file, so that row is the selected one.
    expect(oldFile.getAttribute('aria-selected')).toBe('true');

    fireEvent.click(newFile);
    const state = useWorkspace.getState();
    expect(state.tabs[state.activeIndex]).toMatchObject({ type: 'match', matchId: 'm1', scoutFileId: 's-new', videoId: null });
    await waitFor(() => expect(newFile.getAttribute('aria-selected')).toBe('true'));
  });

  it("keeps every row's whole label in its title, for when a narrow pane cuts it short", async () => {
    show();
    const match = await openSerieA();
    expect(match.getAttribute('title')).toBe('Conegliano vs Scandicci');
    expect((await item('Serie A1')).getAttribute('title')).toBe('Serie A1');
    fireEvent.click(match);
    expect((await item('Conegliano (1)')).getAttribute('title')).toBe('Conegliano (1)');
  });

  it('opens a file as a preview tab that the next file replaces', async () => {
    show();
    fireEvent.click(await openSerieA());
    fireEvent.click(await item('Conegliano (1)'));
    fireEvent.click(await item('Main camera'));
    const { tabs, previewKey } = useWorkspace.getState();
    expect(tabs.map((tab) => tab.type)).toEqual(['analytics', 'match']);
    expect(previewKey).toBe('match:m1');
    expect(tabs[1]).toMatchObject({ scoutFileId: null, videoId: null });
  });

  it.each([
    ['a user who may not manage it', PANEL_USER, 'Conegliano vs Scandicci', ['Open']],
    ['a super admin', SUPER_ADMIN, 'Conegliano vs Scandicci', ['Open', '—', 'Upload scout file…', 'Upload video…']],
    [
      'the owner of a private match',
      { ...PANEL_USER, extra_permissions: ['private_environment'] } as User,
      'Private Match vs Local Club',
      ['Open', '—', 'Upload scout file…', 'Upload video…', 'Rename…', 'Delete match'],
    ],
  ])('offers %s the match menu they may use', async (_case, user, title, entries) => {
    show(user);
    if (!title.startsWith('Private')) await openSerieA();
    expect(await menuEntries(await item(title))).toEqual(entries);
  });

  it.each([
    ['a super admin', SUPER_ADMIN, 'Conegliano (1)', ['Open in Analysis', 'Set as primary (disabled)', 'Delete']],
    ['the uploader of a file', PANEL_USER, 'Conegliano (2)', ['Open in Analysis', 'Delete']],
    ['anyone else', PANEL_USER, 'Conegliano (1)', ['Open in Analysis']],
    ['anyone, on a video', PANEL_USER, 'Main camera', ['Open in Review', 'Copy link']],
  ])('offers %s the file menu they may use', async (_case, user, label, entries) => {
    show(user);
    fireEvent.click(await openSerieA());
    expect(await menuEntries(await item(label))).toEqual(entries);
  });

  it('asks before deleting a scout file, naming the match, then deletes it', async () => {
    let deleted = '';
    server.on('DELETE', '/matches/m1/scouts/s-new', (req, res) => {
      deleted = req.pathname;
      sendJson(res, 200, { data: null });
    });
    show();
    fireEvent.click(await openSerieA());
    await menuEntries(await item('Conegliano (2)'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Delete' }));
    const dialog = await screen.findByRole('alertdialog');
    expect(within(dialog).getByText('Delete this scout file?')).toBeTruthy();
    expect(within(dialog).getByText('This permanently removes the scout file from Conegliano vs Scandicci. This cannot be undone.')).toBeTruthy();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Delete' }));
    await screen.findByText('Scout file deleted successfully');
    expect(deleted).toBe('/matches/m1/scouts/s-new');
  });

  it('asks before making a mismatching file primary', async () => {
    server.on('POST', '/admin/matches/m1/scouts/s-new/set-primary', (_req, res) => sendJson(res, 200, { data: null }));
    show(SUPER_ADMIN);
    fireEvent.click(await openSerieA());
    await menuEntries(await item('Conegliano (2)'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Set as primary' }));
    const dialog = await screen.findByRole('alertdialog');
    expect(within(dialog).getByText('Set as primary despite the mismatch?')).toBeTruthy();
    expect(dialog.textContent).toContain('so this would make it the source for Conegliano vs Scandicci.');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Set as primary' }));
    await waitFor(() => expect(server.requests.some((r) => r.pathname === '/admin/matches/m1/scouts/s-new/set-primary')).toBe(true));
    await screen.findByText('Primary scout updated');
  });

  it('makes a file whose teams match primary without asking', async () => {
    server.on('POST', '/admin/matches/m1/scouts/s-away/set-primary', (_req, res) => sendJson(res, 200, { data: null }));
    show(SUPER_ADMIN);
    fireEvent.click(await openSerieA());
    await menuEntries(await item('Marta'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Set as primary' }));
    await waitFor(() => expect(server.requests.some((r) => r.pathname === '/admin/matches/m1/scouts/s-away/set-primary')).toBe(true));
    await screen.findByText('Primary scout updated');
    expect(screen.queryByRole('alertdialog')).toBeNull();
  });

  it('renames a private match and opens it', async () => {
    const owner = { ...PANEL_USER, extra_permissions: ['private_environment'] } as User;
    server.on('PUT', '/private-environment/matches/p1', (req, res) =>
      sendJson(res, 200, { data: { ...PRIVATE, ...(JSON.parse(req.body) as object) } }),
    );
    show(owner);
    await menuEntries(await item('Private Match vs Local Club'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Rename…' }));
    const dialog = await screen.findByRole('dialog', { name: 'Edit private match' });
    fireEvent.change(within(dialog).getByLabelText('Opponent'), { target: { value: 'City Club' } });
    await act(async () => fireEvent.click(within(dialog).getByRole('button', { name: 'Save' })));
    await screen.findByText('Match updated');
    await waitFor(() =>
      expect(useWorkspace.getState().tabs.at(-1)).toMatchObject({ type: 'match', matchId: 'p1', label: 'Private Match – City Club' }),
    );
  });

  it('copies a video link, and says so when the clipboard refuses', async () => {
    const copied: string[] = [];
    Object.defineProperty(navigator, 'clipboard', {
      configurable: true,
      value: { writeText: (text: string) => (copied.push(text), Promise.resolve()) },
    });
    show();
    fireEvent.click(await openSerieA());
    await menuEntries(await item('Main camera'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Copy link' }));
    await screen.findByText('Video link copied');
    expect(copied).toEqual(['https://videos.test/v1.mp4']);

    Object.defineProperty(navigator, 'clipboard', { configurable: true, value: { writeText: () => Promise.reject(new Error('denied')) } });
    await menuEntries(await item('Main camera'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Copy link' }));
    await screen.findByText('Could not copy the link');
  });

  it('moves through rows with the arrow keys and opens and closes them', async () => {
    show();
    const section = await item('Competitions');
    await item('Serie A1');
    section.focus();
    fireEvent.keyDown(section, { key: 'ArrowDown' });
    await waitFor(() => expect(document.activeElement?.getAttribute('aria-label')).toBe('Germany'));
    fireEvent.keyDown(document.activeElement!, { key: 'ArrowLeft' });
    await waitFor(() => expect(within(tree()).queryByRole('treeitem', { name: 'Bundesliga' })).toBeNull());
    fireEvent.keyDown(document.activeElement!, { key: 'ArrowRight' });
    const league = await item('Bundesliga');
    fireEvent.keyDown(document.activeElement!, { key: 'ArrowDown' });
    await waitFor(() => expect(document.activeElement).toBe(league));
    expect(league.getAttribute('tabindex')).toBe('0');
    fireEvent.keyDown(league, { key: 'ArrowRight' });
    // A league with older editions lists them, newest first.
    await item('2024/25');
    expect(league.getAttribute('aria-expanded')).toBe('true');
    fireEvent.keyDown(league, { key: 'Enter' });
    await waitFor(() => expect(screen.getByTestId('location').textContent).toBe('/app/home/s/bl-25'));
    fireEvent.keyDown(league, { key: 'ArrowLeft' });
    await waitFor(() => expect(league.getAttribute('aria-expanded')).toBe('false'));
  });

  it('filters by text: a league name keeps the league, other text its matching matches', async () => {
    show();
    await openSerieA();
    const filter = screen.getByRole('searchbox', { name: 'Filter' });
    fireEvent.change(filter, { target: { value: 'novara' } });
    await waitFor(() => expect(within(tree()).queryByRole('treeitem', { name: 'Conegliano vs Scandicci' })).toBeNull());
    expect(await item('Novara vs Milano')).toBeTruthy();
    expect(within(tree()).queryByRole('treeitem', { name: 'Bundesliga' })).toBeNull();

    fireEvent.change(filter, { target: { value: 'serie' } });
    expect(await item('Conegliano vs Scandicci')).toBeTruthy();

    fireEvent.change(filter, { target: { value: 'nothing like it' } });
    expect(await within(tree()).findByText('No matches for this filter.')).toBeTruthy();
  });

  it('hides every league from the league menu and says how to bring them back', async () => {
    show();
    await item('Serie A1');
    fireEvent.click(screen.getByRole('button', { name: 'Choose which leagues to show' }));
    const selectAll = await screen.findByRole('menuitemcheckbox', { name: 'Select all' });
    expect(selectAll.getAttribute('aria-checked')).toBe('true');
    expect(screen.getByRole('menuitemcheckbox', { name: 'Bundesliga 2025/26' }).hasAttribute('data-disabled')).toBe(true);
    fireEvent.click(selectAll);
    expect(await within(tree()).findByText('All leagues are hidden — open the filter to show some.')).toBeTruthy();
    expect(screen.getByRole('menuitemcheckbox', { name: 'Bundesliga 2024/25' }).hasAttribute('data-disabled')).toBe(true);
    fireEvent.click(screen.getByRole('menuitemcheckbox', { name: 'Select all' }));
    expect(await item('Serie A1')).toBeTruthy();
  });

  it('lists rounds and teams of the loaded matches in the toolbar menus', async () => {
    show();
    await item('Serie A1');
    fireEvent.click(screen.getByRole('button', { name: 'Round' }));
    expect(await screen.findByText('Round (none loaded)')).toBeTruthy();
    fireEvent.keyDown(screen.getByRole('menu'), { key: 'Escape' });
    await openSerieA();
    fireEvent.click(screen.getByRole('button', { name: 'Team' }));
    const teams = await screen.findAllByRole('menuitemcheckbox');
    expect(teams.map((entry) => entry.textContent)).toEqual(['All teams', 'Conegliano', 'Milano', 'Novara', 'Scandicci']);
    fireEvent.click(screen.getByRole('menuitemcheckbox', { name: 'Milano' }));
    await waitFor(() => expect(within(tree()).queryByRole('treeitem', { name: 'Conegliano vs Scandicci' })).toBeNull());
    expect(screen.getByRole('button', { name: 'Milano' })).toBeTruthy();

    const order = screen.getByRole('button', { name: 'Sort by date, newest first' });
    expect(order.title).toBe('Newest first');
    fireEvent.click(order);
    expect(screen.getByRole('button', { name: 'Sort by date, oldest first' }).title).toBe('Oldest first');
  });

  it('reveals the selected edition once, and uploads files dropped on a managed match, highlighted while dragged over and busy meanwhile', async () => {
    useHomeSelectionForTests('a1-25');
    show(SUPER_ADMIN);
    const match = await item('Conegliano vs Scandicci');
    expect(useTreePrefs.getState().revealedEditionIds).toEqual(['a1-25']);
    expect((await item('Serie A1')).getAttribute('aria-selected')).toBe('true');

    let answerUpload: () => void = () => undefined;
    server.on('POST', '/matches/m1/upload-scout', (_req, res) => {
      answerUpload = () => sendJson(res, 200, { data: { scout_url: 'scouts/m1.dvw', validation: { matched: true, status: 'ok' } } });
    });
    // Aggregated at the first look, so the wait for it ends there.
    server.on('GET', '/matches/m1', (_req, res) => sendJson(res, 200, { data: { ...M1_DETAIL, aggregated: true } }));
    const files = [new File(['x'], 'match.dvw')];
    const dataTransfer = { types: ['Files'], files, dropEffect: 'none' };
    fireEvent.dragEnter(match, { dataTransfer });
    expect(match.className).toContain('tree-row--drop');
    fireEvent.drop(match, { dataTransfer });
    expect(match.className).not.toContain('tree-row--drop');

    // The match shows as busy while its scout file travels.
    expect(await within(match).findByTitle('Analyzing scout file…')).toBeTruthy();
    await waitFor(() => expect(server.requests.some((request) => request.pathname === '/matches/m1/upload-scout')).toBe(true));
    const upload = server.requests.find((request) => request.pathname === '/matches/m1/upload-scout');
    expect(upload?.body).toContain('name="scout_file"; filename="match.dvw"');
    act(() => answerUpload());
    expect(await screen.findByText('Scout attached to Conegliano vs Scandicci')).toBeTruthy();
    await waitFor(() => expect(within(match).queryByTitle('Analyzing scout file…')).toBeNull());
    await waitFor(() => expect(server.requests.some((request) => request.url === '/matches/m1' && request.method === 'GET')).toBe(true));
  });

  it('lets a managed match row take desktop drops while shown, highlighted while a desktop drag hovers it', async () => {
    const host = installFakeHost('linux');
    host.answer('read_file_as_base64', () => btoa('[3DATAVOLLEYSCOUT]'));
    server.on('POST', '/matches/m1/upload-scout', (_req, res) =>
      sendJson(res, 200, { data: { scout_url: 'scouts/m1.dvw', validation: { matched: true, status: 'ok' } } }),
    );
    server.on('GET', '/matches/m1', (_req, res) => sendJson(res, 200, { data: { ...M1_DETAIL, aggregated: true } }));
    show(SUPER_ADMIN);
    const match = await openSerieA();
    expect(match.getAttribute('data-drop-match-id')).toBe('m1');

    act(() => setDropHover('m1'));
    expect(match.className).toContain('tree-row--drop');
    act(() => setDropHover(null));
    expect(match.className).not.toContain('tree-row--drop');

    act(() => dropTargetHandler('m1')?.(['/home/ana/final.dvw', '/home/ana/notes.txt']));
    expect(await screen.findByText('Scout attached to Conegliano vs Scandicci')).toBeTruthy();
    expect(host.calls.filter((call) => call.command === 'read_file_as_base64').map((call) => call.args)).toEqual([{ path: '/home/ana/final.dvw' }]);
    await waitFor(() => expect(server.requests.some((request) => request.url === '/matches/m1' && request.method === 'GET')).toBe(true));

    // Folded out of view, the row takes nothing.
    fireEvent.click((await item('Serie A1')).querySelector('.tree-row__twisty')!);
    await waitFor(() => expect(dropTargetHandler('m1')).toBeUndefined());
  });

  it('leaves a match the user may not manage out of desktop drops', async () => {
    show();
    const match = await openSerieA();
    expect(match.hasAttribute('data-drop-match-id')).toBe(false);
    expect(dropTargetHandler('m1')).toBeUndefined();
  });

  it('uploads the videos picked through "Upload video…" and skips what is not a scout file or video', async () => {
    server.on('POST', '/matches/m1/upload-video/init', (_req, res) => sendJson(res, 500, { message: 'Storage offline' }));
    const chooser = vi.spyOn(HTMLInputElement.prototype, 'click').mockImplementation(function (this: HTMLInputElement) {
      Object.defineProperty(this, 'files', { value: [new File(['notes'], 'notes.txt'), new File(['video'], 'final.mp4')] });
      this.dispatchEvent(new Event('change'));
    });
    show(SUPER_ADMIN);
    const tasks = renderHook(() => useUploadTasks());
    const match = await openSerieA();
    fireEvent.contextMenu(match, { clientX: 20, clientY: 20 });
    fireEvent.click(await screen.findByRole('menuitem', { name: 'Upload video…' }));

    expect(await screen.findByText('Skipped 1 unsupported file — only .dvw scout files and video files can be uploaded.')).toBeTruthy();
    expect(chooser.mock.contexts[0]).toMatchObject({ type: 'file', multiple: true, accept: 'video/*,.mp4,.mov,.m4v,.mkv,.avi,.webm' });
    await waitFor(() => expect(server.requests.filter((request) => request.pathname === '/matches/m1/upload-video/init')).toHaveLength(1));
    const init = server.requests.find((request) => request.pathname === '/matches/m1/upload-video/init');
    expect(JSON.parse(init!.body)).toEqual({ fileName: 'final.mp4', totalBytes: 5 });
    chooser.mockRestore();
    await waitFor(() => expect(tasks.result.current).toMatchObject([{ matchId: 'm1', status: 'error', error: 'Storage offline' }]));
    act(() => clearUpload('m1'));
  });

  it('draws only the rows in view of an edition of 300 matches, and follows the scrolling', async () => {
    const many = Array.from({ length: 300 }, (_, i) =>
      fixture(`x${i}`, `Home ${i}`, `Away ${i}`, { date: new Date(Date.UTC(2025, 0, 1) + i * 86_400_000).toISOString() }),
    );
    server.on('GET', '/matches/by-edition/a1-25', (_req, res) => sendJson(res, 200, { data: many }));
    show();
    fireEvent.click(await item('Serie A1'));
    await item('Home 299 vs Away 299');
    const drawn = () => within(tree()).getAllByRole('treeitem').map((row) => row.getAttribute('aria-label'));
    expect(drawn().length).toBeLessThan(80);
    expect(drawn()).not.toContain('Home 0 vs Away 0');

    const scroller = tree();
    scroller.scrollTop = 300 * 28;
    fireEvent.scroll(scroller);
    await item('Home 0 vs Away 0');
    expect(drawn()).not.toContain('Home 299 vs Away 299');
    expect(drawn().length).toBeLessThan(80);
  });

  it('shows the private environment only to users who may see it', async () => {
    show();
    await item('Serie A1');
    expect(within(tree()).queryByRole('treeitem', { name: 'Private Environment' })).toBeNull();
  });

  it('creates a private match from the section header', async () => {
    server.on('GET', '/private-environment/matches', (_req, res) => sendJson(res, 200, { data: [] }));
    server.on('POST', '/private-environment/matches', (req, res) =>
      sendJson(res, 201, { data: { ...PRIVATE, id: 'p2', ...(JSON.parse(req.body) as object) } }),
    );
    show({ ...PANEL_USER, extra_permissions: ['private_environment'] } as User);
    expect(await within(tree()).findByText('No private matches yet.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'New private match' }));
    const dialog = await screen.findByRole('dialog', { name: 'New private match' });
    fireEvent.change(within(dialog).getByLabelText('Opponent'), { target: { value: 'Friends' } });
    await act(async () => fireEvent.click(within(dialog).getByRole('button', { name: 'Create' })));
    await screen.findByText('Match created');
    expect(JSON.parse(server.requests.find((r) => r.method === 'POST')!.body)).toEqual({ opponent_name: 'Friends' });
  });
});

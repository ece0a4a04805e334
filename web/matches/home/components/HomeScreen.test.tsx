import { configure, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { deferred, sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { renderApp, resetShellStores, TEST_USER, testProfile } from '../../../test/appHarness';
import type { League } from '../../../teams/competitions/types';
import type { Match } from '../../catalogue/types';
import { useHomeSelection } from '../stores/homeSelectionStore';
import { RAIL_PREFS_STORAGE_KEY, useRailPrefs } from '../stores/railPrefsStore';
import { matchKeys } from '../../catalogue/api/matchQueries';

const PROFILE = testProfile();

const SERIE_A: League = {
  id: 'serie-a',
  name: 'Serie A Femminile',
  country: 'Italy',
  country_code: 'IT',
  gender: 'female',
  league_type: 'league',
  level: 'club',
  editions: [
    { id: 'e-2024', league_id: 'serie-a', edition_year: '2024-2025', is_public: true, accessible: true },
    { id: 'e-2025', league_id: 'serie-a', edition_year: '2025-2026', is_public: false, accessible: true },
    { id: 'e-2026', league_id: 'serie-a', edition_year: '2026-2027', is_public: false, accessible: false },
  ],
};
const LEGA_BETA: League = {
  id: 'lega-beta',
  name: 'Lega Beta',
  country: 'Italy',
  gender: 'male',
  league_type: 'league',
  level: 'club',
  editions: [{ id: 'e-beta', league_id: 'lega-beta', edition_year: '2025', accessible: false }],
};
const LEGA_BASSA: League = { ...LEGA_BETA, id: 'lega-bassa', name: 'Lega Bassa', editions: [] };
const VNL: League = {
  id: 'vnl',
  name: 'Volleyball Nations League',
  country: 'GLOBAL',
  gender: 'female',
  league_type: 'league',
  level: 'national',
  editions: [{ id: 'e-vnl', league_id: 'vnl', edition_year: '2025', is_public: true, accessible: true }],
};
const LEAGUES = [LEGA_BASSA, LEGA_BETA, SERIE_A, VNL];

function match(id: string, fields: Partial<Match>): Match {
  return {
    id,
    edition_id: 'e-2025',
    home_team_id: 'h',
    away_team_id: 'a',
    home_team_name: 'Volley Aurora Milano',
    away_team_name: 'Pallavolo Lago Como',
    created_at: '2025-09-01T00:00:00Z',
    json_status: 'missing',
    is_private: false,
    ...fields,
  };
}

const MATCHES = [
  match('m1', { round: 'Round 1', date: '2025-10-04T18:00:00Z', json_status: 'available', scout_count: 1, aggregated: false }),
  match('m2', { round: 'Round 2', date: '2025-10-11T00:00:00Z', home_team_name: 'Faro Genova Volley', scout_count: 0 }),
  match('m3', { round: 'Round 10', away_team_name: 'Dolomiti Trento Volley', scout_count: 2, scouts_needing_attention: 1 }),
];

configure({ asyncUtilTimeout: 5000 });

describe('home screen', () => {
  let server: LoopbackServer;
  let api: string;

  beforeAll(async () => {
    // The route loads the screen lazily; loading it once here keeps the first test within its waits.
    await import('./HomeScreen');
    server = await startLoopbackServer();
    api = `${server.origin}/api/v1`;
  });
  afterAll(() => server.close());

  beforeEach(() => {
    resetShellStores();
    useHomeSelection.setState({ leagueId: null, editionId: null });
    useRailPrefs.setState({ hiddenLeagueIds: [] });
    server.reset();
    server.on('GET', '/api/v1/profile', (_req, res) => sendJson(res, 200, { data: PROFILE }));
    server.on('GET', '/api/v1/leagues', (_req, res) => sendJson(res, 200, { data: LEAGUES }));
    server.on('GET', '/api/v1/match-video-uploads/in-progress', (_req, res) =>
      sendJson(res, 200, {
        data: [
          { match_id: 'm9', league_id: 'serie-a', league_edition_id: 'e-2024', percentage: 42 },
          { match_id: 'm3', league_id: 'serie-a', league_edition_id: 'e-2025', percentage: 64.4 },
        ],
      }),
    );
    server.on('GET', '/api/v1/matches/by-edition/e-2025', (_req, res) => sendJson(res, 200, { data: MATCHES }));
    server.on('GET', '/api/v1/matches/by-edition/e-2024', (_req, res) => sendJson(res, 200, { data: { matches: [] } }));
  });

  const narrow = (path = '/app/home', user = TEST_USER) => renderApp({ path, apiOrigin: api, signedIn: true, wide: false, user });
  const rail = () => screen.getByRole('navigation', { name: 'Leagues' });
  const requested = (path: string) => server.requests.filter((r) => r.pathname === `/api/v1${path}`).length;

  it('offers a retry when the leagues fail to load', async () => {
    let fail = true;
    server.on('GET', '/api/v1/leagues', (_req, res) =>
      fail ? sendJson(res, 403, { message: 'Nope' }) : sendJson(res, 200, { data: LEAGUES }),
    );
    narrow();
    const alert = await screen.findByRole('alert');
    expect(within(alert).getByText("Couldn't load leagues")).toBeTruthy();
    expect(within(alert).getByText('Check your connection and try again.')).toBeTruthy();
    fail = false;
    fireEvent.click(within(alert).getByRole('button', { name: 'Try Again' }));
    expect(await screen.findByRole('button', { name: 'Serie A Femminile (Women)' })).toBeTruthy();
  });

  it('shows five placeholders on the rail while the leagues load', async () => {
    const gate = deferred();
    server.on('GET', '/api/v1/leagues', async (_req, res) => {
      await gate.promise;
      sendJson(res, 200, { data: LEAGUES });
    });
    narrow();
    await waitFor(() => expect(document.querySelectorAll('.home-rail__skeleton')).toHaveLength(5));
    gate.resolve();
    await screen.findByRole('button', { name: 'Serie A Femminile (Women)' });
    expect(document.querySelectorAll('.home-rail__skeleton')).toHaveLength(0);
  });

  it('lists public, member and locked leagues, numbering shared initials and leaving international ones out', async () => {
    narrow();
    await screen.findByRole('button', { name: 'Serie A Femminile (Women)' });
    const items = within(rail())
      .getAllByRole('button')
      .map((item) => [item.getAttribute('title'), item.textContent]);
    expect(items).toEqual([
      ['Serie A Femminile (Women)', 'SA'],
      ['Lega Bassa — no access (you have no team in this edition)', 'LB1'],
      ['Lega Beta — no access (you have no team in this edition)', 'LB2'],
      ['Browse leagues', ''],
    ]);
    expect(await within(rail()).findByTitle('A video is uploading in this league')).toBeTruthy();
    expect(screen.getByText('No league selected')).toBeTruthy();
    expect(screen.getByText('Pick a league from the rail on the left.')).toBeTruthy();
  });

  it('opens the default edition of a chosen league and lists its matches newest first', async () => {
    const app = narrow();
    fireEvent.click(await screen.findByRole('button', { name: 'Serie A Femminile (Women)' }));
    await waitFor(() => expect(app.pathname()).toBe('/app/home/s/e-2025'));
    const list = screen.getByRole('region', { name: 'Matches' });
    expect(within(list).getByRole('heading', { name: 'Serie A Femminile' })).toBeTruthy();
    await within(list).findByRole('button', { name: 'Faro Genova Volley vs Pallavolo Lago Como' });
    expect(within(list).getAllByRole('button', { name: / vs / }).map((b) => b.getAttribute('aria-label'))).toEqual([
      'Volley Aurora Milano vs Dolomiti Trento Volley',
      'Faro Genova Volley vs Pallavolo Lago Como',
      'Volley Aurora Milano vs Pallavolo Lago Como',
    ]);
    expect(within(list).getByText('11 Oct 2025 | TBD')).toBeTruthy();
    expect(within(list).getByText('04 Oct 2025 | 18:00')).toBeTruthy();
    expect(
      within(list).getByTitle('A scout file is attached but analytics never ran for this match — usually an unresolved team name.'),
    ).toBeTruthy();
    expect(
      within(list).getByTitle('At least one scout file does not match this fixture, or its team names could not be resolved.'),
    ).toBeTruthy();
    expect(within(list).getByTitle('A video is uploading in another edition of this league')).toBeTruthy();
    expect(within(list).getByRole('link', { name: 'View analytics' }).getAttribute('href')).toBe('/app/home/analytics/e-2025');
    const uploading = within(list).getByRole('button', { name: 'Volley Aurora Milano vs Dolomiti Trento Volley' });
    expect(within(uploading).getByText('Someone · Uploading video')).toBeTruthy();
    expect(within(uploading).getByText('64%')).toBeTruthy();
    expect(within(list).getAllByText('Someone · Uploading video')).toHaveLength(1);
  });

  it('filters by text, round and scout file, counts the choices and clears them', async () => {
    narrow('/app/home/s/e-2025');
    const list = await screen.findByRole('region', { name: 'Matches' });
    await within(list).findByRole('button', { name: 'Faro Genova Volley vs Pallavolo Lago Como' });
    const cards = () => within(list).queryAllByRole('button', { name: / vs / }).map((b) => b.getAttribute('aria-label'));

    fireEvent.change(within(list).getByRole('searchbox', { name: 'Search matches' }), { target: { value: 'trento' } });
    expect(cards()).toEqual(['Volley Aurora Milano vs Dolomiti Trento Volley']);
    fireEvent.change(within(list).getByRole('searchbox', { name: 'Search matches' }), { target: { value: '' } });

    fireEvent.click(within(list).getByRole('button', { name: 'Filters' }));
    const round = within(list).getByRole('combobox', { name: 'Round' });
    expect(within(round).getAllByRole('option').map((o) => o.textContent)).toEqual(['All rounds', 'Round 1', 'Round 2', 'Round 10']);
    fireEvent.change(round, { target: { value: 'Round 2' } });
    expect(cards()).toEqual(['Faro Genova Volley vs Pallavolo Lago Como']);

    fireEvent.click(within(within(list).getByRole('radiogroup', { name: 'Scout file' })).getByRole('radio', { name: 'Has' }));
    expect(cards()).toEqual([]);
    expect(within(list).getByText('No matches found for your current filters.')).toBeTruthy();
    expect(within(list).getByRole('button', { name: /Filters/ }).textContent).toContain('2');

    fireEvent.click(within(within(list).getByRole('radiogroup', { name: 'Date order' })).getByRole('radio', { name: 'Oldest first' }));
    fireEvent.click(within(list).getAllByRole('button', { name: 'Clear all filters' })[0]!);
    expect(cards()).toEqual([
      'Volley Aurora Milano vs Pallavolo Lago Como',
      'Faro Genova Volley vs Pallavolo Lago Como',
      'Volley Aurora Milano vs Dolomiti Trento Volley',
    ]);
  });

  it('switches editions through the selector, starting the filters afresh', async () => {
    const app = narrow('/app/home/s/e-2025');
    const list = await screen.findByRole('region', { name: 'Matches' });
    await within(list).findByRole('button', { name: 'Faro Genova Volley vs Pallavolo Lago Como' });
    fireEvent.change(within(list).getByRole('searchbox', { name: 'Search matches' }), { target: { value: 'trento' } });

    fireEvent.keyDown(within(list).getByRole('button', { name: 'Edition 2025-2026' }), { key: 'Enter' });
    const menu = await screen.findByRole('menu');
    expect(within(menu).getAllByRole('menuitem').map((item) => item.textContent)).toEqual(['2026-2027', '2025-2026', '2024-2025']);
    const marked = within(menu).getAllByTitle('A video is uploading in this edition').map((dot) => dot.closest('[role="menuitem"]')?.textContent);
    expect(marked).toEqual(['2025-2026', '2024-2025']);
    fireEvent.click(within(menu).getByRole('menuitem', { name: /2024-2025/ }));
    await waitFor(() => expect(app.pathname()).toBe('/app/home/s/e-2024'));
    expect(await within(list).findByText('No matches yet')).toBeTruthy();
    expect(within(list).getByText('There are no matches scheduled for this edition. Check back later for updates!')).toBeTruthy();

    fireEvent.keyDown(within(list).getByRole('button', { name: 'Edition 2024-2025' }), { key: 'Enter' });
    fireEvent.click(within(await screen.findByRole('menu')).getByRole('menuitem', { name: /2025-2026/ }));
    await within(list).findByRole('button', { name: 'Faro Genova Volley vs Pallavolo Lago Como' });
    expect(within(list).getByRole<HTMLInputElement>('searchbox', { name: 'Search matches' }).value).toBe('');
  });

  it('does not ask for the matches of an edition the user may not see', async () => {
    narrow('/app/home/s/e-2026');
    expect(await screen.findByText('Private Edition')).toBeTruthy();
    expect(
      screen.getByText('This edition is private. You need to be a member of a participating team to view its matches.'),
    ).toBeTruthy();
    expect(requested('/matches/by-edition/e-2026')).toBe(0);
  });

  it('shows an edition no league lists under "Global / Unlinked"', async () => {
    server.on('GET', '/api/v1/editions', (_req, res) =>
      sendJson(res, 200, { data: { editions: [{ id: 'solo', league_id: null, edition_year: 'Summer Camp', accessible: true }] } }),
    );
    server.on('GET', '/api/v1/matches/by-edition/solo', (_req, res) => sendJson(res, 200, { data: [match('s1', { edition_id: 'solo' })] }));
    narrow('/app/home/s/solo');
    const list = await screen.findByRole('region', { name: 'Matches' });
    expect(await within(list).findByRole('heading', { name: 'Global / Unlinked' })).toBeTruthy();
    expect(await within(list).findByRole('button', { name: 'Volley Aurora Milano vs Pallavolo Lago Como' })).toBeTruthy();
    expect(useHomeSelection.getState()).toMatchObject({ leagueId: null, editionId: 'solo' });
  });

  it('offers a retry when the matches fail to load', async () => {
    let fail = true;
    server.on('GET', '/api/v1/matches/by-edition/e-2025', (_req, res) =>
      fail ? sendJson(res, 404, { message: 'Edition not found' }) : sendJson(res, 200, { data: MATCHES }),
    );
    narrow('/app/home/s/e-2025');
    const list = await screen.findByRole('region', { name: 'Matches' });
    const alert = await within(list).findByRole('alert');
    expect(within(alert).getByText('Failed to load data')).toBeTruthy();
    fail = false;
    fireEvent.click(within(alert).getByRole('button', { name: 'Try Again' }));
    expect(await within(list).findByRole('button', { name: 'Faro Genova Volley vs Pallavolo Lago Como' })).toBeTruthy();
  });

  it('says so when a league has no editions', async () => {
    const app = narrow();
    fireEvent.click(await screen.findByRole('button', { name: /^Lega Bassa/ }));
    expect(await screen.findByText('No editions available')).toBeTruthy();
    expect(
      screen.getByText(
        '"Lega Bassa" doesn\'t have any editions yet. A league edition needs to be created to link a edition to this league.',
      ),
    ).toBeTruthy();
    expect(app.pathname()).toBe('/app/home');
  });

  it('opens a match with the list item already in the detail cache, marked stale', async () => {
    const app = narrow('/app/home/s/e-2025');
    fireEvent.click(await screen.findByRole('button', { name: 'Faro Genova Volley vs Pallavolo Lago Como' }));
    await waitFor(() => expect(app.pathname()).toBe('/app/home/m/m2'));
    expect(app.queryClient.getQueryData(matchKeys.detail('m2'))).toMatchObject({ id: 'm2', _home_team_name_abbr: 'Far' });
    expect(app.queryClient.getQueryState(matchKeys.detail('m2'))?.isInvalidated).toBe(true);
  });

  it('keeps a richer cached detail when opening a match', async () => {
    const app = narrow('/app/home/s/e-2025');
    const detail = { ...MATCHES[1], scouts: [{ id: 's1', is_primary: true }] };
    app.queryClient.setQueryData(matchKeys.detail('m2'), detail);
    fireEvent.click(await screen.findByRole('button', { name: 'Faro Genova Volley vs Pallavolo Lago Como' }));
    await waitFor(() => expect(app.pathname()).toBe('/app/home/m/m2'));
    expect(app.queryClient.getQueryData(matchKeys.detail('m2'))).toBe(detail);
  });

  it('hides and shows leagues from the league browser, moving the selection off a hidden league', async () => {
    const app = narrow('/app/home/s/e-2025');
    await screen.findByRole('heading', { name: 'Serie A Femminile' });
    fireEvent.click(within(rail()).getByRole('button', { name: 'Browse leagues' }));
    const dialog = await screen.findByRole('dialog', { name: 'Browse leagues' });
    expect(within(dialog).getByRole('radiogroup', { name: 'Scope' })).toBeTruthy();

    fireEvent.click(within(dialog).getByRole('checkbox', { name: 'Serie A Femminile' }));
    await waitFor(() => expect(app.pathname()).toBe('/app/home'));
    expect(useHomeSelection.getState()).toMatchObject({ leagueId: 'lega-bassa', editionId: null });
    // The international league is off the rail too, until ticked.
    expect(within(dialog).getByText('2 hidden from your rail')).toBeTruthy();
    expect(JSON.parse(window.localStorage.getItem(RAIL_PREFS_STORAGE_KEY)!).state.hiddenLeagueIds).toEqual(['serie-a']);

    fireEvent.click(within(dialog).getByRole('radio', { name: 'International' }));
    const family = within(dialog).getByRole('region', { name: 'Nations League' });
    fireEvent.click(within(family).getByRole('checkbox', { name: 'Volleyball Nations League' }));
    expect(within(dialog).getByText('1 hidden from your rail')).toBeTruthy();
    fireEvent.click(within(dialog).getByRole('radio', { name: 'Men' }));
    expect(within(dialog).getByText('No leagues match your search.')).toBeTruthy();

    fireEvent.click(within(dialog).getByRole('button', { name: 'Show all' }));
    expect(within(dialog).queryByText(/hidden from your rail/)).toBeNull();
    fireEvent.keyDown(dialog, { key: 'Escape' });
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(within(rail()).getByRole('button', { name: 'Volleyball Nations League (Women)' })).toBeTruthy();
    expect(within(rail()).getByRole('button', { name: 'Serie A Femminile (Women)' })).toBeTruthy();
  });

  it('on a wide window fills the selection with the first visible league that has editions and stays at /app/home', async () => {
    server.on('GET', '/api/v1/leagues', (_req, res) => sendJson(res, 200, { data: [VNL, LEGA_BASSA, SERIE_A, LEGA_BETA] }));
    const app = renderApp({ path: '/app/home', apiOrigin: api, signedIn: true, wide: true });
    // Wide windows show the desktop workspace, whose title bar names the chosen league and season.
    const league = await screen.findByRole('button', { name: 'Choose league' }, { timeout: 5000 });
    await waitFor(() => expect(league.textContent).toContain('Serie A Femminile'));
    expect(within(document.querySelector<HTMLElement>('[data-slot="title-left"]')!).getByText('2025-2026')).toBeTruthy();
    expect(useHomeSelection.getState()).toEqual(expect.objectContaining({ leagueId: 'serie-a', editionId: 'e-2025' }));
    expect(app.pathname()).toBe('/app/home');
    // The whole workspace renders under jsdom here; it gets room on a busy machine.
  }, 20_000);
});

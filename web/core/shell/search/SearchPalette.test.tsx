import { QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { createMemoryRouter, Outlet, RouterProvider } from 'react-router';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { createApiClient } from '../../api/client';
import { createQueryClient } from '../../api/queryClient';
import { ApiClientContext } from '../../api/apiClientContext';
import { useSearchPalette } from '../searchPaletteStore';
import { resetShellStores } from '../../../test/appHarness';
import { SearchPalette } from './SearchPalette';

let server: LoopbackServer;

beforeAll(async () => {
  server = await startLoopbackServer();
});
afterAll(() => server.close());
beforeEach(() => {
  server.reset();
  resetShellStores();
});

const ANSWER = {
  query: 'ros',
  teams: [{ kind: 'team', id: 't1', title: 'Rosso Volley', subtitle: 'Serie A1', edition_id: 'e1' }],
  editions: [{ kind: 'edition', id: 'e2', title: 'Serie A1 2025', subtitle: 'Italy' }],
  matches: [{ kind: 'match', id: 'x', match_id: 'm9', title: 'Rosso – Blu', subtitle: 'Round 3' }],
  players: [{ kind: 'player', id: 'p1', title: 'Anna Rossi', subtitle: 'Rosso Volley', edition_id: 'e1', team_id: 't1' }],
  truncated: false,
};

function answerSearch(answer: (query: string) => unknown) {
  server.on('GET', '/search', (request, response) => {
    const query = new URL(request.url, 'http://loopback').searchParams.get('q') ?? '';
    sendJson(response, 200, { data: answer(query) });
  });
}

interface Rendered {
  router: ReturnType<typeof createMemoryRouter>;
  queryClient: QueryClient;
}

function renderPalette(): Rendered {
  const client = createApiClient({ baseURL: server.origin });
  const queryClient = createQueryClient();
  const router = createMemoryRouter(
    [
      {
        path: '/',
        element: (
          <>
            <SearchPalette />
            <Outlet />
          </>
        ),
        children: [{ path: '*', element: null }],
      },
    ],
    { initialEntries: ['/app/home'] },
  );
  render(
    <QueryClientProvider client={queryClient}>
      <ApiClientContext.Provider value={client}>
        <RouterProvider router={router} />
      </ApiClientContext.Provider>
    </QueryClientProvider>,
  );
  act(() => useSearchPalette.getState().openPalette());
  return { router, queryClient };
}

const input = () => screen.getByRole('combobox', { name: 'Search' });
const type = (text: string) => fireEvent.change(input(), { target: { value: text } });
const searchRequests = () => server.requests.filter((request) => request.pathname === '/search').map((request) => request.url);
const highlighted = () => screen.getByRole('option', { selected: true });
const pause = (ms: number) => act(() => new Promise((resolve) => setTimeout(resolve, ms)));

describe('search palette', () => {
  it('takes the focus when it opens', async () => {
    renderPalette();
    await waitFor(() => expect(document.activeElement).toBe(input()));
    expect(input().getAttribute('placeholder')).toBe('Search matches, players, teams…');
  });

  it('sends nothing for one character and asks for two', async () => {
    answerSearch(() => ANSWER);
    renderPalette();
    type('r');
    await pause(400);
    expect(searchRequests()).toEqual([]);
    expect(screen.getByText('Type at least 2 characters.')).toBeTruthy();
  });

  it('waits until typing pauses, then asks once for the trimmed query', async () => {
    answerSearch(() => ANSWER);
    const { queryClient } = renderPalette();
    type('ro');
    await pause(80);
    type('ros ');
    expect(screen.getByText('Searching…')).toBeTruthy();
    await screen.findByRole('option', { name: /Anna Rossi/ });
    expect(searchRequests()).toEqual(['/search?q=ros']);
    expect(queryClient.getQueryData(['search', 'ros'])).toMatchObject({ query: 'ros' });
  });

  it('shows the groups in order, each row with its kind, title and subtitle', async () => {
    answerSearch(() => ANSWER);
    renderPalette();
    type('ros');
    await screen.findByRole('option', { name: /Anna Rossi/ });
    expect(screen.getAllByRole('group').map((group) => group.getAttribute('aria-label'))).toEqual([
      'Matches',
      'Players',
      'Teams',
      'Editions',
    ]);
    const row = screen.getByRole('option', { name: /^Rosso Volley/ });
    expect(within(row).getByText('Team')).toBeTruthy();
    expect(within(row).getByText('Serie A1')).toBeTruthy();
  });

  it('says so when nothing matched', async () => {
    answerSearch((query) => ({ query }));
    renderPalette();
    type('zzz');
    expect(await screen.findByText('No results found.')).toBeTruthy();
  });

  it('moves the highlight with the arrow keys, wrapping at both ends, and follows the mouse', async () => {
    answerSearch(() => ANSWER);
    renderPalette();
    type('ros');
    await screen.findByRole('option', { name: /Anna Rossi/ });
    expect(highlighted().textContent).toContain('Rosso – Blu');
    fireEvent.keyDown(input(), { key: 'ArrowUp' });
    expect(highlighted().textContent).toContain('Serie A1 2025');
    fireEvent.keyDown(input(), { key: 'ArrowDown' });
    expect(highlighted().textContent).toContain('Rosso – Blu');
    fireEvent.keyDown(input(), { key: 'ArrowDown' });
    expect(highlighted().textContent).toContain('Anna Rossi');
    fireEvent.mouseMove(screen.getByRole('option', { name: /^Rosso Volley/ }));
    expect(highlighted().textContent).toContain('Rosso Volley');
  });

  it('goes back to the first row when the query changes', async () => {
    answerSearch(() => ANSWER);
    renderPalette();
    type('ros');
    await screen.findByRole('option', { name: /Anna Rossi/ });
    fireEvent.keyDown(input(), { key: 'ArrowDown' });
    type('ross');
    await waitFor(() => expect(searchRequests()).toContain('/search?q=ross'));
    await waitFor(() => expect(highlighted().textContent).toContain('Rosso – Blu'));
  });

  it.each([
    ['Enter on a match', 0, '/app/home/m/m9'],
    ['Enter on a player without a number, to the edition analytics', 1, '/app/home/analytics/e1'],
    ['Enter on an edition', 3, '/app/home/s/e2'],
  ])('%s navigates there and closes', async (_case, downs, path) => {
    answerSearch(() => ANSWER);
    const { router } = renderPalette();
    type('ros');
    await screen.findByRole('option', { name: /Anna Rossi/ });
    for (let index = 0; index < downs; index += 1) fireEvent.keyDown(input(), { key: 'ArrowDown' });
    fireEvent.keyDown(input(), { key: 'Enter' });
    await waitFor(() => expect(router.state.location.pathname).toBe(path));
    expect(useSearchPalette.getState()).toMatchObject({ open: false, query: '' });
  });

  it('a click selects a row', async () => {
    answerSearch(() => ANSWER);
    const { router } = renderPalette();
    type('ros');
    fireEvent.click(await screen.findByRole('option', { name: /^Rosso Volley/ }));
    await waitFor(() => expect(router.state.location.pathname).toBe('/app/home/analytics/e1'));
  });

  it('a hit that leads nowhere does nothing', async () => {
    answerSearch(() => ({ teams: [{ kind: 'team', id: 't9', title: 'Lonely Club' }] }));
    const { router } = renderPalette();
    type('lon');
    fireEvent.click(await screen.findByRole('option', { name: /Lonely Club/ }));
    expect(router.state.location.pathname).toBe('/app/home');
    expect(useSearchPalette.getState().open).toBe(true);
  });

  it('says when the results were cut short', async () => {
    answerSearch(() => ({ ...ANSWER, truncated: true }));
    renderPalette();
    type('ros');
    expect(await screen.findByText('Showing the top results — refine your search to narrow them down.')).toBeTruthy();
  });

  it('does not search while closed', async () => {
    answerSearch(() => ANSWER);
    renderPalette();
    act(() => {
      useSearchPalette.setState({ query: 'rosso' });
      useSearchPalette.getState().closePalette();
    });
    await pause(400);
    expect(searchRequests()).toEqual([]);
  });
});

describe('palette state', () => {
  it('opening keeps the query, closing clears it, toggling does either', () => {
    const store = useSearchPalette.getState();
    store.setQuery('rosso');
    store.openPalette();
    expect(useSearchPalette.getState()).toMatchObject({ open: true, query: 'rosso' });
    store.togglePalette();
    expect(useSearchPalette.getState()).toMatchObject({ open: false, query: '' });
    store.togglePalette();
    expect(useSearchPalette.getState().open).toBe(true);
  });
});

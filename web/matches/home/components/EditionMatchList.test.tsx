import { configure, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { renderApp, resetShellStores, testProfile } from '../../../test/appHarness';
import type { League } from '../../../teams/competitions/types';
import type { Match } from '../../catalogue/types';
import { useHomeSelection } from '../stores/homeSelectionStore';
import { useRailPrefs } from '../stores/railPrefsStore';

const PROFILE = testProfile();

const SERIE_A: League = {
  id: 'serie-a',
  name: 'Serie A Femminile',
  country: 'Italy',
  country_code: 'IT',
  gender: 'female',
  league_type: 'league',
  level: 'club',
  editions: [{ id: 'e-2025', league_id: 'serie-a', edition_year: '2025-2026', is_public: true, accessible: true }],
};

function match(id: string, homeTeam: string): Match {
  return {
    id,
    edition_id: 'e-2025',
    home_team_id: `${id}-h`,
    away_team_id: `${id}-a`,
    home_team_name: homeTeam,
    away_team_name: 'Pallavolo Lago Como',
    date: '2025-10-04T18:00:00Z',
    created_at: '2025-09-01T00:00:00Z',
    json_status: 'missing',
    is_private: false,
  };
}

configure({ asyncUtilTimeout: 5000 });

/** A finger pulling the list down well past the point where letting go refreshes. */
function pullDown(target: Element) {
  const at = (clientY: number) => ({ pointerId: 1, pointerType: 'touch', isPrimary: true, clientX: 40, clientY });
  fireEvent.pointerDown(target, at(100));
  fireEvent.pointerMove(target, at(180));
  fireEvent.pointerMove(target, at(300));
  fireEvent.pointerUp(target, at(300));
}

describe('edition match list', () => {
  let server: LoopbackServer;
  let api: string;
  let matches: Match[];

  beforeAll(async () => {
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
    server.on('GET', '/api/v1/leagues', (_req, res) => sendJson(res, 200, { data: [SERIE_A] }));
    server.on('GET', '/api/v1/match-video-uploads/in-progress', (_req, res) => sendJson(res, 200, { data: [] }));
    server.on('GET', '/api/v1/matches/by-edition/e-2025', (_req, res) => sendJson(res, 200, { data: matches }));
  });

  const fetches = () => server.requests.filter((r) => r.pathname === '/api/v1/matches/by-edition/e-2025').length;

  it('fetches the matches again when the cards are pulled down', async () => {
    matches = [match('m1', 'Volley Aurora Milano')];
    renderApp({ path: '/app/home/s/e-2025', apiOrigin: api, signedIn: true, wide: false });
    const list = await screen.findByRole('region', { name: 'Matches' });
    const card = await within(list).findByRole('button', { name: 'Volley Aurora Milano vs Pallavolo Lago Como' });
    expect(fetches()).toBe(1);

    matches = [...matches, match('m2', 'Faro Genova Volley')];
    pullDown(card);
    expect(await within(list).findByRole('button', { name: 'Faro Genova Volley vs Pallavolo Lago Como' })).toBeTruthy();
    expect(fetches()).toBe(2);
    await waitFor(() => expect(within(list).queryByText('Refreshing…')).toBeNull());
  });

  it('lets an empty edition be pulled down for matches scheduled since', async () => {
    matches = [];
    renderApp({ path: '/app/home/s/e-2025', apiOrigin: api, signedIn: true, wide: false });
    const list = await screen.findByRole('region', { name: 'Matches' });
    const empty = await within(list).findByText('No matches yet');

    matches = [match('m1', 'Volley Aurora Milano')];
    pullDown(empty);
    expect(await within(list).findByRole('button', { name: 'Volley Aurora Milano vs Pallavolo Lago Como' })).toBeTruthy();
    expect(fetches()).toBe(2);
  });
});

import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { renderApp, TEST_USER } from '../../test/appHarness';
import { installFakeHost } from '../../test/fakeHost';
import { sendJson } from '../../test/loopbackServer';
import { server, serveWholeProgram } from '../../test/wholeProgramServer';

serveWholeProgram();

describe('a match that cannot be opened', () => {
  it.each([
    ['does not exist', 404],
    ['is not shared with the user', 403],
    ['fails on the server', 500],
  ])('shows "Match not found" when it %s, with a way back to the matches', async (_case, status) => {
    server.on('GET', '/matches/m404', (_req, res) => sendJson(res, status, { message: 'no such match here' }));
    const app = renderApp({ path: '/app/home/m/m404', apiOrigin: server.origin, signedIn: true, wide: true });

    expect(await screen.findByText('Match not found')).toBeTruthy();
    expect(screen.getByText("The match you are looking for does not exist or you don't have access to it.")).toBeTruthy();
    expect(screen.queryByTestId('match-video')).toBeNull();
    fireEvent.click(screen.getByRole('link', { name: 'Back to Matches' }));
    await waitFor(() => expect(app.pathname()).toBe('/app/home'));
  });
});

const matchWithVideo = {
  id: 'm1',
  home_team_id: 'th',
  away_team_id: 'ta',
  home_team_name: 'Rosso Volley',
  away_team_name: 'Blu Team',
  round: 'Round 3',
  created_at: '2025-01-01T00:00:00Z',
  json_status: 'available',
  is_private: false,
  scouts: [{ id: 's1', is_primary: true }],
  videos: [{ id: 'v1', video_url: 'https://videos.test/v1.mp4' }],
};

function serveMatchWithVideo() {
  server.on('GET', '/matches/m1', (_req, res) => sendJson(res, 200, { data: matchWithVideo }));
  server.on('GET', '/matches/m1/scout/sets', (_req, res) => sendJson(res, 200, { data: [{ id: 'set1', set_number: 1, video_sync_offset: 0 }] }));
  server.on('GET', '/matches/scout/sets/set1/points', (_req, res) => sendJson(res, 200, { data: [] }));
  server.on('GET', '/matches/scout/sets/set1/actions', (_req, res) => sendJson(res, 200, { data: [] }));
}

describe('the offline copy of a match video', () => {
  it.each([
    ['offers it in the desktop program to a user with the offline-video right', true, ['download_video'], true],
    ['offers nothing in a browser', false, ['download_video'], false],
    ['offers nothing to a user without the right', true, [], false],
  ])('%s', async (_case, inHost, extraPermissions, offered) => {
    serveMatchWithVideo();
    if (inHost) installFakeHost('windows');
    renderApp({
      path: '/app/home/m/m1',
      apiOrigin: server.origin,
      signedIn: true,
      user: { ...TEST_USER, extra_permissions: extraPermissions },
      wide: false,
    });
    await screen.findByTestId('match-video');
    const controls = document.querySelector('.pl-controls') as HTMLElement;
    expect(within(controls).queryByRole('button', { name: 'Make available offline' }) !== null).toBe(offered);
  });
});

describe('a match that opens', () => {
  it('shows its round above the video and the data panel with its tabs below it on a narrow window', async () => {
    serveMatchWithVideo();
    renderApp({ path: '/app/home/m/m1', apiOrigin: server.origin, signedIn: true, wide: false });

    await screen.findByTestId('match-video');
    const header = screen.getByRole('heading', { level: 1 }).closest('header')!;
    expect(within(header).getByText('Round 3')).toBeTruthy();
    const panel = document.querySelector('.as-data-panel') as HTMLElement;
    expect(await within(panel).findByRole('tab', { name: 'Set 1' })).toBeTruthy();
    expect(within(panel).getByRole('tab', { name: 'Stats' })).toBeTruthy();
    expect(within(panel).getByRole('button', { name: 'More actions' })).toBeTruthy();
  });
});

import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { unusedLoopbackOrigin } from '../../test/loopbackServer';
import { renderApp, resetShellStores } from '../../test/appHarness';
import { useWorkspace } from '../../core/shell/workspaceStore';
import { APP_VERSION } from '../../core/settings/settings';

let offline: string;

beforeAll(async () => {
  offline = await unusedLoopbackOrigin();
});
beforeEach(() => resetShellStores());

async function settlesAt(harness: { pathname(): string }, expected: string) {
  await waitFor(() => expect(harness.pathname()).toBe(expected));
}

describe('route table', () => {
  it.each([
    ['signed out', '/', '/auth/login'],
    ['signed out', '/app/matches/42', '/auth/login'],
    ['signed out', '/app/profile/administration', '/auth/login'],
    ['signed out', '/app/anything/deep', '/auth/login'],
    ['signed out', '/privacy-policy', '/privacy-policy'],
    ['signed out', '/terms', '/terms'],
    ['signed in', '/', '/app/home'],
    ['signed in', '/auth/login', '/app/home'],
    ['signed in', '/app', '/app/home'],
    ['signed in', '/app/matches', '/app/home'],
    ['signed in', '/app/matches/42', '/app/home/m/42'],
    ['signed in', '/app/matches/42/playlist', '/app/home/m/42/playlist'],
    ['signed in', '/app/matches/s/7', '/app/home/s/7'],
    ['signed in', '/app/home/s/7', '/app/home/s/7'],
    ['signed in', '/app/home/analytics/3/players/9/12', '/app/home/analytics/3/players/9/12'],
    ['signed in', '/app/x', '/app/home'],
    ['signed in', '/app/matches/7/rallies', '/app/home'],
    ['signed in', '/app/profile/administration/unknown-view', '/app/home'],
    ['signed in', '/app/profile/edit', '/app/profile/edit'],
  ])('%s, %s ends at %s', async (state, path, expected) => {
    const harness = renderApp({ path, apiOrigin: offline, signedIn: state === 'signed in', wide: false });
    await settlesAt(harness, expected);
  });

  it('sends /app/profile/team-access on to my teams (full-screen panel on a narrow window)', async () => {
    const harness = renderApp({ path: '/app/profile/team-access', apiOrigin: offline, signedIn: true, wide: false });
    await settlesAt(harness, '/app/profile/my-teams');
    expect(await screen.findByRole('heading', { name: 'My Teams', level: 2 })).toBeTruthy();
  });

  it('replaces the history entry, so Back skips the address that redirected', async () => {
    const harness = renderApp({ path: '/app/competition', apiOrigin: offline, signedIn: true, wide: false });
    await screen.findByRole('heading', { name: 'Competitions', level: 1 });
    await act(() => harness.router.navigate('/app/matches/5'));
    await settlesAt(harness, '/app/home/m/5');
    expect(harness.router.state.historyAction).toBe('REPLACE');
    await act(() => harness.router.navigate(-1));
    await settlesAt(harness, '/app/competition');
  });

  it('shows the screen for a deep match address once signed in', async () => {
    // The back end is unreachable here, so the match screen reports it cannot load the match.
    renderApp({ path: '/app/home/m/42', apiOrigin: offline, signedIn: true, wide: true });
    expect(await screen.findByText('Match not found', undefined, { timeout: 5000 })).toBeTruthy();
  });
});

describe('routes that open workspace tabs', () => {
  it.each([
    [
      '/app/profile/administration/editions/7/teams/9',
      { type: 'admin', initialView: 'admin-team-detail', initialEditionId: '7', initialTeamId: '9', initialTab: 'members' },
    ],
    [
      '/app/profile/administration/editions/7/teams/9/squad',
      { type: 'admin', initialView: 'admin-team-detail', initialEditionId: '7', initialTeamId: '9', initialTab: 'squad' },
    ],
    ['/app/profile/administration/editions/7/matches', { type: 'admin', initialView: 'admin-edition-detail', initialEditionId: '7', initialTab: 'matches' }],
    ['/app/profile/administration/memberships?edition_id=5', { type: 'admin', initialView: 'admin-edition-detail', initialEditionId: '5', initialTab: 'rosters' }],
    ['/app/profile/administration/whitelist', { type: 'admin', initialView: 'admin-users', initialEditionId: null, initialTab: null }],
    ['/app/profile/administration', { type: 'admin', initialView: null, initialEditionId: null, initialTeamId: null }],
    ['/app/profile/my-teams', { type: 'my-teams' }],
    ['/app/profile/members', { type: 'search-members' }],
  ])('on a wide window, %s opens its tab and leaves the address at /app/home', async (path, tab) => {
    const harness = renderApp({ path, apiOrigin: offline, signedIn: true, wide: true });
    await settlesAt(harness, '/app/home');
    const { tabs, activeIndex } = useWorkspace.getState();
    expect(tabs).toEqual([{ type: 'analytics' }, expect.objectContaining(tab)]);
    expect(tabs[activeIndex]?.type).toBe(tab.type);
    expect(harness.router.state.historyAction).toBe('REPLACE');
  });

  it('on a narrow window shows the panel full-screen: back goes to the profile, close goes home', async () => {
    const harness = renderApp({ path: '/app/profile/administration/users', apiOrigin: offline, signedIn: true, wide: false });
    await screen.findByRole('heading', { name: 'Admin Console', level: 2 });
    expect(useWorkspace.getState().tabs).toEqual([{ type: 'analytics' }]);
    expect(screen.queryByRole('navigation', { name: 'Main' })).not.toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    await settlesAt(harness, '/app/profile');

    await act(() => harness.router.navigate('/app/profile/members'));
    await screen.findByRole('heading', { name: 'Search Members', level: 2 });
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    await settlesAt(harness, '/app/home');
  });
});

describe('layouts', () => {
  it('wide application layout: title bar with the search trigger, status bar with the version, no bottom navigation', async () => {
    renderApp({ path: '/app/notifications', apiOrigin: offline, signedIn: true, wide: true });
    await screen.findByRole('heading', { name: 'Notifications', level: 1 });
    expect(screen.getByRole('button', { name: /Search matches, players, teams…/ })).toBeTruthy();
    expect(screen.getByText(`v${APP_VERSION}`)).toBeTruthy();
    expect(screen.getByRole('button', { name: 'App size 100%' })).toBeTruthy();
    expect(screen.queryByRole('navigation', { name: 'Main' })).toBeNull();
  });

  it('narrow application layout: bottom navigation instead of the bars', async () => {
    renderApp({ path: '/app/notifications', apiOrigin: offline, signedIn: true, wide: false });
    await screen.findByRole('heading', { name: 'Notifications', level: 1 });
    expect(screen.getByRole('navigation', { name: 'Main' })).toBeTruthy();
    expect(screen.queryByText(`v${APP_VERSION}`)).toBeNull();
    expect(screen.queryByRole('button', { name: /Search matches/ })).toBeNull();
  });

  it('narrow full-screen layout has no bottom navigation', async () => {
    renderApp({ path: '/app/home/m/3', apiOrigin: offline, signedIn: true, wide: false });
    await screen.findByText('Match not found', undefined, { timeout: 5000 });
    expect(screen.queryByRole('navigation', { name: 'Main' })).toBeNull();
  });

  it('public pages show the bars without the signed-in controls', async () => {
    renderApp({ path: '/terms', apiOrigin: offline, wide: true });
    await screen.findByRole('heading', { name: 'Terms of service', level: 1 });
    expect(screen.getByText(`v${APP_VERSION}`)).toBeTruthy();
    expect(screen.queryByRole('button', { name: /Search matches/ })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Account' })).toBeNull();
  });

  it('pressing a bottom navigation item goes to its address', async () => {
    const harness = renderApp({ path: '/app/home', apiOrigin: offline, signedIn: true, wide: false });
    await screen.findByRole('button', { name: 'Home', current: 'page' });
    fireEvent.click(screen.getByRole('button', { name: 'You' }));
    await settlesAt(harness, '/app/profile');
    expect(screen.getByRole('button', { name: 'You', current: 'page' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Home', current: false })).toBeTruthy();
  });
});

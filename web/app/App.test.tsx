import { fireEvent, screen, waitFor } from '@testing-library/react';
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { unusedLoopbackOrigin } from '../test/loopbackServer';
import { renderApp, resetShellStores } from '../test/appHarness';

let offline: string;

beforeAll(async () => {
  offline = await unusedLoopbackOrigin();
});
beforeEach(() => resetShellStores());

describe('application root', () => {
  it('sends a signed-out visitor of a deep address to the sign-in screen', async () => {
    const app = renderApp({ path: '/app/home/m/42', apiOrigin: offline });
    await waitFor(() => expect(app.pathname()).toBe('/auth/login'));
    expect(await screen.findByRole('button', { name: /Continue with Google/ })).toBeTruthy();
  });

  it('signs out from the account menu through the router, after asking', async () => {
    const app = renderApp({ path: '/app/competition', apiOrigin: offline, signedIn: true, wide: true });
    fireEvent.keyDown(await screen.findByRole('button', { name: 'Account' }), { key: 'Enter' });
    expect(screen.getByText('ana@club.test')).toBeTruthy();
    fireEvent.click(screen.getByRole('menuitem', { name: 'Sign out' }));
    expect(await screen.findByRole('alertdialog', { name: 'Sign out of Rallyscope?' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Sign out' }));
    await waitFor(() => expect(app.pathname()).toBe('/auth/login'));
    expect(window.localStorage.getItem('rallyscope_token')).toBeNull();
  });

  it('opens the search palette from the title bar and with Ctrl+K, focused on its input', async () => {
    renderApp({ path: '/app/home', apiOrigin: offline, signedIn: true, wide: true });
    fireEvent.click(await screen.findByRole('button', { name: /Search matches, players, teams…/ }));
    const input = await screen.findByRole('combobox', { name: 'Search' });
    await waitFor(() => expect(document.activeElement).toBe(input));
    fireEvent.keyDown(input, { key: 'k', ctrlKey: true });
    await waitFor(() => expect(screen.queryByRole('combobox', { name: 'Search' })).toBeNull());
    fireEvent.keyDown(document.body, { key: 'k', ctrlKey: true });
    expect(await screen.findByRole('combobox', { name: 'Search' })).toBeTruthy();
  });

  it('opens the settings with Ctrl+, on a wide window', async () => {
    renderApp({ path: '/app/home', apiOrigin: offline, signedIn: true, wide: true });
    // The wide home is the desktop workspace.
    await screen.findByRole('tablist', { name: 'Workspace tabs' }, { timeout: 5000 });
    fireEvent.keyDown(document.body, { key: ',', ctrlKey: true });
    expect(await screen.findByRole('dialog', { name: 'Settings' })).toBeTruthy();
    expect(screen.getByRole('group', { name: 'Zoom' })).toBeTruthy();
  });
});

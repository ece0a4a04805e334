import { configure, fireEvent, screen, waitFor } from '@testing-library/react';
import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { useDownloadsStore } from '../../matches/downloads/downloadsStore';
import { renderApp, resetShellStores } from '../../test/appHarness';
import { unusedLoopbackOrigin } from '../../test/loopbackServer';

// The whole program renders under jsdom; give it room on a busy machine.
configure({ asyncUtilTimeout: 5000 });
vi.setConfig({ testTimeout: 20_000 });

// Nothing on these screens needs the server.
let offline: string;
beforeAll(async () => {
  offline = await unusedLoopbackOrigin();
});
const RUNNING = '1 offline video task running — click to hide/show';

beforeEach(() => {
  resetShellStores();
  useDownloadsStore.setState({ downloads: {} });
  useDownloadsStore.getState().setDownloading('m1', 'v1', 42, 'Video 1', 'KAT vs BED');
});

describe('background tasks in the signed-in frame', () => {
  it('float over the screen of a wide window, and the status bar indicator hides and shows them', async () => {
    renderApp({ path: '/app/notifications', apiOrigin: offline, signedIn: true, wide: true });
    const indicator = await screen.findByRole('button', { name: RUNNING });
    expect(indicator.closest('[data-slot="status-left"]')).not.toBeNull();
    expect(screen.getByRole('region', { name: 'Background tasks' }).textContent).toContain('KAT vs BED · Video 1');

    fireEvent.click(screen.getByRole('button', { name: 'Minimize' }));
    await waitFor(() => expect(screen.queryByRole('region', { name: 'Background tasks' })).toBeNull());
    fireEvent.click(indicator);
    expect(await screen.findByRole('region', { name: 'Background tasks' })).toBeTruthy();
  });

  it('sit above the bottom navigation of a narrow window, which has no status bar', async () => {
    renderApp({ path: '/app/notifications', apiOrigin: offline, signedIn: true, wide: false });
    const panel = await screen.findByRole('region', { name: 'Background tasks' });
    expect(panel.classList.contains('tasks-panel-place--nav')).toBe(true);
    expect(screen.queryByRole('button', { name: RUNNING })).toBeNull();
  });

  it('are not part of the signed-out pages', async () => {
    renderApp({ path: '/terms', apiOrigin: offline, wide: true });
    await screen.findByRole('contentinfo');
    expect(screen.queryByRole('region', { name: 'Background tasks' })).toBeNull();
    expect(screen.queryByRole('button', { name: RUNNING })).toBeNull();
  });
});

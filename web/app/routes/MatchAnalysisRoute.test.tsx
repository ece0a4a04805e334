import { configure, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { renderApp, resetShellStores } from '../../test/appHarness';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../test/loopbackServer';

// The whole program renders under jsdom; give it room on a busy machine.
configure({ asyncUtilTimeout: 5000 });
vi.setConfig({ testTimeout: 20_000 });

let server: LoopbackServer;
beforeAll(async () => {
  server = await startLoopbackServer();
});
afterAll(() => server.close());
beforeEach(() => {
  server.reset();
  resetShellStores();
});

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

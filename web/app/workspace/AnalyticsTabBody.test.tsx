import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { useWorkspace } from '../../core/shell/workspaceStore';
import { serveAnalyticsEdition } from '../../test/analyticsEdition';
import { renderApp } from '../../test/appHarness';
import { server, serveWholeProgram } from '../../test/wholeProgramServer';
import { useShownPlayer } from './shownPlayer';

serveWholeProgram();
beforeEach(() => {
  useShownPlayer.getState().clear();
  window.localStorage.removeItem('rallyscope-workspace');
  useWorkspace.setState({ leftPanelOpen: true, rightPanelOpen: false, panelLayout: null });
  serveAnalyticsEdition(server);
});

describe('the analytics tab', () => {
  it("shows the selected edition's analytics; a picked player opens the right pane, whose toggle drops the player", async () => {
    renderApp({ path: '/app/home/s/e1', apiOrigin: server.origin, signedIn: true, wide: true });
    // The workspace's screens load on first use; the first one takes longest.
    const analytics = await screen.findByRole('region', { name: 'Edition analytics' }, { timeout: 15_000 });
    expect(await within(analytics).findByText('3 of 4 matches have verified scout data')).toBeTruthy();
    // The right pane starts closed here; a player opens it.
    expect(document.getElementById('ws-right')?.textContent ?? '').not.toContain('Player Stats');

    fireEvent.click(await within(analytics).findByText('Giulia Rossi'));
    const pane = await screen.findByRole('complementary', { name: 'Player Stats' });
    await waitFor(() => expect(useShownPlayer.getState().player).toEqual({ editionId: 'e1', teamId: 't1', jerseyNumber: 7, playerName: 'Giulia Rossi' }));
    expect(within(pane).queryByText('Select a player')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Hide right panel' }));
    await waitFor(() => expect(screen.queryByRole('complementary', { name: 'Player Stats' })).toBeNull());
    expect(useShownPlayer.getState().player).toBeNull();
  });
});

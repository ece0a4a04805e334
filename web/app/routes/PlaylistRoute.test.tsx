import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { rawActions, STUTTGART_SET_1 } from '../../matches/analysis/fixtures/scoutFixture';
import { useAnalysisStore } from '../../matches/player/analysisStore';
import { panelTestServer } from '../../test/analysisPanelServer';
import { renderApp, resetShellStores } from '../../test/appHarness';
import { deferred, sendJson, startLoopbackServer } from '../../test/loopbackServer';

// The page is the analysis panel's playlist beside the player: the panel's loopback set-up serves it.
const { server, track } = panelTestServer(startLoopbackServer);
beforeEach(resetShellStores);

function openApp(path: string) {
  const app = renderApp({ path, apiOrigin: server.origin, signedIn: true, wide: false });
  track(app.queryClient);
  return app;
}

const MATCH = {
  id: 'm1',
  home_team_id: 'th',
  away_team_id: 'ta',
  home_team_name: 'Stuttgart',
  away_team_name: 'Schwerin',
  round: 'Round 3',
  created_at: '2025-01-01T00:00:00Z',
  json_status: 'available',
  is_private: false,
  video_url: 'https://videos.test/m1.mp4',
  scouts: [{ id: 's1', is_primary: true }],
  videos: [{ id: 'v1', video_url: 'https://videos.test/m1.mp4' }],
};
const SUMMARY = { home_team: 'Allianz MTV Stuttgart', away_team: 'SSC Palmberg Schwerin', set_score: [1, 0], sets: [{ set_number: 1, score: [25, 21] }] };
const SERVE = STUTTGART_SET_1.actions[8]!;
const BLOCK = STUTTGART_SET_1.actions[40]!;

function serveMatch(summaryAnswered: Promise<void> = Promise.resolve()) {
  server.on('GET', '/matches/m1', (_req, res) => sendJson(res, 200, { data: MATCH }));
  server.on('GET', '/matches/m1/scout/summary', async (_req, res) => {
    await summaryAnswered;
    sendJson(res, 200, { data: SUMMARY });
  });
  server.on('GET', '/matches/m1/scout/preview', (_req, res) => sendJson(res, 200, { data: {} }));
  server.on('GET', '/matches/m1/scout/sets', (_req, res) => sendJson(res, 200, { data: [{ id: 'set-1', set_number: 1, video_sync_offset: 0 }] }));
  server.on('GET', '/matches/scout/sets/set-1/points', (_req, res) => sendJson(res, 200, { data: STUTTGART_SET_1.points }));
  server.on('GET', '/matches/scout/sets/set-1/actions', (_req, res) => sendJson(res, 200, { data: rawActions(STUTTGART_SET_1.actions) }));
  server.on('GET', '/matches/m1/scout/actions/search', (_req, res) => sendJson(res, 200, { data: rawActions(STUTTGART_SET_1.actions) }));
  for (const kind of ['serve', 'reception', 'attack', 'setter']) {
    server.on('GET', `/matches/m1/scout/${kind}-sequence`, (_req, res) => sendJson(res, 200, { data: [] }));
  }
}

const listedIds = (ol: HTMLElement) =>
  within(ol)
    .getAllByRole('checkbox')
    .map((box) => box.getAttribute('aria-label')!.replace('Select action ', ''));

describe('the playlist page', () => {
  it('opens from the data panel: the video, and beside it the full match header over the playlist; Back returns', async () => {
    serveMatch();
    useAnalysisStore.getState().setActionsSelected('m1', [BLOCK.id, SERVE.id], true);
    const app = openApp('/app/home/m/m1');

    fireEvent.click(await screen.findByRole('button', { name: 'View selected actions in playlist' }));
    fireEvent.click(await screen.findByRole('link', { name: 'Open playlist page' }));
    await waitFor(() => expect(app.pathname()).toBe('/app/home/m/m1/playlist'));

    // The page arrives with its own module; until then the analysis screen stays.
    const header = (await screen.findByLabelText('Sets won: 1')).closest('header')!;
    expect(within(header).getByText('Allianz MTV Stuttgart')).toBeTruthy();
    expect(within(header).getByText('SSC Palmberg Schwerin')).toBeTruthy();
    const data = header.closest('.as-data-panel') as HTMLElement;
    const list = await within(data).findByRole('list', { name: 'Playlist actions' });
    expect(listedIds(list)).toEqual([SERVE.id, BLOCK.id]);
    expect(screen.getByTestId('match-video')).toBeTruthy();
    // No compact line above the video, no way back to the actions, no data panel frame.
    expect(screen.queryByRole('heading', { level: 1 })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Back to analysis' })).toBeNull();
    expect(screen.queryByRole('radiogroup', { name: 'Panel view' })).toBeNull();
    expect(within(data).getByText('2 Actions')).toBeTruthy();
    expect(within(data).getByRole('navigation', { name: 'Playlist navigation' }).textContent).toContain('1 / 2');

    fireEvent.click(within(header).getByRole('button', { name: 'Back' }));
    await waitFor(() => expect(app.pathname()).toBe('/app/home/m/m1'));
  });

  it('shows a loader until the scout summary has arrived, and goes home when opened straight from a link', async () => {
    const summary = deferred();
    serveMatch(summary.promise);
    useAnalysisStore.getState().toggleActionSelection('m1', SERVE.id);
    const app = openApp('/app/home/m/m1/playlist');

    const region = await screen.findByRole('region', { name: 'Playlist' });
    expect(within(region).getByRole('status', { name: 'Loading' })).toBeTruthy();
    expect(within(region).queryByRole('list', { name: 'Playlist actions' })).toBeNull();
    summary.resolve();
    const list = await within(region).findByRole('list', { name: 'Playlist actions' });
    expect(listedIds(list)).toEqual([SERVE.id]);

    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    await waitFor(() => expect(app.pathname()).toBe('/app/home'));
  });
});

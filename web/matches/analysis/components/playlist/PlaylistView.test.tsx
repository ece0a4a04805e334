import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AppToaster } from '../../../../core/toast/AppToaster';
import { toast } from '../../../../core/toast/toast';
import { panelTestServer } from '../../../../test/analysisPanelServer';
import { deferred, sendJson, startLoopbackServer } from '../../../../test/loopbackServer';
import { useAnalysisStore } from '../../../player/analysisStore';
import { rawActions, STUTTGART_MATCH, STUTTGART_SET_1, STUTTGART_SET_2 } from '../../fixtures/scoutFixture';
import { PlaylistView } from './PlaylistView';

const { server, render } = panelTestServer(startLoopbackServer);

const MATCH = STUTTGART_MATCH;
const [SET_1, SET_2] = [STUTTGART_SET_1, STUTTGART_SET_2];
const raw = rawActions;

// Ticked out of play order; parser numbers 41, 10 and 9, which as text would sort "10" first.
const BLOCK = SET_1.actions[40]!;
const RECEPTION = SET_1.actions[9]!;
const SERVE = SET_1.actions[8]!;
// Set 1 is aligned so that 19.30.28 on the scout clock is second 228 of the video.
const SET_OFFSET = -70_000;

function serveMatch({ actions = [...SET_1.actions, ...SET_2.actions] } = {}) {
  server.on('GET', '/matches/m1/scout/actions/search', (_req, res) => sendJson(res, 200, { data: raw(actions) }));
  server.on('GET', '/matches/m1/scout/sets', (_req, res) =>
    sendJson(res, 200, { data: [SET_1, SET_2].map(({ id, set_number }) => ({ id, set_number, video_sync_offset: 0 })) }),
  );
  server.on('GET', '/matches/m1/scout/summary', (_req, res) => sendJson(res, 200, { data: { home_team_abbr: 'STU', away_team_abbr: 'SSC' } }));
  server.on('GET', '/matches/m1/scout/preview', (_req, res) => sendJson(res, 200, { data: {} }));
  for (const set of [SET_1, SET_2]) {
    server.on('GET', `/matches/scout/sets/${set.id}/actions`, (_req, res) => sendJson(res, 200, { data: raw(set.actions) }));
  }
  for (const kind of ['serve', 'reception', 'attack', 'setter']) {
    server.on('GET', `/matches/m1/scout/${kind}-sequence`, (_req, res) => sendJson(res, 200, { data: [] }));
  }
}

/** Open while the panel shows the playlist, as the data panel does. */
function PanelPlaylist({ onBack }: { onBack?: () => void }) {
  const open = useAnalysisStore((state) => state.dataPanelView === 'playlist');
  return open ? <PlaylistView match={MATCH} scoutId={null} onBack={onBack} /> : null;
}

function renderPlaylist(onBack?: () => void) {
  store().setDataPanelView('playlist');
  render(
    <MemoryRouter>
      <AppToaster />
      <div data-analysis-panel="">
        <PanelPlaylist onBack={onBack} />
      </div>
    </MemoryRouter>,
  );
}

const store = () => useAnalysisStore.getState();
const tick = (...ids: string[]) => ids.forEach((id) => store().toggleActionSelection('m1', id));
const list = () => screen.findByRole('list', { name: 'Playlist actions' });
const listedIds = (ol: HTMLElement) =>
  within(ol)
    .getAllByRole('checkbox')
    .map((box) => box.getAttribute('aria-label')!.replace('Select action ', ''));
const currentId = (ol: HTMLElement) => listedIds(ol)[within(ol).getAllByRole('listitem').findIndex((row) => row.getAttribute('aria-current') === 'true')];
const position = () => screen.getByRole('navigation', { name: 'Playlist navigation' }).textContent;

beforeEach(() => {
  toast.dismiss();
  window.localStorage.clear();
  store().setInitialOffset('set-1', SET_OFFSET);
  store().setPlaybackPaddingBefore(2);
});

describe('the playlist view', () => {
  it('lists the ticked actions in scouted order and steps through them, each shown from its time less the padding', async () => {
    serveMatch();
    tick(BLOCK.id, RECEPTION.id, SERVE.id);
    renderPlaylist();

    const ol = await list();
    expect(listedIds(ol)).toEqual([SERVE.id, RECEPTION.id, BLOCK.id]);
    expect(screen.getByText('3 Actions')).toBeTruthy();
    expect(currentId(ol)).toBe(SERVE.id);
    expect(position()).toContain('Action1 / 3');
    const previous = screen.getByRole('button', { name: 'Previous' }) as HTMLButtonElement;
    const next = screen.getByRole('button', { name: 'Next' }) as HTMLButtonElement;
    expect([previous.disabled, next.disabled]).toEqual([true, false]);

    fireEvent.click(next);
    expect(currentId(ol)).toBe(RECEPTION.id);
    expect(position()).toContain('2 / 3');
    // 19.30.28 is second 228; two seconds of run-up before it.
    expect(store().seekToTime).toBe(226);

    fireEvent.click(next);
    expect(currentId(ol)).toBe(BLOCK.id);
    // 19.32.30 is second 350.
    expect(store().seekToTime).toBe(348);
    expect([previous.disabled, next.disabled]).toEqual([false, true]);

    fireEvent.click(previous);
    expect(currentId(ol)).toBe(RECEPTION.id);
    expect(store().seekToTime).toBe(226);

    // A click on a row makes it the current one; a per-action override moves where it shows.
    act(() => store().setActionOverride(BLOCK.id, 400));
    fireEvent.click(within(ol).getAllByRole('listitem')[2]!);
    expect(currentId(ol)).toBe(BLOCK.id);
    expect(position()).toContain('3 / 3');
    expect(store().seekToTime).toBe(398);
  });

  it('keeps an un-ticked action listed, unticked, until the view opens again', async () => {
    serveMatch();
    tick(SERVE.id, RECEPTION.id, BLOCK.id);
    renderPlaylist();

    const ol = await list();
    fireEvent.click(within(ol).getByRole('checkbox', { name: `Select action ${RECEPTION.id}` }));
    expect(store().selectedActionIds).toEqual([SERVE.id, BLOCK.id]);
    expect(listedIds(ol)).toEqual([SERVE.id, RECEPTION.id, BLOCK.id]);
    expect((within(ol).getByRole('checkbox', { name: `Select action ${RECEPTION.id}` }) as HTMLInputElement).checked).toBe(false);
    expect(screen.getByText('3 Actions')).toBeTruthy();

    // Ticked again from the row, it stays where it was.
    fireEvent.click(within(ol).getByRole('checkbox', { name: `Select action ${RECEPTION.id}` }));
    fireEvent.click(within(ol).getByRole('checkbox', { name: `Select action ${RECEPTION.id}` }));
    expect(listedIds(ol)).toEqual([SERVE.id, RECEPTION.id, BLOCK.id]);

    act(() => store().setDataPanelView('actions'));
    expect(screen.queryByRole('list', { name: 'Playlist actions' })).toBeNull();
    act(() => store().setDataPanelView('playlist'));
    expect(listedIds(await list())).toEqual([SERVE.id, BLOCK.id]);
    expect(screen.getByText('2 Actions')).toBeTruthy();
  });

  it('shows a loader while the actions load, then says the playlist is empty; Export is off', async () => {
    const answer = deferred();
    serveMatch();
    server.on('GET', '/matches/m1/scout/actions/search', async (_req, res) => {
      await answer.promise;
      sendJson(res, 200, { data: raw(SET_1.actions) });
    });
    // A selection of another match is no playlist of this one.
    store().toggleActionSelection('m2', SERVE.id);
    const back = vi.fn();
    renderPlaylist(back);

    const region = screen.getByRole('region', { name: 'Playlist' });
    expect(within(region).getByRole('status', { name: 'Loading' })).toBeTruthy();
    answer.resolve();
    expect(await screen.findByText('Playlist is empty')).toBeTruthy();
    expect(screen.getByText('Check actions in the Actions tab to build a playlist, then review and export them here.')).toBeTruthy();
    expect(screen.getByText('0 Actions')).toBeTruthy();
    expect((screen.getByRole('button', { name: 'Export' }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.queryByRole('navigation', { name: 'Playlist navigation' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Playback & Export Settings' })).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: 'Back to analysis' }));
    expect(back).toHaveBeenCalledOnce();
  });

  it('sends the playlist for a merged export with each action at its video time', async () => {
    serveMatch();
    server.on('POST', '/matches/m1/actions/export-merge', (_req, res) => sendJson(res, 422, { message: 'The video is 1:00 long.' }));
    tick(BLOCK.id, SERVE.id);
    store().setPlaybackPaddingAfter(4);
    renderPlaylist();
    await list();

    fireEvent.click(screen.getByRole('button', { name: 'Export' }));
    expect(await screen.findByText('The video is 1:00 long.')).toBeTruthy();
    const sent = server.requests.find((request) => request.pathname === '/matches/m1/actions/export-merge');
    expect(JSON.parse(sent!.body)).toEqual({
      actions: [
        { action_id: SERVE.id, video_time: 228, padding: { before_seconds: 2, after_seconds: 4 } },
        { action_id: BLOCK.id, video_time: 350, padding: { before_seconds: 2, after_seconds: 4 } },
      ],
    });
    await waitFor(() => expect(screen.getByRole('button', { name: 'Export' })).toBeTruthy());
    expect(store().exportProgress).toBeNull();
  });
});

describe('a running merged export', () => {
  afterEach(() => {
    vi.useRealTimers();
  });

  it('shows its progress; cancel arms for 3 seconds, and a second click within them cancels', async () => {
    serveMatch();
    server.on('DELETE', '/matches/m1/actions/export-merge/job-7', (_req, res) => sendJson(res, 200, { job_id: 'job-7', status: 'cancelled' }));
    tick(SERVE.id);
    store().setExportProgress(41.6);
    store().setCurrentExportJobId('job-7');
    store().setCurrentExportMatchId('m1');
    renderPlaylist();
    await list();

    const group = screen.getByRole('group', { name: 'Merged export' });
    expect(within(group).getByText('Exporting')).toBeTruthy();
    expect(within(group).getByText('42%')).toBeTruthy();
    expect(within(group).getByRole('progressbar')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Export' })).toBeNull();

    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    fireEvent.click(within(group).getByRole('button', { name: 'Cancel export' }));
    expect(within(group).getByRole('button', { name: 'Click again to cancel the export' })).toBeTruthy();
    // Left alone, the armed cancel goes back to its first state.
    act(() => {
      vi.advanceTimersByTime(3000);
    });
    expect(within(group).getByRole('button', { name: 'Cancel export' })).toBeTruthy();
    expect(store().currentExportJobId).toBe('job-7');

    fireEvent.click(within(group).getByRole('button', { name: 'Cancel export' }));
    act(() => {
      vi.advanceTimersByTime(2900);
    });
    fireEvent.click(within(group).getByRole('button', { name: 'Click again to cancel the export' }));
    vi.useRealTimers();

    expect(store().exportProgress).toBeNull();
    expect(store().currentExportJobId).toBeNull();
    expect(await screen.findByText('Export cancelled')).toBeTruthy();
    expect(server.requests.filter((request) => request.method === 'DELETE').map((request) => request.pathname)).toEqual([
      '/matches/m1/actions/export-merge/job-7',
    ]);
    expect(screen.getByRole('button', { name: 'Export' })).toBeTruthy();
  });
});

describe('the clip button of a row', () => {
  it('says "Extracting clip..." while that action exports, and the row\'s own text when the export fails without a reason', async () => {
    serveMatch();
    const answer = deferred();
    server.on('POST', `/matches/m1/actions/${RECEPTION.id}/export`, async (_req, res) => {
      await answer.promise;
      res.statusCode = 500;
      res.end();
    });
    tick(SERVE.id, RECEPTION.id);
    renderPlaylist();
    const ol = await list();
    const [serveRow, receptionRow] = within(ol).getAllByRole('listitem') as [HTMLElement, HTMLElement];
    const clip = within(receptionRow).getByRole('button', { name: 'Download Action Video' });
    expect(clip.getAttribute('title')).toBe('Download Clip');

    fireEvent.click(clip);
    const busy = await within(receptionRow).findByRole('button', { name: 'Extracting clip...' });
    expect((busy as HTMLButtonElement).disabled).toBe(true);
    // Only that action's row; the click did not make it current either.
    expect(within(serveRow).getByRole('button', { name: 'Download Action Video' })).toBeTruthy();
    expect(currentId(ol)).toBe(SERVE.id);
    const sent = await waitFor(() => {
      const request = server.requests.find((each) => each.pathname === `/matches/m1/actions/${RECEPTION.id}/export`);
      if (!request) throw new Error('the export has not reached the server yet');
      return request;
    });
    expect(JSON.parse(sent.body)).toEqual({ video_time: 228, padding: { before_seconds: 2, after_seconds: 3 } });

    answer.resolve();
    expect(await screen.findByText('Failed to export action video')).toBeTruthy();
    expect(within(receptionRow).getByRole('button', { name: 'Download Action Video' })).toBeTruthy();
  });
});

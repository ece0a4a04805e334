import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { User } from '../../../core/auth/types';
import { renderApp, TEST_USER } from '../../../test/appHarness';
import { sendJson } from '../../../test/loopbackServer';
import { server, serveWholeProgram } from '../../../test/wholeProgramServer';
import type { Match } from '../../catalogue/types';
import { DEFAULT_SAVED_ANALYSIS_STATE, INITIAL_SESSION_ANALYSIS_STATE, useAnalysisStore } from '../analysisStore';

serveWholeProgram();
beforeEach(() => {
  // jsdom lays nothing out, so it has no ResizeObserver; the split panel asks for one.
  vi.stubGlobal(
    'ResizeObserver',
    class {
      observe() {}
      unobserve() {}
      disconnect() {}
    },
  );
  useAnalysisStore.setState({ ...DEFAULT_SAVED_ANALYSIS_STATE, ...INITIAL_SESSION_ANALYSIS_STATE });
});

const MATCH: Match = {
  id: 'm1',
  edition_id: 'e1',
  home_team_id: 'th',
  away_team_id: 'ta',
  home_team_name: 'Aurora Volley',
  away_team_name: 'Dolomiti',
  round: 'Round 1',
  edition_year: '2025-2026',
  created_at: '2025-01-01T00:00:00Z',
  json_status: 'missing',
  is_private: false,
};

const VIDEOS = [
  { id: 'v1', label: 'Main', video_url: `https://videos.test/one.mp4` },
  { id: 'v2', video_url: `https://videos.test/two.mp4` },
];

const SUPER_ADMIN = { ...TEST_USER, role: 'super_admin' } as User;

function openMatch(match: Match, user: User = TEST_USER) {
  server.on('GET', `/matches/${match.id}`, (_req, res) => sendJson(res, 200, { data: match }));
  return renderApp({ path: `/app/home/m/${match.id}`, apiOrigin: server.origin, signedIn: true, user, wide: true });
}

const video = () => screen.findByTestId('match-video') as Promise<HTMLVideoElement>;

describe('the analysis screen', () => {
  it('shows the compact header above a video without source controls of its own', async () => {
    openMatch({ ...MATCH, videos: VIDEOS });
    const element = await video();
    expect(element.getAttribute('src')).toBe(VIDEOS[0]!.video_url);
    expect(element.playsInline).toBe(true);
    expect(element.getAttribute('preload')).toBe('auto');
    expect(element.controls).toBe(false);
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('AurvsDol');
    expect(screen.getByText('Round 1 · 2025-2026')).toBeTruthy();
    for (const name of ['Play', 'Scoreboard settings', 'Toggle timeline marker layers', 'Panel overlay settings', 'Toggle Fullscreen']) {
      expect(screen.getByRole('button', { name })).toBeTruthy();
    }
    expect(screen.getByRole('slider', { name: 'Video progress' })).toBeTruthy();
    // The panel overlay only exists in full screen.
    expect((screen.getByRole('button', { name: 'Panel overlay settings' }) as HTMLButtonElement).disabled).toBe(true);
  });

  it("switches videos from the data panel's menu", async () => {
    openMatch({ ...MATCH, videos: VIDEOS });
    const element = await video();
    const chooseVideo = async (name: string) => {
      fireEvent.click(await screen.findByRole('button', { name: 'More actions' }));
      fireEvent.click(within(await screen.findByRole('menu')).getByRole('menuitemcheckbox', { name }));
    };
    await chooseVideo('Video 2');
    await waitFor(() => expect(element.getAttribute('src')).toBe(VIDEOS[1]!.video_url));
    expect(useAnalysisStore.getState().activeVideoId).toBe('v2');
    await chooseVideo('Video 1');
    await waitFor(() => expect(element.getAttribute('src')).toBe(VIDEOS[0]!.video_url));
    expect(useAnalysisStore.getState().activeVideoId).toBeNull();
  });

  it('carries out a pending seek once and clears it, and clears an invalid one without seeking', async () => {
    openMatch({ ...MATCH, video_url: VIDEOS[0]!.video_url });
    const element = await video();
    vi.spyOn(element, 'play').mockResolvedValue(undefined);

    act(() => useAnalysisStore.setState({ seekToTime: Number.NaN }));
    expect(useAnalysisStore.getState().seekToTime).toBeNull();
    expect(element.currentTime).toBe(0);
    expect(element.play).not.toHaveBeenCalled();

    act(() => useAnalysisStore.getState().setSeekToTime(12.5));
    await waitFor(() => expect(useAnalysisStore.getState().seekToTime).toBeNull());
    expect(element.currentTime).toBe(12.5);
    expect(element.play).toHaveBeenCalledTimes(1);
  });

  it('ends full screen when the screen is left', async () => {
    const app = openMatch({ ...MATCH, video_url: VIDEOS[0]!.video_url });
    await video();
    fireEvent.click(screen.getByRole('button', { name: 'Toggle Fullscreen' }));
    expect(useAnalysisStore.getState().isFullscreen).toBe(true);
    await act(() => app.router.navigate('/app/home'));
    expect(useAnalysisStore.getState().isFullscreen).toBe(false);
  });

  it('floats the data panel over the full-screen video, moved by its grip, sized by its handles and closed', async () => {
    openMatch({ ...MATCH, videos: VIDEOS });
    await video();
    fireEvent.click(screen.getByRole('button', { name: 'Toggle Fullscreen' }));
    const settings = screen.getByRole('button', { name: 'Panel overlay settings' }) as HTMLButtonElement;
    expect(settings.disabled).toBe(false);
    fireEvent.click(settings);
    fireEvent.click(screen.getByRole('menuitemcheckbox', { name: 'Panel overlay' }));
    for (const name of ['Width', 'Height', 'Opacity']) expect(screen.getByRole('slider', { name })).toBeTruthy();

    const panel = await screen.findByTestId('floating-data-panel');
    expect(within(panel).getByRole('button', { name: 'More actions' })).toBeTruthy();
    const edges = ['top', 'right', 'bottom', 'left', 'top right', 'top left', 'bottom right', 'bottom left'];
    for (const edge of edges) expect(within(panel).getByRole('button', { name: `Resize panel overlay from ${edge}` })).toBeTruthy();

    const grip = within(panel).getByRole('button', { name: 'Move panel overlay' });
    fireEvent.keyDown(grip, { key: 'ArrowLeft' });
    fireEvent.keyDown(grip, { key: 'ArrowDown', shiftKey: true });
    expect(useAnalysisStore.getState()).toMatchObject({ dataPanelOverlayXPercent: 68, dataPanelOverlayYPercent: 12 });
    fireEvent.keyDown(within(panel).getByRole('button', { name: 'Resize panel overlay from left' }), { key: 'ArrowLeft' });
    expect(useAnalysisStore.getState()).toMatchObject({ dataPanelOverlayXPercent: 66, dataPanelOverlaySizePercent: 26 });
    expect(panel.style.left).toBe('66%');

    fireEvent.click(within(panel).getByRole('button', { name: 'Hide panel overlay' }));
    expect(useAnalysisStore.getState().dataPanelOverlayEnabled).toBe(false);
    expect(screen.queryByTestId('floating-data-panel')).toBeNull();
  });

  it.each([
    ['may not manage its media', TEST_USER, 'No video has been attached to this match yet'],
    ['may manage its media', SUPER_ADMIN, 'Click here or use the menu to upload a video file'],
  ])('tells a user who %s that the match has no video', async (_case, user, text) => {
    openMatch(MATCH, user);
    expect(await screen.findByText('No Match Video')).toBeTruthy();
    expect(screen.getByText(text)).toBeTruthy();
    expect(screen.queryByTestId('match-video')).toBeNull();
  });

  it('opens the upload from the empty video panel, in the data panel', async () => {
    openMatch(MATCH, SUPER_ADMIN);
    fireEvent.click(await screen.findByRole('button', { name: /No Match Video/ }));
    const panel = document.querySelector('.as-data-panel') as HTMLElement;
    expect(await within(panel).findByRole('heading', { name: 'Upload Match Video' })).toBeTruthy();
    expect(within(panel).getByRole('button', { name: 'Start Upload' })).toBeTruthy();
    // The panel took the request, so the next click asks again.
    expect(useAnalysisStore.getState().isVideoUploadDialogOpen).toBe(false);
  });
});

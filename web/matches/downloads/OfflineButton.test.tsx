import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { AuthContext } from '../../core/auth/authContext';
import type { AuthContextValue, User } from '../../core/auth/types';
import { setWindowWide } from '../../test/appHarness';
import { installFakeHost, type FakeHost } from '../../test/fakeHost';
import type { DecoratedMatch } from '../catalogue/types';
import type { StreamedSource } from '../player/videoSource';
import { useDownloadsStore } from './downloadsStore';
import { OfflineButton } from './OfflineButton';

const STREAM = 'https://cdn.test/videos/final.mp4';

const match = {
  id: 'm1',
  home_team_id: 'h',
  away_team_id: 'a',
  home_team_name: 'Kats Volley',
  away_team_name: 'Bedford',
  _home_team_name_abbr: 'KAT',
  _away_team_name_abbr: 'BED',
  created_at: '2025-01-01T00:00:00Z',
  json_status: 'available',
  is_private: false,
} as DecoratedMatch;

const source: StreamedSource = { url: STREAM, label: 'Video 1', offlineVideoId: 'v1' };

const userWith = (extra: string[]) => ({ id: 'u1', role: 'user', baseline_permissions: [], extra_permissions: extra }) as unknown as User;
const offlineUser = userWith(['download_video']);

function renderButton(user: User | null = offlineUser, shown: StreamedSource = source) {
  const auth = { user, isAuthenticated: Boolean(user), isLoading: false } as AuthContextValue;
  return render(
    <AuthContext.Provider value={auth}>
      <OfflineButton match={match} source={shown} />
    </AuthContext.Provider>,
  );
}

const entry = () => useDownloadsStore.getState().downloads['m1:v1'];
const commands = () => host.calls.map((call) => call.command);

let host: FakeHost;

beforeEach(() => {
  useDownloadsStore.setState({ downloads: {} });
  setWindowWide(true);
  host = installFakeHost('windows');
  host.answer('download_video', () => new Promise(() => undefined));
  host.answer('delete_local_video', () => null);
});

describe('offline button', () => {
  it.each([
    ['in a browser', () => delete window.__RS_HOST__, offlineUser, source],
    ['to a user without the offline-video right', () => undefined, userWith(['upload_video']), source],
    ['to nobody signed in', () => undefined, null, source],
    ['for a video without a streamed source', () => undefined, offlineUser, { ...source, url: null }],
  ])('is not shown %s', (_case, arrange, user, shown) => {
    arrange();
    const { container } = renderButton(user, shown);
    expect(container.innerHTML).toBe('');
  });

  it('asks before downloading, then downloads the streamed source with the labels and shows the progress', async () => {
    renderButton();
    const offer = screen.getByRole('button', { name: 'Make available offline' });
    expect(offer.getAttribute('title')).toBe('Cache this video locally so it plays without a network connection');

    fireEvent.click(offer);
    expect(await screen.findByRole('alertdialog', { name: 'Make video available offline?' })).toBeTruthy();
    expect(
      screen.getByText(
        'This downloads the video to your device so it plays without a connection. It uses data and local storage — you can remove it again any time from this same button.',
      ),
    ).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    await waitFor(() => expect(screen.queryByRole('alertdialog')).toBeNull());
    expect(host.calls).toEqual([]);

    fireEvent.click(screen.getByRole('button', { name: 'Make available offline' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Download' }));
    await waitFor(() => expect(screen.queryByRole('alertdialog')).toBeNull());
    expect(host.calls).toEqual([
      { command: 'download_video', args: { matchId: 'm1', videoId: 'v1', url: STREAM, filename: 'm1_v1.mp4' } },
    ]);
    expect(entry()).toEqual({ status: 'downloading', progress: 0, label: 'Video 1', matchLabel: 'KAT vs BED' });
    expect(screen.getByRole('status', { name: 'Making video available offline, 0%' })).toBeTruthy();
    expect(screen.getByText('Making available offline...')).toBeTruthy();

    act(() => host.emit('video-download-progress', { match_id: 'm1', video_id: 'v1', downloaded: 42, total: 100 }));
    expect(screen.getByRole('status', { name: 'Making video available offline, 42%' }).textContent).toContain('42%');
  });

  it('keeps only the percentage while downloading on a narrow window', () => {
    setWindowWide(false);
    useDownloadsStore.getState().setDownloading('m1', 'v1', 17);
    renderButton();
    expect(screen.getByRole('status', { name: 'Making video available offline, 17%' }).textContent).toBe('17%');
    expect(screen.queryByText('Making available offline...')).toBeNull();
  });

  it('asks before removing a downloaded copy, then deletes its file and offers the download again', async () => {
    useDownloadsStore.getState().setDownloaded('m1', 'v1', 'm1_v1.mp4');
    renderButton();
    const offline = screen.getByRole('button', { name: 'Offline' });
    expect(offline.getAttribute('title')).toBe('Playing from the downloaded local file — click to remove it');

    fireEvent.click(offline);
    expect(await screen.findByRole('alertdialog', { name: 'Remove offline copy?' })).toBeTruthy();
    expect(
      screen.getByText(
        'This video will go back to streaming. You can make it available offline again any time — it just means downloading it again.',
      ),
    ).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Remove' }));

    expect(await screen.findByRole('button', { name: 'Make available offline' })).toBeTruthy();
    await waitFor(() => expect(screen.queryByRole('alertdialog')).toBeNull());
    expect(host.calls).toEqual([{ command: 'delete_local_video', args: { filename: 'm1_v1.mp4' } }]);
    expect(entry()).toBeUndefined();
  });

  it('retries a failed download at once with the same address and labels', () => {
    useDownloadsStore.getState().setDownloading('m1', 'v1', 0, 'Video 1', 'KAT vs BED');
    useDownloadsStore.getState().setError('m1', 'v1', 'Download error: connection reset');
    renderButton();
    const retry = screen.getByRole('button', { name: 'Retry offline download' });
    expect(retry.getAttribute('title')).toBe('Retry making this video available offline');

    fireEvent.click(retry);
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(commands()).toEqual(['download_video']);
    expect(host.calls[0]?.args).toMatchObject({ url: STREAM, filename: 'm1_v1.mp4' });
    expect(entry()).toEqual({ status: 'downloading', progress: 0, label: 'Video 1', matchLabel: 'KAT vs BED' });
  });
});

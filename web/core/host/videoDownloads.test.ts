import { afterEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';
import { NO_HOST_ERROR } from './invoke';
import { cancelDownload, deleteLocalVideo, downloadVideo, onVideoDownloadProgress, readDownloadProgress } from './videoDownloads';

afterEach(() => {
  delete window.__RS_HOST__;
  delete window.__RS_PLATFORM__;
});

const request = { matchId: 'm1', videoId: 'v1', url: 'https://cdn.test/v1.mp4', filename: 'm1_v1.mp4' };

describe('video download commands', () => {
  it('start a download with the named arguments and resolve when the host does', async () => {
    const host = installFakeHost('windows');
    host.answer('download_video', () => null);
    await expect(downloadVideo(request)).resolves.toBeUndefined();
    expect(host.calls).toEqual([{ command: 'download_video', args: request }]);
  });

  it.each([
    ['cancelled', 'cancelled'],
    ['a failure text', 'Download failed with status 403 Forbidden'],
  ])('hand a rejection (%s) to the caller as the host wrote it', async (_case, text) => {
    const host = installFakeHost('windows');
    host.answer('download_video', () => {
      throw text;
    });
    await expect(downloadVideo(request)).rejects.toBe(text);
  });

  it('reject a download without a host', async () => {
    await expect(downloadVideo(request)).rejects.toBe(NO_HOST_ERROR);
  });

  it('cancel and delete with their arguments and report whether the host did it', async () => {
    const host = installFakeHost('windows');
    host.answer('cancel_download', () => null);
    host.answer('delete_local_video', () => {
      throw "Failed to delete 'm1_v1.mp4': busy";
    });
    await expect(cancelDownload('m1', 'v1')).resolves.toBe(true);
    await expect(deleteLocalVideo('m1_v1.mp4')).resolves.toBe(false);
    expect(host.calls).toEqual([
      { command: 'cancel_download', args: { matchId: 'm1', videoId: 'v1' } },
      { command: 'delete_local_video', args: { filename: 'm1_v1.mp4' } },
    ]);
  });

  it('never throw on cancel or delete in a browser', async () => {
    await expect(cancelDownload('m1', 'v1')).resolves.toBe(false);
    await expect(deleteLocalVideo('m1_v1.mp4')).resolves.toBe(false);
  });
});

describe('download progress events', () => {
  it.each([
    ['a known total', { match_id: 'm1', video_id: 'v1', downloaded: 512, total: 2048 }, { matchId: 'm1', videoId: 'v1', downloaded: 512, total: 2048 }],
    ['a null total', { match_id: 'm1', video_id: 'v1', downloaded: 0, total: null }, { matchId: 'm1', videoId: 'v1', downloaded: 0, total: null }],
    ['a missing total', { match_id: 'm1', video_id: 'v1', downloaded: 7 }, { matchId: 'm1', videoId: 'v1', downloaded: 7, total: null }],
    ['a missing video id', { match_id: 'm1', downloaded: 7, total: 9 }, null],
    ['a byte count that is not a number', { match_id: 'm1', video_id: 'v1', downloaded: '7', total: 9 }, null],
    ['no object at all', 'progress', null],
  ])('read %s', (_case, payload, expected) => {
    expect(readDownloadProgress(payload)).toEqual(expected);
  });

  it('reach the listener until it unsubscribes', () => {
    const host = installFakeHost('windows');
    const listener = vi.fn();
    const unsubscribe = onVideoDownloadProgress(listener);
    host.emit('video-download-progress', { match_id: 'm1', video_id: 'v1', downloaded: 10, total: 100 });
    host.emit('video-download-progress', { bogus: true });
    unsubscribe();
    host.emit('video-download-progress', { match_id: 'm1', video_id: 'v1', downloaded: 20, total: 100 });
    expect(listener.mock.calls).toEqual([[{ matchId: 'm1', videoId: 'v1', downloaded: 10, total: 100 }]]);
    expect(host.listenerCount('video-download-progress')).toBe(0);
  });

  it('never arrive in a browser', () => {
    const listener = vi.fn();
    expect(() => onVideoDownloadProgress(listener)()).not.toThrow();
    expect(listener).not.toHaveBeenCalled();
  });
});

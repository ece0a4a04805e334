import { act, render, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AppToaster } from '../../core/toast/AppToaster';
import { toast } from '../../core/toast/toast';
import { installFakeHost, type FakeHost } from '../../test/fakeHost';
import { cancelOfflineDownload, removeOfflineCopy, startOfflineDownload } from './downloadFlows';
import { useDownloadsStore } from './downloadsStore';
import { useVideoDownload } from './hooks/useVideoDownload';

const PROGRESS = 'video-download-progress';
const URL_V1 = 'https://cdn.test/videos/final.webm?sig=abc';

interface PendingDownload {
  resolve(): void;
  reject(text: string): void;
}

let host: FakeHost;
let pending: PendingDownload[];

/** The host answers `download_video` only when the test says so. */
function holdDownloads() {
  pending = [];
  host.answer('download_video', () => {
    let resolve!: () => void;
    let reject!: (text: string) => void;
    const answer = new Promise<null>((ok, fail) => {
      resolve = () => ok(null);
      reject = fail;
    });
    pending.push({ resolve, reject });
    return answer;
  });
}

const entry = (videoId = 'v1') => useDownloadsStore.getState().downloads[`m1:${videoId}`];
const commands = () => host.calls.map((call) => call.command);
const progress = (videoId: string, downloaded: number, total: number | null, matchId = 'm1') =>
  host.emit(PROGRESS, { match_id: matchId, video_id: videoId, downloaded, total });
const toastTexts = () => Array.from(document.querySelectorAll('[data-sonner-toast]')).map((node) => node.textContent);

beforeEach(() => {
  useDownloadsStore.setState({ downloads: {} });
  host = installFakeHost('windows');
  host.answer('cancel_download', () => null);
  host.answer('delete_local_video', () => null);
  holdDownloads();
  render(<AppToaster />);
});

afterEach(() => {
  act(() => toast.dismiss());
  delete window.__RS_HOST__;
  delete window.__RS_PLATFORM__;
});

describe('starting an offline copy', () => {
  it('follows its own progress, never shows 100 before the host answers, and keeps the file name', async () => {
    const done = startOfflineDownload('m1', 'v1', URL_V1, { label: 'Video 1', matchLabel: 'KAT vs BED' });
    expect(entry()).toEqual({ status: 'downloading', progress: 0, label: 'Video 1', matchLabel: 'KAT vs BED' });
    expect(host.calls).toEqual([
      { command: 'download_video', args: { matchId: 'm1', videoId: 'v1', url: URL_V1, filename: 'm1_v1.webm' } },
    ]);

    progress('v1', 250, 1000);
    expect(entry()?.progress).toBe(25);
    progress('v2', 900, 1000);
    progress('v1', 900, 1000, 'm2');
    expect(entry()?.progress).toBe(25);
    progress('v1', 600, null);
    expect(entry()?.progress).toBe(0);
    progress('v1', 1000, 1000);
    expect(entry()?.progress).toBe(99);

    pending[0]!.resolve();
    await done;
    expect(entry()).toEqual({ status: 'downloaded', progress: 100, filename: 'm1_v1.webm', label: 'Video 1', matchLabel: 'KAT vs BED' });
    expect(host.listenerCount(PROGRESS)).toBe(0);
  });

  it('does nothing while the same video is already downloading', async () => {
    void startOfflineDownload('m1', 'v1', URL_V1);
    await startOfflineDownload('m1', 'v1', URL_V1);
    expect(commands()).toEqual(['download_video']);
    expect(host.listenerCount(PROGRESS)).toBe(1);
  });

  it.each([
    ['in a browser', () => delete window.__RS_HOST__],
    ['in a host that names no desktop platform', () => (window.__RS_PLATFORM__ = 'android')],
  ])('does nothing %s', async (_case, leaveDesktop) => {
    leaveDesktop();
    await startOfflineDownload('m1', 'v1', URL_V1);
    expect(useDownloadsStore.getState().downloads).toEqual({});
    expect(host.calls).toEqual([]);
  });

  it.each([
    ['the host text', 'Download failed with status 403 Forbidden', 'Download failed with status 403 Forbidden'],
    ['the fallback for an empty text', '', 'Failed to download video'],
  ])('records a failure with %s, shows it and stops listening', async (_case, text, shown) => {
    const done = startOfflineDownload('m1', 'v1', URL_V1, { label: 'Video', matchLabel: 'KAT vs BED' });
    progress('v1', 500, 1000);
    pending[0]!.reject(text);
    await done;
    expect(entry()).toEqual({ status: 'error', progress: 0, error: shown, label: 'Video', matchLabel: 'KAT vs BED' });
    await waitFor(() => expect(toastTexts()).toEqual([shown]));
    expect(host.listenerCount(PROGRESS)).toBe(0);
  });

  it('retries a failed download with its labels and finishes it', async () => {
    const first = startOfflineDownload('m1', 'v1', URL_V1, { label: 'Video 1', matchLabel: 'KAT vs BED' });
    pending[0]!.reject('Download error: connection reset');
    await first;
    const retry = startOfflineDownload('m1', 'v1', URL_V1, { label: 'Video 1', matchLabel: 'KAT vs BED' });
    expect(entry()).toEqual({ status: 'downloading', progress: 0, label: 'Video 1', matchLabel: 'KAT vs BED' });
    pending[1]!.resolve();
    await retry;
    expect(entry()?.status).toBe('downloaded');
    expect(commands()).toEqual(['download_video', 'download_video']);
  });

  it('keeps reporting progress after the screen that started it is gone', async () => {
    const { result, unmount } = renderHook(() => useVideoDownload('m1', 'v1'));
    let done!: Promise<void>;
    act(() => {
      done = result.current.start(URL_V1, 'Video 1', 'KAT vs BED');
    });
    expect(result.current).toMatchObject({ status: 'downloading', progress: 0 });
    unmount();
    progress('v1', 400, 1000);
    expect(entry()?.progress).toBe(40);
    pending[0]!.resolve();
    await done;
    expect(entry()?.filename).toBe('m1_v1.webm');
  });
});

describe('cancelling an offline copy', () => {
  it('asks the host to stop, drops the entry and shows no error when the download ends cancelled', async () => {
    const errorToast = vi.spyOn(toast, 'error');
    const done = startOfflineDownload('m1', 'v1', URL_V1);
    progress('v1', 300, 1000);
    await cancelOfflineDownload('m1', 'v1');
    expect(entry()).toBeUndefined();
    // An event already on its way must not bring the entry back.
    progress('v1', 400, 1000);
    pending[0]!.reject('cancelled');
    await done;
    expect(entry()).toBeUndefined();
    expect(host.calls[1]).toEqual({ command: 'cancel_download', args: { matchId: 'm1', videoId: 'v1' } });
    expect(errorToast).not.toHaveBeenCalled();
    expect(toastTexts()).toEqual([]);
    expect(host.listenerCount(PROGRESS)).toBe(0);
    errorToast.mockRestore();
  });

  it('drops the entry even when the host cannot be asked', async () => {
    host.answer('cancel_download', () => {
      throw 'bridge gone';
    });
    void startOfflineDownload('m1', 'v1', URL_V1);
    await cancelOfflineDownload('m1', 'v1');
    expect(entry()).toBeUndefined();
  });

  it('leaves a finished copy alone', async () => {
    useDownloadsStore.getState().setDownloaded('m1', 'v1', 'm1_v1.mp4');
    await cancelOfflineDownload('m1', 'v1');
    expect(entry()?.status).toBe('downloaded');
    expect(host.calls).toEqual([]);
  });
});

describe('removing an offline copy', () => {
  it.each([
    ['deletes the file of a downloaded copy', () => useDownloadsStore.getState().setDownloaded('m1', 'v1', 'm1_v1.mp4'), null, [
      { command: 'delete_local_video', args: { filename: 'm1_v1.mp4' } },
    ]],
    ['drops the entry when the host fails to delete', () => useDownloadsStore.getState().setDownloaded('m1', 'v1', 'm1_v1.mp4'), "Failed to delete 'm1_v1.mp4': busy", [
      { command: 'delete_local_video', args: { filename: 'm1_v1.mp4' } },
    ]],
    ['forgets a failed attempt without a file', () => useDownloadsStore.getState().setError('m1', 'v1', 'Disk full'), null, []],
  ])('%s', async (_case, arrange, hostFailure, calls) => {
    arrange();
    if (hostFailure) {
      host.answer('delete_local_video', () => {
        throw hostFailure;
      });
    }
    await removeOfflineCopy('m1', 'v1');
    expect(entry()).toBeUndefined();
    expect(host.calls).toEqual(calls);
  });
});

import { act, renderHook, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { installFakeHost, type FakeHost } from '../../../test/fakeHost';
import type { Match } from '../../catalogue/types';
import { useDownloadsStore } from '../../downloads/downloadsStore';
import { useVideoSource } from './useVideoSource';

const match = {
  id: 'm1',
  home_team_id: 'h',
  away_team_id: 'a',
  home_team_name: 'Kats',
  away_team_name: 'Beds',
  created_at: '2024-01-01T00:00:00Z',
  json_status: 'available',
  is_private: false,
  videos: [
    { id: 'v1', video_url: 'https://cdn.example/v1.mp4' },
    { id: 'v2', video_url: 'https://cdn.example/v2.mp4' },
  ],
} satisfies Match;

interface Deferred<T> {
  promise: Promise<T>;
  resolve(value: T): void;
}

function deferred<T>(): Deferred<T> {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((settle) => {
    resolve = settle;
  });
  return { promise, resolve };
}

const downloaded = (videoId: string) => useDownloadsStore.getState().setDownloaded('m1', videoId, `m1_${videoId}.mp4`);

function renderSource(activeVideoId: string | null = null) {
  return renderHook(({ videoId }) => useVideoSource(match, videoId), { initialProps: { videoId: activeVideoId } });
}

let host: FakeHost;

beforeEach(() => {
  useDownloadsStore.setState({ downloads: {} });
  host = installFakeHost('linux');
  host.answer('ensure_video_server', () => 43117);
});

describe('video source', () => {
  it('plays a downloaded copy through the local video server', async () => {
    downloaded('v1');
    host.answer('local_video_exists', () => true);
    const { result } = renderSource();
    expect(result.current).toMatchObject({ url: null, checking: true });
    await waitFor(() => expect(result.current.checking).toBe(false));
    expect(result.current).toMatchObject({ url: 'http://127.0.0.1:43117/m1_v1.mp4', isLocal: true });
    expect(result.current.streamed?.url).toBe('https://cdn.example/v1.mp4');
    expect(host.calls).toEqual([
      { command: 'local_video_exists', args: { filename: 'm1_v1.mp4' } },
      { command: 'ensure_video_server', args: undefined },
    ]);
  });

  it('streams and forgets the download when the file is gone', async () => {
    downloaded('v1');
    host.answer('local_video_exists', () => false);
    const { result } = renderSource();
    await waitFor(() => expect(result.current.checking).toBe(false));
    expect(result.current).toMatchObject({ url: 'https://cdn.example/v1.mp4', isLocal: false });
    expect(useDownloadsStore.getState().downloads).toEqual({});
    expect(host.calls.map((call) => call.command)).toEqual(['local_video_exists']);
  });

  it.each([
    ['the existence check fails', () => host.answer('local_video_exists', () => { throw 'Failed to read folder: denied'; })],
    [
      'the video server cannot start',
      () => {
        host.answer('local_video_exists', () => true);
        host.answer('ensure_video_server', () => { throw 'Failed to bind: in use'; });
      },
    ],
    ['the host answers nonsense', () => host.answer('local_video_exists', () => 'yes')],
  ])('streams quietly and keeps the download when %s', async (_case, arrange) => {
    downloaded('v1');
    arrange();
    const { result } = renderSource();
    await waitFor(() => expect(result.current.checking).toBe(false));
    expect(result.current).toMatchObject({ url: 'https://cdn.example/v1.mp4', isLocal: false });
    expect(useDownloadsStore.getState().downloads['m1:v1']?.status).toBe('downloaded');
  });

  it('streams without asking the host when there is no finished copy', () => {
    useDownloadsStore.getState().setDownloading('m1', 'v1', 40);
    const { result } = renderSource();
    expect(result.current).toMatchObject({ url: 'https://cdn.example/v1.mp4', isLocal: false, checking: false });
    expect(host.calls).toEqual([]);
  });

  it('streams in the browser, where there is no host', () => {
    delete window.__RS_HOST__;
    delete window.__RS_PLATFORM__;
    downloaded('v1');
    const { result } = renderSource();
    expect(result.current).toMatchObject({ url: 'https://cdn.example/v1.mp4', isLocal: false, checking: false });
  });

  it('has no source without a match', () => {
    const { result } = renderHook(() => useVideoSource(undefined, null));
    expect(result.current).toEqual({ url: null, isLocal: false, streamed: null, checking: false });
  });

  it('keeps streaming while a copy finished during playback is checked, then plays the copy', async () => {
    const check = deferred<boolean>();
    host.answer('local_video_exists', () => check.promise);
    const { result } = renderSource();
    expect(result.current).toMatchObject({ url: 'https://cdn.example/v1.mp4', checking: false });

    act(() => downloaded('v1'));
    expect(result.current).toMatchObject({ url: 'https://cdn.example/v1.mp4', isLocal: false, checking: true });

    await act(async () => {
      check.resolve(true);
      await check.promise;
    });
    await waitFor(() => expect(result.current).toMatchObject({ url: 'http://127.0.0.1:43117/m1_v1.mp4', isLocal: true }));
  });

  it('holds no source of another video while that one is checked', async () => {
    downloaded('v2');
    host.answer('local_video_exists', () => new Promise<boolean>(() => undefined));
    const { result, rerender } = renderSource('v1');
    expect(result.current.url).toBe('https://cdn.example/v1.mp4');
    rerender({ videoId: 'v2' });
    expect(result.current).toMatchObject({ url: null, checking: true });
  });

  it('never lets a check abandoned by a video change win over the newer one', async () => {
    downloaded('v1');
    downloaded('v2');
    const slow = deferred<boolean>();
    host.answer('local_video_exists', (args) => (args?.filename === 'm1_v1.mp4' ? slow.promise : true));
    const { result, rerender } = renderSource('v1');
    expect(result.current.checking).toBe(true);

    rerender({ videoId: 'v2' });
    await waitFor(() => expect(result.current.url).toBe('http://127.0.0.1:43117/m1_v2.mp4'));

    // The first check now finds its file missing: too late to matter.
    await act(async () => {
      slow.resolve(false);
      await slow.promise;
    });
    expect(result.current).toMatchObject({ url: 'http://127.0.0.1:43117/m1_v2.mp4', isLocal: true, checking: false });
    expect(useDownloadsStore.getState().downloads['m1:v1']?.status).toBe('downloaded');
  });
});

import { act, renderHook } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { createApiClient, type ApiClient } from '../../../core/api/client';
import { installFakeHost, type FakeHost } from '../../../test/fakeHost';
import { deferred, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { matchKeys } from '../../catalogue/api/matchQueries';
import { useUploadsStore } from '../stores/uploadsStore';
import { dismissToasts, MATCH, renderUploadHook, toastTexts } from '../testing/uploadHarness';
import { nodeFetch, serveScoutUpload, serveVideoUpload, type ScoutStandIn, type UploadStandIn } from '../testing/uploadStandIn';
import { HOST_STREAM_UNAVAILABLE } from '../uploadSources';
import { useScoutUploadBusy } from '../uploadTasks';
import { useUploadFilesToMatch } from './useUploadFilesToMatch';
import { DROPPED_VIDEO_FAILED_TEXT, SCOUT_READ_FAILED_TEXT, useUploadPathsToMatch, VIDEO_SIZE_UNAVAILABLE_TEXT } from './useUploadPathsToMatch';

const MIB = 1024 * 1024;

let server: LoopbackServer;
let client: ApiClient;
let videos: UploadStandIn;
let scouts: ScoutStandIn;

beforeAll(async () => {
  server = await startLoopbackServer();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
});
afterAll(() => server.close());
beforeEach(() => {
  server.reset();
  videos = serveVideoUpload(server, 'm1');
  scouts = serveScoutUpload(server, 'm1', { matched: true, status: 'ok' });
  scouts.aggregatedFrom = 1;
});
afterEach(dismissToasts);

const noWait = () => Promise.resolve();
const transfer = { fetch: nodeFetch, sleep: noWait, aggregationSleep: noWait };

const video = (name: string, bytes = 1024) => new File([new Uint8Array(bytes)], name);
const scout = (name: string) => new File(['[3TEAMS]'], name);
const inits = () => server.requests.filter((request) => request.pathname.endsWith('/upload-video/init')).map((request) => JSON.parse(request.body) as unknown);

describe('uploading picked files to a match', () => {
  it('skips what it cannot upload, sends the scout file while the match shows busy, then the video', async () => {
    const { current, queryClient } = renderUploadHook(() => useUploadFilesToMatch(transfer), client);
    const gate = deferred();
    scouts.hold = () => gate.promise;
    const busy = renderHook(() => useScoutUploadBusy('m1'));

    let done = false;
    const upload = current()(MATCH, [scout('final.dvw'), video('final.mp4', 3000), new File(['x'], 'notes.txt')]).then(() => (done = true));
    await vi.waitFor(() => expect(scouts.uploads).toHaveLength(1));
    expect(busy.result.current).toBe(true);
    expect(inits()).toEqual([]);
    await vi.waitFor(() =>
      expect(toastTexts()).toEqual(['Skipped 1 unsupported file — only .dvw scout files and video files can be uploaded.']),
    );

    gate.resolve();
    await act(() => upload);
    expect(done).toBe(true);
    expect(busy.result.current).toBe(false);
    expect(inits()).toEqual([{ fileName: 'final.mp4', totalBytes: 3000 }]);
    expect(videos.puts).toEqual([{ partNumber: 1, bytes: 3000 }]);
    expect(useUploadsStore.getState().tasks.m1).toMatchObject({ status: 'success', matchLabel: 'Perugia – Modena', filename: 'final.mp4' });

    // The new video shows at once: on the match and in every list counting it.
    expect(queryClient.getQueryData(matchKeys.detail('m1'))).toMatchObject({ video_url: 'https://cdn.example/v.mp4' });
    expect(queryClient.getQueryData(matchKeys.edition('e1'))).toEqual([{ ...MATCH, video_count: 2 }, { id: 'm2', video_count: 4 }]);
    expect(queryClient.getQueryData(matchKeys.private())).toEqual([{ id: 'p1', video_count: 0 }]);
    await vi.waitFor(() => expect(toastTexts()).toEqual(expect.arrayContaining(['Video uploaded successfully', 'Scout attached to Perugia vs Modena'])));
  });

  it('uploads several videos one after the other', async () => {
    const { current } = renderUploadHook(() => useUploadFilesToMatch(transfer), client);
    await act(() => current()(MATCH, [video('first.mp4'), video('second.webm')]));
    expect(inits()).toEqual([
      { fileName: 'first.mp4', totalBytes: 1024 },
      { fileName: 'second.webm', totalBytes: 1024 },
    ]);
    expect(videos.completes).toHaveLength(2);
    expect(useUploadsStore.getState().tasks.m1).toMatchObject({ status: 'success', filename: 'second.webm' });
  });

  it('counts skipped files in the plural', async () => {
    const { current } = renderUploadHook(() => useUploadFilesToMatch(transfer), client);
    await act(() => current()(MATCH, [new File(['x'], 'a.txt'), new File(['x'], '.dvw')]));
    await vi.waitFor(() =>
      expect(toastTexts()).toEqual(['Skipped 2 unsupported files — only .dvw scout files and video files can be uploaded.']),
    );
    expect(server.requests).toEqual([]);
  });
});

describe('uploading dropped paths to a match', () => {
  let host: FakeHost;
  beforeEach(() => {
    host = installFakeHost('windows');
    host.answer('read_file_as_base64', () => btoa('[3TEAMS]\r\n1;Perugia;'));
    host.answer('file_size', () => 6 * MIB);
    host.answer('read_file_chunk', (args) => new Uint8Array(args?.length as number).buffer);
  });
  const hostCalls = (command: string) => host.calls.filter((call) => call.command === command).map((call) => call.args);
  const setUp = () => renderUploadHook(() => useUploadPathsToMatch(transfer), client);

  it('reads a scout file whole and streams a video from disk part by part, dropping other paths silently', async () => {
    const { current } = setUp();
    await act(() => current()(MATCH, ['C:\\Videos\\final.mp4', 'C:\\Scouts\\final.dvw', 'C:\\notes.txt']));

    expect(scouts.uploads[0]).toContain('filename="final.dvw"');
    expect(scouts.uploads[0]).toContain('1;Perugia;');
    expect(hostCalls('read_file_chunk')).toEqual([
      { path: 'C:\\Videos\\final.mp4', offset: 0, length: 5 * MIB },
      { path: 'C:\\Videos\\final.mp4', offset: 5 * MIB, length: MIB },
    ]);
    expect(videos.puts.map((put) => put.bytes).sort()).toEqual([MIB, 5 * MIB].sort());
    expect(useUploadsStore.getState().tasks.m1).toMatchObject({ status: 'success', filename: 'final.mp4', matchLabel: 'Perugia – Modena' });
    // No word about the text file.
    await vi.waitFor(() => expect([...toastTexts()].sort()).toEqual(['Scout attached to Perugia vs Modena', 'Video uploaded successfully']));
    expect(hostCalls('read_file_as_base64')).toEqual([{ path: 'C:\\Scouts\\final.dvw' }]);
  });

  it('says so when a dropped scout file cannot be read', async () => {
    host.answer('read_file_as_base64', () => {
      throw "Failed to read 'C:\\Scouts\\final.dvw': Access is denied.";
    });
    const { current } = setUp();
    await act(() => current()(MATCH, ['C:\\Scouts\\final.dvw']));
    await vi.waitFor(() => expect(toastTexts()).toEqual([SCOUT_READ_FAILED_TEXT]));
    expect(scouts.uploads).toEqual([]);
  });

  it('asks for a newer desktop program when the host cannot tell a video’s size', async () => {
    host.answer('file_size', () => {
      throw 'Command file_size not found';
    });
    const { current } = setUp();
    await act(() => current()(MATCH, ['/home/ana/final.mp4']));
    await vi.waitFor(() => expect(toastTexts()).toEqual([VIDEO_SIZE_UNAVAILABLE_TEXT]));
    expect(server.requests).toEqual([]);
  });

  it('fails the task when the host cannot stream the video, and says the drop failed', async () => {
    host.answer('read_file_chunk', () => {
      throw 'Command read_file_chunk not found';
    });
    const { current } = setUp();
    await act(() => current()(MATCH, ['/home/ana/final.mp4']));
    expect(useUploadsStore.getState().tasks.m1).toMatchObject({ status: 'error', error: HOST_STREAM_UNAVAILABLE });
    await vi.waitFor(() => expect(toastTexts()).toEqual([DROPPED_VIDEO_FAILED_TEXT]));
    expect(videos.aborts).toEqual([{ key: 'videos/m1.mp4', uploadId: 'up-1' }]);
  });
});

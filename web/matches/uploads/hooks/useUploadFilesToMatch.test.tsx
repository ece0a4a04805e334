import { act, renderHook } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { createApiClient, type ApiClient } from '../../../core/api/client';
import { deferred, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { matchKeys } from '../../catalogue/api/matchQueries';
import { useUploadsStore } from '../stores/uploadsStore';
import { dismissToasts, MATCH, renderUploadHook, toastTexts } from '../testing/uploadHarness';
import { nodeFetch, serveScoutUpload, serveVideoUpload, type ScoutStandIn, type UploadStandIn } from '../testing/uploadStandIn';
import { useScoutUploadBusy } from '../uploadTasks';
import { useUploadFilesToMatch } from './useUploadFilesToMatch';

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

function setUp() {
  return renderUploadHook(() => useUploadFilesToMatch({ fetch: nodeFetch, sleep: noWait, aggregationSleep: noWait }), client);
}

const video = (name: string, bytes = 1024) => new File([new Uint8Array(bytes)], name);
const scout = (name: string) => new File(['[3TEAMS]'], name);
const inits = () => server.requests.filter((request) => request.pathname.endsWith('/upload-video/init')).map((request) => JSON.parse(request.body) as unknown);

describe('uploading picked files to a match', () => {
  it('skips what it cannot upload, sends the scout file while the match shows busy, then the video', async () => {
    const { current, queryClient } = setUp();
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
    const { current } = setUp();
    await act(() => current()(MATCH, [video('first.mp4'), video('second.webm')]));
    expect(inits()).toEqual([
      { fileName: 'first.mp4', totalBytes: 1024 },
      { fileName: 'second.webm', totalBytes: 1024 },
    ]);
    expect(videos.completes).toHaveLength(2);
    expect(useUploadsStore.getState().tasks.m1).toMatchObject({ status: 'success', filename: 'second.webm' });
  });

  it('counts skipped files in the plural', async () => {
    const { current } = setUp();
    await act(() => current()(MATCH, [new File(['x'], 'a.txt'), new File(['x'], '.dvw')]));
    await vi.waitFor(() =>
      expect(toastTexts()).toEqual(['Skipped 2 unsupported files — only .dvw scout files and video files can be uploaded.']),
    );
    expect(server.requests).toEqual([]);
  });
});

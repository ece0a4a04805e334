import { act } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { createApiClient, type ApiClient } from '../../../core/api/client';
import { installFakeHost, type FakeHost } from '../../../test/fakeHost';
import { startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { useUploadsStore } from '../stores/uploadsStore';
import { dismissToasts, MATCH, renderUploadHook, toastTexts } from '../testing/uploadHarness';
import { nodeFetch, serveScoutUpload, serveVideoUpload, type ScoutStandIn, type UploadStandIn } from '../testing/uploadStandIn';
import { HOST_STREAM_UNAVAILABLE } from '../uploadSources';
import { DROPPED_VIDEO_FAILED_TEXT, SCOUT_READ_FAILED_TEXT, useUploadPathsToMatch, VIDEO_SIZE_UNAVAILABLE_TEXT } from './useUploadPathsToMatch';

const MIB = 1024 * 1024;

let server: LoopbackServer;
let client: ApiClient;
let videos: UploadStandIn;
let scouts: ScoutStandIn;
let host: FakeHost;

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
  host = installFakeHost('windows');
  host.answer('read_file_as_base64', () => btoa('[3TEAMS]\r\n1;Perugia;'));
  host.answer('file_size', () => 6 * MIB);
  host.answer('read_file_chunk', (args) => new Uint8Array(args?.length as number).buffer);
});
afterEach(dismissToasts);

const noWait = () => Promise.resolve();

function setUp() {
  return renderUploadHook(() => useUploadPathsToMatch({ fetch: nodeFetch, sleep: noWait, aggregationSleep: noWait }), client);
}

const hostCalls = (command: string) => host.calls.filter((call) => call.command === command).map((call) => call.args);

describe('uploading dropped paths to a match', () => {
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

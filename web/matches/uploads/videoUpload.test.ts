import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { createApiClient, type ApiClient } from '../../core/api/client';
import { deferred, startLoopbackServer, type Deferred, type LoopbackServer } from '../../test/loopbackServer';
import { videoUploadApi } from './api/videoUploadApi';
import { nodeFetch, serveVideoUpload, type UploadStandIn } from './testing/uploadStandIn';
import type { UploadSource } from './uploadSources';
import {
  abortableSleep,
  LARGE_PART_BYTES,
  partCount,
  partRange,
  partSize,
  SMALL_PART_BYTES,
  uploadVideo,
  type UploadProgress,
} from './videoUpload';

const MIB = 1024 * 1024;
const GIB = 1024 * MIB;

describe('parts', () => {
  it.each([
    ['1 byte', 1, SMALL_PART_BYTES, 1],
    ['5 MiB', 5 * MIB, SMALL_PART_BYTES, 1],
    ['5 MiB and a byte', 5 * MIB + 1, SMALL_PART_BYTES, 2],
    ['12 MiB', 12 * MIB, SMALL_PART_BYTES, 3],
    ['exactly 2 GiB', 2 * GIB, SMALL_PART_BYTES, 410],
    ['2 GiB and a byte', 2 * GIB + 1, LARGE_PART_BYTES, 103],
    ['3 GiB', 3 * GIB, LARGE_PART_BYTES, 154],
  ])('a file of %s uses parts of %i bytes, %i of them', (_case, total, size, count) => {
    expect(partSize(total)).toBe(size);
    expect(partCount(total)).toBe(count);
  });

  it('cut a 12 MiB file into 5, 5 and 2 MiB', () => {
    expect([0, 1, 2].map((index) => partRange(index, 12 * MIB))).toEqual([
      { start: 0, end: 5 * MIB },
      { start: 5 * MIB, end: 10 * MIB },
      { start: 10 * MIB, end: 12 * MIB },
    ]);
  });

  it('of a 3 GiB file end with what is left', () => {
    expect(partRange(153, 3 * GIB)).toEqual({ start: 153 * 20 * MIB, end: 3 * GIB });
  });
});

describe('waits between attempts', () => {
  afterEach(() => {
    vi.useRealTimers();
  });

  it('end after their time', async () => {
    vi.useFakeTimers();
    let done = false;
    void abortableSleep(2000, new AbortController().signal).then(() => (done = true));
    await vi.advanceTimersByTimeAsync(1999);
    expect(done).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(done).toBe(true);
  });

  it('give up when the upload is cancelled', async () => {
    vi.useFakeTimers();
    const controller = new AbortController();
    const wait = abortableSleep(16000, controller.signal);
    controller.abort(new Error('cancelled'));
    await expect(wait).rejects.toThrow('cancelled');
    expect(vi.getTimerCount()).toBe(0);
  });
});

/** A source of zero bytes that notes which slices were read. */
function zeroSource(size: number, name = 'match.mp4'): UploadSource & { slices: [number, number][] } {
  const slices: [number, number][] = [];
  return {
    name,
    size,
    slices,
    slice: (start, end) => {
      slices.push([start, end]);
      return Promise.resolve(new Uint8Array(end - start));
    },
  };
}

/**
 * A source that PUTs its parts itself, as the desktop host does, and notes
 * each PUT; `fails` decides which attempts get no answer at all.
 */
function puttingSource(size: number, fails: (call: number) => boolean = () => false) {
  const source = zeroSource(size);
  const puts: { start: number; end: number; url: string; signal: AbortSignal }[] = [];
  return Object.assign(source, {
    puts,
    put: async (start: number, end: number, url: string, signal: AbortSignal) => {
      puts.push({ start, end, url, signal });
      if (fails(puts.length)) throw new Error('Failed to reach the server: Connection refused');
      const response = await nodeFetch(url, { method: 'PUT', body: new Uint8Array(end - start), signal });
      return { status: response.status, etag: response.headers.get('ETag') };
    },
  });
}

let server: LoopbackServer;
let client: ApiClient;
let standIn: UploadStandIn;
let waits: number[];

beforeAll(async () => {
  server = await startLoopbackServer();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
});
afterAll(() => server.close());
beforeEach(() => {
  server.reset();
  standIn = serveVideoUpload(server, 'm1');
  waits = [];
});

function run(source: UploadSource, signal?: AbortSignal, clock?: () => number) {
  const progress: UploadProgress[] = [];
  const result = uploadVideo(
    source,
    {
      api: videoUploadApi('m1', client),
      fetch: nodeFetch,
      sleep: (ms) => {
        waits.push(ms);
        return Promise.resolve();
      },
      ...(clock && { now: clock }),
    },
    (step) => progress.push(step),
    signal,
  );
  return { result, progress };
}

/** Holds every part's answer until the test lets it go. */
function holdParts(): Map<number, Deferred<void>> {
  const held = new Map<number, Deferred<void>>();
  standIn.holdPart = (partNumber) => {
    const gate = deferred();
    held.set(partNumber, gate);
    return gate.promise;
  };
  return held;
}

describe('a video upload', () => {
  it('sends a 12 MiB file as 3 parts, then completes with them in order and returns the URL', async () => {
    const source = zeroSource(12 * MIB);
    const { result, progress } = run(source);
    await expect(result).resolves.toBe('https://cdn.example/v.mp4');

    const init = server.requests.find((request) => request.pathname.endsWith('/init'))!;
    expect(JSON.parse(init.body)).toEqual({ fileName: 'match.mp4', totalBytes: 12 * MIB });
    expect([...standIn.puts].sort((a, b) => a.partNumber - b.partNumber)).toEqual([
      { partNumber: 1, bytes: 5 * MIB },
      { partNumber: 2, bytes: 5 * MIB },
      { partNumber: 3, bytes: 2 * MIB },
    ]);
    const puts = server.requests.filter((request) => request.method === 'PUT');
    expect(puts.every((request) => request.headers.authorization === undefined)).toBe(true);
    expect(standIn.completes).toEqual([
      {
        key: 'videos/m1.mp4',
        uploadId: 'up-1',
        parts: [
          { etag: '"etag-1"', partNumber: 1 },
          { etag: '"etag-2"', partNumber: 2 },
          { etag: '"etag-3"', partNumber: 3 },
        ],
      },
    ]);
    expect(progress.at(-1)).toEqual({ loaded: 12 * MIB, total: 12 * MIB, percentage: 100 });
    // Parts may finish in any order; the uploaded bytes only grow.
    expect(progress).toHaveLength(3);
    expect(progress.map((step) => step.loaded)).toEqual([...progress.map((step) => step.loaded)].sort((a, b) => a - b));
    expect(standIn.aborts).toEqual([]);
  });

  it('runs three parts at once, each freed worker taking the lowest part not yet taken', async () => {
    const held = holdParts();
    const source = zeroSource(5 * 5 * MIB);
    const { result } = run(source);
    await vi.waitFor(() => expect(held.size).toBe(3));
    expect(standIn.presigned).toEqual([1, 2, 3]);

    held.get(2)!.resolve();
    await vi.waitFor(() => expect(held.has(4)).toBe(true));
    expect(standIn.presigned).toEqual([1, 2, 3, 4]);

    held.get(3)!.resolve();
    await vi.waitFor(() => expect(held.has(5)).toBe(true));
    expect(standIn.presigned).toEqual([1, 2, 3, 4, 5]);

    for (const partNumber of [5, 1, 4]) held.get(partNumber)!.resolve();
    await result;
    expect(standIn.puts.map((put) => put.partNumber)).toEqual([2, 3, 5, 1, 4]);
    expect((standIn.completes[0] as { parts: { partNumber: number }[] }).parts.map((part) => part.partNumber)).toEqual([1, 2, 3, 4, 5]);
  });

  it('reports progress after each part, and tells the back end at most every two seconds and at the end', async () => {
    const held = holdParts();
    let clock = 0;
    const { result, progress } = run(zeroSource(4 * 5 * MIB), undefined, () => clock);
    await vi.waitFor(() => expect(held.size).toBe(3));
    held.get(1)!.resolve();
    await vi.waitFor(() => expect(progress).toHaveLength(1));
    clock = 2000;
    held.get(2)!.resolve();
    await vi.waitFor(() => expect(progress).toHaveLength(2));
    clock = 3000;
    held.get(3)!.resolve();
    await vi.waitFor(() => expect(progress).toHaveLength(3));
    await vi.waitFor(() => expect(held.has(4)).toBe(true));
    held.get(4)!.resolve();
    await result;

    expect(progress).toEqual([
      { loaded: 5 * MIB, total: 20 * MIB, percentage: 25 },
      { loaded: 10 * MIB, total: 20 * MIB, percentage: 50 },
      { loaded: 15 * MIB, total: 20 * MIB, percentage: 75 },
      { loaded: 20 * MIB, total: 20 * MIB, percentage: 100 },
    ]);
    await vi.waitFor(() => expect(standIn.progress).toHaveLength(2));
    expect(standIn.progress).toEqual([
      { key: 'videos/m1.mp4', uploadId: 'up-1', bytesUploaded: 10 * MIB },
      { key: 'videos/m1.mp4', uploadId: 'up-1', bytesUploaded: 20 * MIB },
    ]);
  });

  it('retries a failed or ETag-less answer at the same address after growing waits', async () => {
    standIn.answerPart = (partNumber, attempt) => (partNumber !== 1 ? 'ok' : attempt === 1 ? 'error' : attempt === 2 ? 'no-etag' : 'ok');
    const { result } = run(zeroSource(3 * MIB));
    await expect(result).resolves.toBe('https://cdn.example/v.mp4');
    expect(waits).toEqual([2000, 4000]);
    expect(standIn.presigned).toEqual([1]);
    expect(standIn.puts.map((put) => put.partNumber)).toEqual([1, 1, 1]);
  });

  it.each([
    ['error', 'Status 500'],
    ['no-etag', 'Missing ETag'],
  ] as const)('gives up after five %s answers with "%s" and drops the unfinished upload', async (answer, text) => {
    standIn.answerPart = () => answer;
    const { result } = run(zeroSource(3 * MIB));
    await expect(result).rejects.toThrow(text);
    expect(waits).toEqual([2000, 4000, 8000, 16000]);
    expect(standIn.puts).toHaveLength(5);
    expect(standIn.completes).toEqual([]);
    expect(standIn.aborts).toEqual([{ key: 'videos/m1.mp4', uploadId: 'up-1' }]);
  });

  it('stops the running part uploads when cancelled, and drops the unfinished upload', async () => {
    const held = holdParts();
    const controller = new AbortController();
    const { result } = run(zeroSource(6 * 5 * MIB), controller.signal);
    await vi.waitFor(() => expect(held.size).toBe(3));
    controller.abort();
    await expect(result).rejects.toThrow();
    await vi.waitFor(() => expect(standIn.droppedPuts.sort()).toEqual([1, 2, 3]));
    expect(standIn.presigned).toEqual([1, 2, 3]);
    expect(standIn.completes).toEqual([]);
    expect(standIn.aborts).toEqual([{ key: 'videos/m1.mp4', uploadId: 'up-1' }]);
  });

  it('drops the unfinished upload even when the back end refuses to', async () => {
    standIn.answerPart = () => 'error';
    server.on('POST', '/api/v1/matches/m1/upload-video/abort', (_request, response) => {
      response.writeHead(500).end();
    });
    await expect(run(zeroSource(MIB)).result).rejects.toThrow('Status 500');
  });
});

describe('a video upload from a source that PUTs its own parts', () => {
  it('hands each part range and its address to the source and reads no slice', async () => {
    const source = puttingSource(12 * MIB);
    const { result, progress } = run(source);
    await expect(result).resolves.toBe('https://cdn.example/v.mp4');

    expect(source.slices).toEqual([]);
    expect(source.puts.map(({ start, end, url }) => ({ start, end, url })).sort((a, b) => a.start - b.start)).toEqual([
      { start: 0, end: 5 * MIB, url: `${server.origin}/store/m1/part-1?signature=s` },
      { start: 5 * MIB, end: 10 * MIB, url: `${server.origin}/store/m1/part-2?signature=s` },
      { start: 10 * MIB, end: 12 * MIB, url: `${server.origin}/store/m1/part-3?signature=s` },
    ]);
    expect((standIn.completes[0] as { parts: unknown[] }).parts).toEqual([
      { etag: '"etag-1"', partNumber: 1 },
      { etag: '"etag-2"', partNumber: 2 },
      { etag: '"etag-3"', partNumber: 3 },
    ]);
    expect(progress.at(-1)).toEqual({ loaded: 12 * MIB, total: 12 * MIB, percentage: 100 });
  });

  it('retries a refused or ETag-less answer, and a PUT that got no answer, after growing waits', async () => {
    standIn.answerPart = (_partNumber, attempt) => (attempt === 1 ? 'error' : attempt === 2 ? 'no-etag' : 'ok');
    const source = puttingSource(3 * MIB, (call) => call === 3);
    await expect(run(source).result).resolves.toBe('https://cdn.example/v.mp4');
    expect(waits).toEqual([2000, 4000, 8000]);
    expect(source.puts).toHaveLength(4);
    expect(new Set(source.puts.map((put) => put.url)).size).toBe(1);
  });

  it.each([
    ['error', 'Status 500'],
    ['no-etag', 'Missing ETag'],
  ] as const)('gives up after five %s answers with "%s"', async (answer, text) => {
    standIn.answerPart = () => answer;
    const source = puttingSource(3 * MIB);
    await expect(run(source).result).rejects.toThrow(text);
    expect(waits).toEqual([2000, 4000, 8000, 16000]);
    expect(source.puts).toHaveLength(5);
    expect(standIn.aborts).toEqual([{ key: 'videos/m1.mp4', uploadId: 'up-1' }]);
  });

  it('sends slices itself when the source cannot PUT after all', async () => {
    const source = Object.assign(zeroSource(7 * MIB), { put: () => Promise.resolve(undefined) });
    await expect(run(source).result).resolves.toBe('https://cdn.example/v.mp4');
    expect(source.slices.sort((a, b) => a[0] - b[0])).toEqual([
      [0, 5 * MIB],
      [5 * MIB, 7 * MIB],
    ]);
    expect(standIn.puts.map((put) => put.bytes).sort((a, b) => a - b)).toEqual([2 * MIB, 5 * MIB]);
  });

  it('aborts the signal of every running source PUT when cancelled', async () => {
    const held = holdParts();
    const controller = new AbortController();
    const source = puttingSource(6 * 5 * MIB);
    const { result } = run(source, controller.signal);
    await vi.waitFor(() => expect(held.size).toBe(3));
    controller.abort();
    await expect(result).rejects.toThrow();
    expect(source.puts.every((put) => put.signal.aborted)).toBe(true);
    await vi.waitFor(() => expect(standIn.droppedPuts.sort()).toEqual([1, 2, 3]));
    expect(standIn.completes).toEqual([]);
    expect(standIn.aborts).toEqual([{ key: 'videos/m1.mp4', uploadId: 'up-1' }]);
  });
});

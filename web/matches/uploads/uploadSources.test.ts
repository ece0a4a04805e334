import { describe, expect, it } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';
import { browserFileSource, HOST_STREAM_UNAVAILABLE, hostPathSource } from './uploadSources';

function blobText(blob: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error);
    reader.readAsText(blob);
  });
}

describe('upload sources', () => {
  it('slice a browser file without reading the rest', async () => {
    const source = browserFileSource(new File(['0123456789'], 'match.mp4'));
    expect(source).toMatchObject({ name: 'match.mp4', size: 10 });
    await expect(source.slice(2, 5).then((part) => blobText(part as Blob))).resolves.toBe('234');
  });

  it('read each slice of a desktop file through the host', async () => {
    const host = installFakeHost('windows');
    host.answer('read_file_chunk', (args) => Uint8Array.from({ length: args?.length as number }, (_, i) => i).buffer);
    const source = hostPathSource('C:\\Videos\\final.mp4', 12);
    expect(source).toMatchObject({ name: 'final.mp4', size: 12 });
    expect([...((await source.slice(5, 9)) as Uint8Array)]).toEqual([0, 1, 2, 3]);
    expect(host.calls).toEqual([{ command: 'read_file_chunk', args: { path: 'C:\\Videos\\final.mp4', offset: 5, length: 4 } }]);
  });

  it('name a path without a last segment "video.mp4"', () => {
    expect(hostPathSource('/home/ana/videos/', 1).name).toBe('video.mp4');
  });

  it.each([
    ['a host that cannot read chunks', () => installFakeHost('windows')],
    ['no host at all', () => undefined],
  ])('fail a slice with a text saying what to do, on %s', async (_case, arrange) => {
    arrange();
    await expect(hostPathSource('/v.mp4', 10).slice(0, 10)).rejects.toThrow(HOST_STREAM_UNAVAILABLE);
  });

  it('have the host PUT each part of a desktop file from the file itself', async () => {
    const host = installFakeHost('windows');
    host.answer('upload_file_part', () => ({ status: 200, etag: '"e2"' }));
    const source = hostPathSource('C:\\Videos\\final.mp4', 12);
    await expect(source.put!(5, 9, 'https://store.example/part-2', new AbortController().signal)).resolves.toEqual({
      status: 200,
      etag: '"e2"',
    });
    expect(host.calls).toEqual([
      {
        command: 'upload_file_part',
        args: { path: 'C:\\Videos\\final.mp4', offset: 5, length: 4, url: 'https://store.example/part-2', requestId: expect.any(String) as unknown },
      },
    ]);
  });

  it('fail a host PUT that got no answer with the host text', async () => {
    installFakeHost('windows').answer('upload_file_part', () => {
      throw 'Failed to reach the server: Connection refused';
    });
    await expect(hostPathSource('/v.mp4', 10).put!(0, 10, 'http://store/p', new AbortController().signal)).rejects.toThrow(
      'Failed to reach the server: Connection refused',
    );
  });

  it('leave the parts to slices once the host turns out not to PUT them', async () => {
    const host = installFakeHost('windows');
    const source = hostPathSource('/v.mp4', 10);
    await expect(source.put!(0, 5, 'http://store/p1', new AbortController().signal)).resolves.toBeUndefined();
    await expect(source.put!(5, 10, 'http://store/p2', new AbortController().signal)).resolves.toBeUndefined();
    // Asked once only.
    expect(host.calls.map((call) => call.command)).toEqual(['upload_file_part']);
  });

  it('fail a host PUT stopped by a cancel with the cancel, not the host text', async () => {
    const controller = new AbortController();
    installFakeHost('windows').answer('upload_file_part', () => {
      controller.abort(new Error('the user cancelled'));
      throw 'cancelled';
    });
    await expect(hostPathSource('/v.mp4', 10).put!(0, 10, 'http://store/p', controller.signal)).rejects.toThrow(
      'the user cancelled',
    );
  });
});

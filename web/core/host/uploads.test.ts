import { describe, expect, it } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';
import { putFilePart } from './uploads';

const PART = { path: '/videos/final.mp4', offset: 20, length: 10, url: 'https://store.example/part-3?sig=s' };

const throwing = (reason: string) => () => {
  throw reason;
};

describe('a part PUT by the host', () => {
  it.each([
    ['the store answer', () => ({ status: 200, etag: '"e1"' }), { status: 200, etag: '"e1"' }],
    ['an answer without ETag', () => ({ status: 200, etag: null }), { status: 200, etag: null }],
    ['a refusal by the store', () => ({ status: 500, etag: null }), { status: 500, etag: null }],
    ['an odd answer', () => 'done', { error: 'The host answered an upload oddly' }],
    ['a transport failure', throwing('Failed to reach the server: Connection refused'), { error: 'Failed to reach the server: Connection refused' }],
    ['an unreadable file', throwing("Failed to open '/videos/final.mp4': No such file or directory (os error 2)"), { error: "Failed to open '/videos/final.mp4': No such file or directory (os error 2)" }],
  ])('gives %s back', async (_case, answer, expected) => {
    const host = installFakeHost('linux');
    host.answer('upload_file_part', answer);
    await expect(putFilePart(PART, new AbortController().signal)).resolves.toEqual(expected);
    expect(host.calls).toEqual([
      { command: 'upload_file_part', args: { ...PART, requestId: expect.stringMatching(/.+-\d+$/) as unknown } },
    ]);
  });

  it('names each PUT apart', async () => {
    const host = installFakeHost('linux');
    host.answer('upload_file_part', () => ({ status: 200, etag: '"e"' }));
    await putFilePart(PART, new AbortController().signal);
    await putFilePart(PART, new AbortController().signal);
    const [first, second] = host.calls.map((call) => call.args?.requestId);
    expect(first).not.toEqual(second);
  });

  it.each([
    ['a host without the command', () => installFakeHost('linux')],
    ['no host at all', () => undefined],
  ])('is null on %s', async (_case, arrange) => {
    arrange();
    await expect(putFilePart(PART, new AbortController().signal)).resolves.toBeNull();
  });

  it('asks the host to stop it when the signal aborts', async () => {
    const host = installFakeHost('linux');
    let reject: (reason: string) => void = () => undefined;
    host.answer('upload_file_part', () => new Promise((_resolve, fail) => (reject = fail)));
    host.answer('cancel_file_part_upload', () => {
      reject('cancelled');
      return null;
    });
    const controller = new AbortController();
    const put = putFilePart(PART, controller.signal);
    controller.abort();
    await expect(put).resolves.toEqual({ error: 'cancelled' });
    const [started, cancelled] = host.calls;
    expect(cancelled).toEqual({ command: 'cancel_file_part_upload', args: { requestId: started!.args?.requestId } });
  });

  it('is not started once the signal has aborted', async () => {
    const host = installFakeHost('linux');
    const controller = new AbortController();
    controller.abort();
    await expect(putFilePart(PART, controller.signal)).resolves.toEqual({ error: 'cancelled' });
    expect(host.calls).toEqual([]);
  });
});

import { describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';
import { invoke, listen, NO_HOST_ERROR, tryInvoke } from './invoke';

describe('commands', () => {
  it('reject with a text when there is no host', async () => {
    await expect(invoke('get_platform')).rejects.toBe(NO_HOST_ERROR);
    await expect(tryInvoke('get_platform')).resolves.toBeUndefined();
  });

  it('pass the named arguments and the answer through', async () => {
    const host = installFakeHost('linux');
    host.answer('local_video_exists', (args) => args?.filename === 'm1_v1.mp4');
    await expect(invoke('local_video_exists', { filename: 'm1_v1.mp4' })).resolves.toBe(true);
    expect(host.calls).toEqual([{ command: 'local_video_exists', args: { filename: 'm1_v1.mp4' } }]);
  });

  it.each([
    ['a text', 'OAuth login timed out after 5 minutes', 'OAuth login timed out after 5 minutes'],
    ['an Error', new Error('bridge broke'), 'bridge broke'],
    ['anything else', 42, '42'],
  ])('turn a rejection with %s into a text', async (_case, reason, text) => {
    const host = installFakeHost('linux');
    host.answer('start_oauth', () => {
      throw reason;
    });
    await expect(invoke('start_oauth', { baseUrl: 'x' })).rejects.toBe(text);
  });
});

describe('events', () => {
  it('do nothing without a host', () => {
    const unlisten = listen('oauth-callback', vi.fn());
    expect(() => unlisten()).not.toThrow();
  });

  it('deliver payloads until unlistened, and unlisten only once', () => {
    const host = installFakeHost('linux');
    const handler = vi.fn();
    const unlisten = listen('video-download-progress', handler);
    host.emit('video-download-progress', { match_id: 'm1', video_id: 'v1', downloaded: 10, total: null });
    expect(handler).toHaveBeenCalledWith({ match_id: 'm1', video_id: 'v1', downloaded: 10, total: null });

    const other = listen('video-download-progress', vi.fn());
    unlisten();
    unlisten();
    expect(host.listenerCount('video-download-progress')).toBe(1);
    host.emit('video-download-progress', {});
    expect(handler).toHaveBeenCalledTimes(1);
    other();
  });
});

import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';
import { showWindowAfterFirstRender } from './showWindow';

describe('showing the window after the first render', () => {
  let frames: FrameRequestCallback[];
  beforeEach(() => {
    vi.useFakeTimers();
    frames = [];
    vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => frames.push(callback));
  });
  afterEach(() => vi.useRealTimers());

  const shows = (host: ReturnType<typeof installFakeHost>) =>
    host.calls.filter((c) => c.command === 'plugin:window|show').length;

  it('shows on the first animation frame, and only once', async () => {
    const host = installFakeHost('linux');
    host.answer('plugin:window|show', () => null);
    showWindowAfterFirstRender();
    expect(shows(host)).toBe(0);
    frames.forEach((frame) => frame(16));
    await vi.advanceTimersByTimeAsync(100);
    expect(shows(host)).toBe(1);
  });

  it('shows after 50 ms when a hidden window gets no animation frames', async () => {
    const host = installFakeHost('linux');
    host.answer('plugin:window|show', () => null);
    showWindowAfterFirstRender();
    await vi.advanceTimersByTimeAsync(49);
    expect(shows(host)).toBe(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(shows(host)).toBe(1);
    frames.forEach((frame) => frame(16));
    expect(shows(host)).toBe(1);
  });

  it('does nothing in a browser', async () => {
    showWindowAfterFirstRender();
    expect(frames).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(100);
  });
});

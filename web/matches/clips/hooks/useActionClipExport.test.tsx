import { act, renderHook, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { DEFAULT_SAVED_ANALYSIS_STATE, INITIAL_SESSION_ANALYSIS_STATE, useAnalysisStore } from '../../player/analysisStore';
import { installFakeHost } from '../../../test/fakeHost';
import { deferred } from '../../../test/loopbackServer';
import { useActionClipExport } from './useActionClipExport';

const match = { id: 'm1', video_url: 'https://videos.example.com/m1.mp4' };

beforeEach(() => {
  useAnalysisStore.setState({ ...DEFAULT_SAVED_ANALYSIS_STATE, ...INITIAL_SESSION_ANALYSIS_STATE });
});

describe('exporting one action from a screen', () => {
  it("marks the action while its clip is made and sends the store's paddings with the stored token", async () => {
    window.localStorage.setItem('rallyscope_token', 'access-1');
    useAnalysisStore.getState().setPlaybackPaddingBefore(2.5);
    useAnalysisStore.getState().setPlaybackPaddingAfter(6);
    const saved = deferred<string>();
    const host = installFakeHost('windows');
    host.answer('export_clip', () => saved.promise);

    const { result } = renderHook(() => useActionClipExport(match));
    let running!: Promise<void>;
    act(() => {
      running = result.current.exportAction({ id: 'a7', videoTime: 42 });
    });
    await waitFor(() => expect([...result.current.exportingIds]).toEqual(['a7']));
    expect(host.calls[0]!.args).toMatchObject({
      method: 'POST',
      body: { video_time: 42, padding: { before_seconds: 2.5, after_seconds: 6 } },
      token: 'access-1',
      filename: 'Action_a7.mp4',
    });
    expect(String(host.calls[0]!.args!.url)).toMatch(/^http.*\/matches\/m1\/actions\/a7\/export$/);

    await act(async () => {
      saved.resolve('/home/coach/Downloads/Action_a7.mp4');
      await running;
    });
    expect(result.current.exportingIds.size).toBe(0);
  });
});

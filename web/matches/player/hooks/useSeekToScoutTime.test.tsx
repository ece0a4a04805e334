import { act, renderHook } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { DEFAULT_SAVED_ANALYSIS_STATE, INITIAL_SESSION_ANALYSIS_STATE, useAnalysisStore } from '../analysisStore';
import { useSeekToScoutTime } from './useSeekToScoutTime';
import { useVideoTimeMapper } from './useVideoTimeMapper';

const store = () => useAnalysisStore.getState();

beforeEach(() => {
  useAnalysisStore.setState({ ...DEFAULT_SAVED_ANALYSIS_STATE, ...INITIAL_SESSION_ANALYSIS_STATE });
});

describe('video time mapper', () => {
  it("maps through the store's alignment of the match and follows its changes", () => {
    store().setInitialOffset('s1', 30);
    const { result } = renderHook(() => useVideoTimeMapper('m1'));
    expect(result.current('00.10.00', 's1')).toBe(630);
    expect(result.current('00.10.00', 'unknown')).toBe(600);
    expect(result.current('00.10.00', null)).toBe(600);

    act(() => {
      store().addManualSyncPoint('m1', { localTimestamp: '00.10.00', videoOffsetSeconds: 700 });
      store().addManualSyncPoint('m2', { localTimestamp: '00.00.00', videoOffsetSeconds: 5000 });
      store().setActionOverride('a1', 42);
    });
    expect(result.current('00.11.00', 's1')).toBe(760);
    expect(result.current('00.09.00', 's1')).toBe(570);
    expect(result.current('00.11.00', 's1', 'a1')).toBe(42);

    act(() => store().setSyncPoints([{ localTimestamp: '00.00.00', videoOffsetSeconds: 100 }]));
    // The automatic anchor moves the base; the manual one still pins 00.10.00 at 700.
    expect(result.current('00.10.00', 's1')).toBe(700);
    expect(result.current('00.05.00', 's1')).toBe(430);
  });
});

describe('seeking to a scouted moment', () => {
  it.each([
    ['the mapped time less the padding', 2, '00.10.00', 628],
    ['never before the start', 45, '00.00.10', 0],
    ['no padding', 0, '00.10.00', 630],
  ])('asks for %s', (_case, padding, timestamp, expected) => {
    store().setInitialOffset('s1', 30);
    // Written as is: the setter caps paddings at 20 s, and the floor at the start is the hook's own.
    useAnalysisStore.setState({ playbackPaddingBefore: padding });
    const { result } = renderHook(() => useSeekToScoutTime('m1'));
    act(() => result.current(timestamp, 's1'));
    expect(store().seekToTime).toBe(expected);
  });

  it("uses the action's override", () => {
    store().setActionOverride('a1', 42);
    store().setPlaybackPaddingBefore(2);
    const { result } = renderHook(() => useSeekToScoutTime('m1'));
    act(() => result.current('00.10.00', 's1', 'a1'));
    expect(store().seekToTime).toBe(40);
  });
});

import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { rowsToFill, useRowsAfterFirstPaint } from './useRowsAfterFirstPaint';

describe('rowsToFill', () => {
  it.each([
    [900, 32, 29],
    [960, 32, 30],
    [10, 32, 1],
    [0, 32, 1],
  ])('a %i px window of %i px rows takes %i rows', (height, row, rows) => {
    expect(rowsToFill(height, row)).toBe(rows);
  });
});

describe('useRowsAfterFirstPaint', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['requestAnimationFrame', 'cancelAnimationFrame'] });
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  const drawn = (list: unknown, count: number) =>
    renderHook(({ list: current, count: rows }) => useRowsAfterFirstPaint(current, rows, 20), { initialProps: { list, count } });

  it('draws the first screen, then every row once that screen is drawn', () => {
    const first = ['long list'];
    const { result } = drawn(first, 61);
    expect(result.current).toBe(20);
    // The first screen's frame is drawn; the rest come with the next frame.
    act(() => vi.advanceTimersToNextFrame());
    expect(result.current).toBe(20);
    act(() => vi.advanceTimersToNextFrame());
    expect(result.current).toBe(61);
  });

  it('draws a short list whole at once', () => {
    expect(drawn(['short'], 12).result.current).toBe(12);
  });

  it('starts another list from the first screen, and keeps a list it has drawn whole', () => {
    const first = ['first'];
    const { result, rerender } = drawn(first, 61);
    act(() => vi.runAllTimers());
    expect(result.current).toBe(61);
    rerender({ list: first, count: 61 });
    expect(result.current).toBe(61);
    const second = ['second'];
    rerender({ list: second, count: 50 });
    expect(result.current).toBe(20);
    act(() => vi.runAllTimers());
    expect(result.current).toBe(50);
  });

  it('starts a list from its first screen again after a short list in between', () => {
    const long = ['long'];
    const { result, rerender } = drawn(long, 61);
    act(() => vi.runAllTimers());
    rerender({ list: ['short'], count: 12 });
    expect(result.current).toBe(12);
    rerender({ list: long, count: 61 });
    expect(result.current).toBe(20);
    act(() => vi.runAllTimers());
    expect(result.current).toBe(61);
  });

  it('drops a pending reveal when the list changes before the frame', () => {
    const { result, rerender } = drawn(['first'], 61);
    const second = ['second'];
    act(() => vi.advanceTimersToNextFrame());
    rerender({ list: second, count: 40 });
    act(() => vi.advanceTimersToNextFrame());
    expect(result.current).toBe(20);
    act(() => vi.runAllTimers());
    expect(result.current).toBe(40);
  });
});

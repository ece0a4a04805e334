import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BUBBLE_MS, ClickZones } from './ClickZones';

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

function setup() {
  const onTogglePlay = vi.fn();
  const onSeekBy = vi.fn();
  render(<ClickZones onTogglePlay={onTogglePlay} onSeekBy={onSeekBy} />);
  const click = (zone: 'left' | 'centre' | 'right', afterMs = 0) => {
    act(() => vi.advanceTimersByTime(afterMs));
    fireEvent.click(screen.getByTestId(`zone-${zone}`));
  };
  const bubble = () => screen.queryByTestId('skip-bubble')?.textContent ?? null;
  return { onTogglePlay, onSeekBy, click, bubble };
}

describe('player click zones', () => {
  it('skips ahead 10 s for two quick pairs on the right, the bubble growing from 5s to 10s and leaving 750 ms after the last', () => {
    const { onSeekBy, onTogglePlay, click, bubble } = setup();
    click('right');
    expect(bubble()).toBeNull();
    click('right', 120);
    expect(bubble()).toBe('5s');
    click('right', 200);
    click('right', 120);
    expect(bubble()).toBe('10s');

    const total = onSeekBy.mock.calls.reduce((sum, [seconds]) => sum + (seconds as number), 0);
    expect(total).toBe(10);
    expect(onTogglePlay).not.toHaveBeenCalled();

    act(() => vi.advanceTimersByTime(BUBBLE_MS - 1));
    expect(bubble()).toBe('10s');
    act(() => vi.advanceTimersByTime(1));
    expect(bubble()).toBeNull();
  });

  it('skips back on the left, and starts the bubble afresh on the other side', () => {
    const { onSeekBy, click, bubble } = setup();
    click('left');
    click('left', 100);
    expect(onSeekBy).toHaveBeenLastCalledWith(-5);
    expect(bubble()).toBe('5s');
    click('right', 100);
    click('right', 100);
    expect(onSeekBy).toHaveBeenLastCalledWith(5);
    expect(bubble()).toBe('5s');
  });

  it.each([
    ['clicks further apart than 300 ms', [0, 300]],
    ['a single click', [0]],
  ])('does not skip for %s on a side', (_case, gaps) => {
    const { onSeekBy, onTogglePlay, click, bubble } = setup();
    for (const gap of gaps) click('right', gap);
    expect(onSeekBy).not.toHaveBeenCalled();
    expect(onTogglePlay).not.toHaveBeenCalled();
    expect(bubble()).toBeNull();
  });

  it('toggles play once for a double click in the centre and never skips', () => {
    const { onSeekBy, onTogglePlay, click, bubble } = setup();
    click('centre');
    click('centre', 150);
    expect(onTogglePlay).toHaveBeenCalledTimes(1);
    expect(onSeekBy).not.toHaveBeenCalled();
    expect(bubble()).toBeNull();
  });

  it('toggles play for each of two centre clicks that are not a double click', () => {
    const { onTogglePlay, click } = setup();
    click('centre');
    click('centre', 400);
    expect(onTogglePlay).toHaveBeenCalledTimes(2);
  });
});

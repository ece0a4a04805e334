import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { PullToRefresh, pullOffset } from './PullToRefresh';

interface Drag {
  travel: number;
  pointerType?: string;
  sideways?: number;
  release?: 'up' | 'cancel';
}

function press(target: Element, pointerType: string) {
  fireEvent.pointerDown(target, { pointerId: 1, pointerType, isPrimary: true, clientX: 100, clientY: 100 });
}

function move(target: Element, travel: number, sideways = 0) {
  fireEvent.pointerMove(target, { pointerId: 1, isPrimary: true, clientX: 100 + sideways, clientY: 100 + travel });
}

/** Drags from one point straight down (or up) in a few steps, then lets go. */
function drag(target: Element, { travel, pointerType = 'touch', sideways = 0, release = 'up' }: Drag) {
  press(target, pointerType);
  for (const step of [0.25, 0.5, 1]) move(target, travel * step, sideways * step);
  const end = { pointerId: 1, isPrimary: true, clientX: 100 + sideways, clientY: 100 + travel };
  if (release === 'up') fireEvent.pointerUp(target, end);
  else fireEvent.pointerCancel(target, end);
}

function deferred() {
  let resolve!: () => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<void>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}

function renderList(onRefresh: () => Promise<unknown>, disabled = false) {
  render(
    <div data-testid="scroller" style={{ overflowY: 'auto' }}>
      <PullToRefresh onRefresh={onRefresh} disabled={disabled}>
        <ul>
          <li>First match</li>
          <li>Second match</li>
        </ul>
      </PullToRefresh>
    </div>,
  );
  return {
    item: screen.getByText('Second match'),
    status: screen.getByRole('status'),
    offset: () => screen.getByRole('status').closest<HTMLElement>('.ui-ptr')?.style.getPropertyValue('--ptr-offset'),
  };
}

describe('pullOffset', () => {
  it.each([
    [0, 0],
    [-40, 0],
    [100, 50],
    [128, 64],
    [192, 96],
    [400, 96],
  ])('a finger travel of %i px brings the indicator %i px down', (travel, offset) => {
    expect(pullOffset(travel)).toBe(offset);
  });
});

describe('PullToRefresh', () => {
  it.each(['touch', 'pen'])('a %s pull past the threshold refreshes once and shows the busy status until it settles', async (pointerType) => {
    const pending = deferred();
    const onRefresh = vi.fn(() => pending.promise);
    const { item, status, offset } = renderList(onRefresh);

    press(item, pointerType);
    move(item, 60);
    expect(offset()).toBe('30px');
    expect(status.textContent).toBe('Pull to refresh');
    move(item, 300);
    expect(offset()).toBe('96px');
    expect(status.textContent).toBe('Release to refresh');
    fireEvent.pointerUp(item, { pointerId: 1, isPrimary: true, clientX: 100, clientY: 400 });

    expect(onRefresh).toHaveBeenCalledOnce();
    expect(status.textContent).toBe('Refreshing…');
    expect(offset()).toBe('64px');

    await act(async () => pending.resolve());
    expect(status.textContent).toBe('');
    expect(offset()).toBe('0px');
  });

  it.each<[string, Drag]>([
    ['a short pull', { travel: 100 }],
    ['a mouse drag', { travel: 300, pointerType: 'mouse' }],
    ['an upward swipe', { travel: -300 }],
    ['a sideways swipe drifting down', { travel: 150, sideways: 240 }],
    ['a pull the browser took over', { travel: 300, release: 'cancel' }],
  ])('%s springs back without refreshing', (_case, gesture) => {
    const onRefresh = vi.fn(() => Promise.resolve());
    const { item, status, offset } = renderList(onRefresh);
    drag(item, gesture);
    expect(onRefresh).not.toHaveBeenCalled();
    expect(status.textContent).toBe('');
    expect(offset()).toBe('0px');
  });

  it('does not refresh while the list is scrolled down', () => {
    const onRefresh = vi.fn(() => Promise.resolve());
    const { item } = renderList(onRefresh);
    screen.getByTestId('scroller').scrollTop = 120;
    drag(item, { travel: 300 });
    expect(onRefresh).not.toHaveBeenCalled();
  });

  it('does not refresh when disabled', () => {
    const onRefresh = vi.fn(() => Promise.resolve());
    const { item } = renderList(onRefresh, true);
    drag(item, { travel: 300 });
    expect(onRefresh).not.toHaveBeenCalled();
  });

  it('ignores a second pull while the refresh runs, and takes one again once it is over', async () => {
    const first = deferred();
    const onRefresh = vi.fn(() => first.promise);
    const { item, status } = renderList(onRefresh);

    drag(item, { travel: 300 });
    drag(item, { travel: 300 });
    expect(onRefresh).toHaveBeenCalledOnce();
    expect(status.textContent).toBe('Refreshing…');

    await act(async () => first.resolve());
    drag(item, { travel: 300 });
    expect(onRefresh).toHaveBeenCalledTimes(2);
  });

  it.each<[string, () => Promise<unknown>]>([
    ['rejects', () => Promise.reject(new Error('offline'))],
    [
      'throws',
      () => {
        throw new Error('offline');
      },
    ],
  ])('lets go of the spinner when the refresh %s', async (_case, onRefresh) => {
    const { item, status } = renderList(onRefresh);
    drag(item, { travel: 300 });
    await waitFor(() => expect(status.textContent).toBe(''));
  });
});

import { useCallback, useEffect, useMemo, useRef, type PointerEvent } from 'react';
import type { PagePoint } from './contextMenuPlacement';

/** A touch held this long without moving opens the context menu. */
export const LONG_PRESS_MS = 500;
/** How far a finger may wander and still count as holding still. */
export const LONG_PRESS_SLOP_PX = 10;
/**
 * Touch browsers send their own context event after a long press; arriving
 * this soon after ours, it is the same gesture and must not open a second menu.
 */
export const LONG_PRESS_ECHO_MS = 1000;

export interface LongPress {
  /** Starts timing a touch press; `onLongPress` runs when it is held long enough. */
  onPointerDown(event: PointerEvent, onLongPress: (point: PagePoint) => void): void;
  onPointerMove(event: PointerEvent): void;
  onPointerUp(): void;
  onPointerCancel(): void;
  /** Whether a context event now is the echo of a long press that already acted. */
  isEcho(): boolean;
}

/** Touch long presses as a second way to a context menu; mouse and pen presses are left alone. */
export function useLongPress(): LongPress {
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const start = useRef<PagePoint | null>(null);
  const firedAt = useRef(Number.NEGATIVE_INFINITY);

  const cancel = useCallback(() => {
    clearTimeout(timer.current);
    timer.current = undefined;
    start.current = null;
  }, []);
  useEffect(() => cancel, [cancel]);

  return useMemo<LongPress>(
    () => ({
      onPointerDown: (event, onLongPress) => {
        cancel();
        if (event.pointerType !== 'touch') return;
        const point = { x: event.clientX, y: event.clientY };
        start.current = point;
        timer.current = setTimeout(() => {
          timer.current = undefined;
          start.current = null;
          firedAt.current = Date.now();
          onLongPress(point);
        }, LONG_PRESS_MS);
      },
      onPointerMove: (event) => {
        const from = start.current;
        if (!from) return;
        if (Math.hypot(event.clientX - from.x, event.clientY - from.y) > LONG_PRESS_SLOP_PX) cancel();
      },
      onPointerUp: cancel,
      onPointerCancel: cancel,
      isEcho: () => Date.now() - firedAt.current < LONG_PRESS_ECHO_MS,
    }),
    [cancel],
  );
}

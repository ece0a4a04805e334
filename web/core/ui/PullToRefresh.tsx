import clsx from 'clsx';
import { RefreshCw } from 'lucide-react';
import { useEffect, useRef, useState, type CSSProperties, type PointerEvent, type ReactNode } from 'react';
import './PullToRefresh.css';

/** Where the indicator rests while a refresh runs, and how far it must come for a release to count. */
const REFRESH_AT = 64;
const MAX_OFFSET = 96;
/** The indicator moves at half the finger's pace, so the list feels held back. */
const RESISTANCE = 0.5;
/** Degrees the arrow turns per pixel of pull: one full turn by the time a release would refresh. */
const TURN_PER_PX = 360 / REFRESH_AT;

/** How far the indicator comes down for a finger that has travelled `travel` px downwards. */
export function pullOffset(travel: number): number {
  return Math.min(Math.max(travel, 0) * RESISTANCE, MAX_OFFSET);
}

/** A pull only belongs to the list when nothing between the touch and the page is scrolled down. */
function scrolledToTop(from: Element | null): boolean {
  for (let node = from; node; node = node.parentElement) {
    if (node.scrollTop > 0) return false;
  }
  return true;
}

interface Gesture {
  pointerId: number;
  startX: number;
  startY: number;
  /** Set once the finger has moved down more than sideways; until then it may still be a scroll or a swipe. */
  engaged: boolean;
  offset: number;
}

type Phase = 'idle' | 'pulling' | 'refreshing';

export interface PullToRefreshProps {
  /** Runs once per completed pull; the spinner stays until the promise settles. */
  onRefresh(): Promise<unknown>;
  disabled?: boolean;
  children: ReactNode;
  className?: string;
}

function statusText(phase: Phase, offset: number): string {
  if (phase === 'refreshing') return 'Refreshing…';
  if (phase === 'idle') return '';
  return offset >= REFRESH_AT ? 'Release to refresh' : 'Pull to refresh';
}

/**
 * Lets touch and pen users pull a list down to refresh it. Mouse drags are left alone: on a desktop the
 * list refreshes itself when the window regains focus, and that route stays open to keyboard users too.
 */
export function PullToRefresh({ onRefresh, disabled = false, children, className }: PullToRefreshProps) {
  const rootRef = useRef<HTMLDivElement>(null);
  const gestureRef = useRef<Gesture | null>(null);
  // A ref, not the phase, guards against a second refresh: two gestures can end before React re-renders.
  const busyRef = useRef(false);
  const [phase, setPhase] = useState<Phase>('idle');
  const [offset, setOffset] = useState(0);

  useEffect(() => {
    const root = rootRef.current;
    if (!root) return;
    // React listens to touchmove passively, so only a native listener can stop the page from scrolling
    // (or the browser from starting its own reload) while the finger is pulling the indicator.
    const holdPage = (event: TouchEvent) => {
      if (gestureRef.current?.engaged && event.cancelable) event.preventDefault();
    };
    root.addEventListener('touchmove', holdPage, { passive: false });
    return () => root.removeEventListener('touchmove', holdPage);
  }, []);

  const springBack = () => {
    setPhase('idle');
    setOffset(0);
  };

  const refresh = () => {
    busyRef.current = true;
    setPhase('refreshing');
    setOffset(REFRESH_AT);
    new Promise((resolve) => resolve(onRefresh()))
      // The caller reports its own failures; all the indicator needs is to know when to let go.
      .catch(() => undefined)
      .finally(() => {
        busyRef.current = false;
        springBack();
      });
  };

  const onPointerDown = (event: PointerEvent<HTMLDivElement>) => {
    if (disabled || busyRef.current || !event.isPrimary) return;
    if (event.pointerType !== 'touch' && event.pointerType !== 'pen') return;
    const target = event.target instanceof Element ? event.target : event.currentTarget;
    if (!scrolledToTop(target)) return;
    gestureRef.current = { pointerId: event.pointerId, startX: event.clientX, startY: event.clientY, engaged: false, offset: 0 };
  };

  const onPointerMove = (event: PointerEvent<HTMLDivElement>) => {
    const gesture = gestureRef.current;
    if (!gesture || gesture.pointerId !== event.pointerId) return;
    const travel = event.clientY - gesture.startY;
    if (!gesture.engaged) {
      if (travel === 0) return;
      // Moving up scrolls the list and moving sideways belongs to whatever swipes inside it.
      if (travel < 0 || Math.abs(event.clientX - gesture.startX) > travel) {
        gestureRef.current = null;
        return;
      }
      gesture.engaged = true;
      setPhase('pulling');
    }
    gesture.offset = pullOffset(travel);
    setOffset(gesture.offset);
  };

  const onPointerUp = (event: PointerEvent<HTMLDivElement>) => {
    const gesture = gestureRef.current;
    if (!gesture || gesture.pointerId !== event.pointerId) return;
    gestureRef.current = null;
    if (!gesture.engaged) return;
    if (gesture.offset >= REFRESH_AT) refresh();
    else springBack();
  };

  const onPointerCancel = (event: PointerEvent<HTMLDivElement>) => {
    const gesture = gestureRef.current;
    if (!gesture || gesture.pointerId !== event.pointerId) return;
    gestureRef.current = null;
    if (gesture.engaged) springBack();
  };

  const style = { '--ptr-offset': `${offset}px` } as CSSProperties;
  return (
    <div
      ref={rootRef}
      className={clsx('ui-ptr', className)}
      data-state={phase}
      style={style}
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onPointerUp={onPointerUp}
      onPointerCancel={onPointerCancel}
    >
      <div role="status" className="ui-ptr__indicator" style={{ opacity: Math.min(offset / REFRESH_AT, 1) }}>
        <span className="ui-ptr__arrow" style={{ transform: `rotate(${offset * TURN_PER_PX}deg)` }} aria-hidden="true">
          <RefreshCw size={16} />
        </span>
        <span className="sr-only">
          {statusText(phase, offset)}
        </span>
      </div>
      <div className="ui-ptr__content">{children}</div>
    </div>
  );
}

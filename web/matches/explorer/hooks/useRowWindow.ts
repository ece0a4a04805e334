import { useLayoutEffect, useState, type RefObject } from 'react';

/**
 * The rows drawn change a block at a time, with a block to spare beyond each
 * edge of the view: most scroll steps then change nothing in the page, and
 * the engine only moves what it has already painted.
 */
export const ROW_BLOCK = 8;
// Before the list is measured (or where nothing measures, as in tests) it is
// taken to be this tall: enough rows for a tall window's first paint.
const UNMEASURED_HEIGHT_PX = 1200;

export interface RowWindow {
  first: number;
  /** One past the last row drawn. */
  last: number;
  onScroll(): void;
}

/** Which of `count` rows of `rowHeight` pixels to draw for the scrolled element's view, in whole blocks. */
export function visibleRange(scrollTop: number, height: number, count: number, rowHeight: number): [number, number] {
  const firstShown = Math.floor(Math.max(0, scrollTop) / rowHeight);
  const lastShown = Math.ceil((Math.max(0, scrollTop) + height) / rowHeight);
  const first = Math.max(0, (Math.floor(firstShown / ROW_BLOCK) - 1) * ROW_BLOCK);
  const last = Math.min(count, (Math.ceil(lastShown / ROW_BLOCK) + 1) * ROW_BLOCK);
  return [Math.min(first, count), Math.max(Math.min(first, count), last)];
}

/**
 * Only the rows in view are in the page: an edition of hundreds of matches
 * expands and scrolls without building hundreds of rows. The state is the
 * range, not the scroll position, so a scroll within a block renders nothing.
 */
export function useRowWindow(scroller: RefObject<HTMLElement | null>, count: number, rowHeight: number): RowWindow {
  const [view, setView] = useState({ top: 0, height: UNMEASURED_HEIGHT_PX });
  const [first, last] = visibleRange(view.top, view.height, count, rowHeight);

  const measure = () => {
    const element = scroller.current;
    if (!element) return;
    const height = element.clientHeight || UNMEASURED_HEIGHT_PX;
    const top = element.scrollTop;
    setView((current) => {
      if (current.height === height) {
        const [from, to] = visibleRange(current.top, height, count, rowHeight);
        const [nextFrom, nextTo] = visibleRange(top, height, count, rowHeight);
        if (from === nextFrom && to === nextTo) return current;
      }
      return { top, height };
    });
  };

  // The observer reports the size once on observing, then on every change.
  useLayoutEffect(() => {
    const element = scroller.current;
    if (!element || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(([entry]) => {
      const height = entry?.target.clientHeight || UNMEASURED_HEIGHT_PX;
      setView((current) => (current.height === height ? current : { top: current.top, height }));
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, [scroller]);

  return { first, last, onScroll: measure };
}

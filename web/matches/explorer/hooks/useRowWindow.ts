import { useLayoutEffect, useState, type RefObject } from 'react';

/** Rows drawn beyond each edge of the view, so a quick scroll never shows a gap. */
export const OVERSCAN_ROWS = 8;
// Before the list is measured (or where nothing measures, as in tests) it is
// taken to be this tall: enough rows for a tall window's first paint.
const UNMEASURED_HEIGHT_PX = 1200;

export interface RowWindow {
  first: number;
  /** One past the last row drawn. */
  last: number;
  onScroll(): void;
}

/** Which of `count` rows of `rowHeight` pixels the scrolled element shows, with some to spare. */
export function visibleRange(scrollTop: number, height: number, count: number, rowHeight: number): [number, number] {
  const first = Math.max(0, Math.floor(scrollTop / rowHeight) - OVERSCAN_ROWS);
  const last = Math.min(count, Math.ceil((scrollTop + height) / rowHeight) + OVERSCAN_ROWS);
  return [first, Math.max(first, last)];
}

/**
 * Only the rows in view are in the page: an edition of hundreds of matches
 * expands and scrolls without building hundreds of rows.
 */
export function useRowWindow(scroller: RefObject<HTMLElement | null>, count: number, rowHeight: number): RowWindow {
  const [view, setView] = useState({ top: 0, height: UNMEASURED_HEIGHT_PX });

  const measure = () => {
    const element = scroller.current;
    if (!element) return;
    const height = element.clientHeight || UNMEASURED_HEIGHT_PX;
    const top = element.scrollTop;
    setView((current) => (current.top === top && current.height === height ? current : { top, height }));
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

  const [first, last] = visibleRange(view.top, view.height, count, rowHeight);
  return { first, last, onScroll: measure };
}

import { useEffect, useState } from 'react';

/**
 * The fewest rows that fill a window `viewportHeight` pixels tall with rows at
 * least `rowHeight` pixels tall: the rows a long list draws before its first
 * paint.
 */
export function rowsToFill(viewportHeight: number, rowHeight: number): number {
  return Math.max(1, Math.ceil(Math.max(0, viewportHeight) / rowHeight));
}

/**
 * How many of a list's `count` rows to draw: `firstRows` until the window has
 * been drawn once with them, then every row. A long list then shows its first
 * screen at the cost of a short one, and the rows below the fold are built in
 * a task of their own once it is on screen. `list` is the rows' source (the
 * answer they come from): another list starts again from the first screen,
 * while a list kept across renders keeps all its rows.
 */
export function useRowsAfterFirstPaint(list: unknown, count: number, firstRows: number): number {
  const [drawn, setDrawn] = useState({ list, all: false });
  // Another list starts again from its first screen, even one drawn whole before.
  if (drawn.list !== list) setDrawn({ list, all: false });
  const all = drawn.list === list && drawn.all;

  useEffect(() => {
    if (all || count <= firstRows) return;
    // The first frame's callback runs before that frame is drawn; the next
    // frame's, once it has been. The rest are built then, after the first screen.
    let frame = requestAnimationFrame(() => {
      frame = requestAnimationFrame(() => setDrawn((current) => (current.list === list ? { list, all: true } : current)));
    });
    return () => cancelAnimationFrame(frame);
  }, [list, all, count, firstRows]);

  return all ? count : Math.min(count, firstRows);
}

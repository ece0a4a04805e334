import { useEffect, useState } from 'react';

/**
 * Action rows one animation frame may add when many points open together.
 * WebKitGTK builds, styles and lays out a row in well under a millisecond, so
 * a frame of this many stays far below the 50 ms a scroll or press may wait.
 */
export const ROWS_PER_FRAME = 40;
/** Opening up to this many points at once shows them in the same frame: a click must answer at once. */
export const AT_ONCE = 3;

const NONE: ReadonlySet<string> = new Set();

/**
 * The points whose rows show after one more frame: those already showing that
 * are still open, then open ones in list order until `budget` rows are spent.
 * The first point waiting always comes in, however long, so the reveal ends.
 */
export function revealNext(
  order: readonly string[],
  open: ReadonlySet<string>,
  shown: ReadonlySet<string>,
  rowsOf: (id: string) => number,
  budget: number,
): ReadonlySet<string> {
  const next = new Set([...shown].filter((id) => open.has(id)));
  let spent = 0;
  for (const id of order) {
    if (!open.has(id) || next.has(id)) continue;
    const rows = rowsOf(id);
    if (spent > 0 && spent + rows > budget) break;
    next.add(id);
    spent += rows;
  }
  return next;
}

/** The open points after a change of `open`: a few newly opened show at once, a crowd waits for frames. */
export function afterOpenChange(previous: ReadonlySet<string>, open: ReadonlySet<string>, shown: ReadonlySet<string>): ReadonlySet<string> {
  const added = [...open].filter((id) => !previous.has(id));
  const kept = [...shown].filter((id) => open.has(id));
  return new Set(added.length <= AT_ONCE ? [...kept, ...added] : kept);
}

/**
 * Which of the `open` points may build their rows now. Opening every point of a
 * long set at once would build hundreds of rows in one task and freeze the web
 * view for a third of a second; instead they come a frame's budget at a time,
 * in list order, so the ones on screen come first.
 */
export function useGradualReveal(order: readonly string[], open: ReadonlySet<string>, rowsOf: (id: string) => number): ReadonlySet<string> {
  const [state, setState] = useState({ open: NONE, shown: NONE });
  let current = state;
  if (state.open !== open) {
    current = { open, shown: afterOpenChange(state.open, open, state.shown) };
    setState(current);
  }

  const waiting = [...open].some((id) => !current.shown.has(id));
  useEffect(() => {
    if (!waiting) return;
    const frame = requestAnimationFrame(() =>
      setState((now) => (now.open === open ? { open, shown: revealNext(order, open, now.shown, rowsOf, ROWS_PER_FRAME) } : now)),
    );
    return () => cancelAnimationFrame(frame);
  }, [waiting, current.shown, open, order, rowsOf]);

  return current.shown;
}

import { useSyncExternalStore } from 'react';

/** The shell's breakpoint between the phone-style and the desktop presentation. */
export const WIDE_SCREEN_QUERY = '(min-width: 1024px)';

let cached: { source: Window['matchMedia']; list: MediaQueryList } | undefined;

// One query list per matchMedia implementation, so the snapshot is cheap to
// read on every render and a replaced implementation (a test's) is honoured.
function wideQuery(): MediaQueryList | undefined {
  const source = typeof window === 'undefined' ? undefined : window.matchMedia;
  if (typeof source !== 'function') return undefined;
  if (cached?.source !== source) cached = { source, list: source.call(window, WIDE_SCREEN_QUERY) };
  return cached.list;
}

function subscribe(onChange: () => void): () => void {
  const list = wideQuery();
  if (!list) return () => undefined;
  list.addEventListener('change', onChange);
  return () => list.removeEventListener('change', onChange);
}

/** Whether the window is at least 1024 px wide; re-evaluated when it crosses the breakpoint. */
export function useWideScreen(): boolean {
  return useSyncExternalStore(
    subscribe,
    () => wideQuery()?.matches ?? false,
    () => false,
  );
}
